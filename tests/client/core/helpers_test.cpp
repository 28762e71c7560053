#include <gmock/gmock.h>

#include "client/core/core_hooks.h"
#include "client/core/glue/glue.h"
#include "client/core/runtime/memory_policy.h"
#include "client/core/script/lua_collector.h"
#include "foundation/glue/glue.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/text/font.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"
#include "support/frames.h"
#include "support/glue_abuse.h"
#include "support/lua_host.h"
#include "support/own_process.h"

namespace vyr {

class Candle : public Component {
    VYR_CLASS(Candle, Component);

public:
    void Snuff() { lit = false; }
    bool IsLit() const { return lit; }

    bool lit = true;
    std::function<void(SceneObject*, bool)> on_press;
};

class Taper : public Candle {
    VYR_CLASS(Taper, Candle);
};

VYR_DESCRIBE(Candle) {
    type.Message("Snuff", &Candle::Snuff);
}
VYR_DESCRIBE(Taper) {}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

void CandleWrap(lua::State& lua) {
    lua.Class<Candle>("Candle")
        .Method("Snuff", &Candle::Snuff)
        .Field("on_press", &Candle::on_press)
        .Property("lit", &Candle::IsLit);
}

struct HelpersTest : LuaHostTest {
    HelpersTest() {
        Register({{LuaHelperWrap}, {StaticCommondWrap}, {CandleWrap}});
        for (const auto glue : {ObjectWrap, SceneObjectWrap, ComponentWrap, TransformWrap}) {
            Register({{glue, kEngineModule}});
        }
        Lua().SetGlobal("root", root);
        Lua().SetGlobal("child", child);
    }

    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", &root->GetTransform());
};

TEST_F(HelpersTest, AddsAndFindsComponentsByName) {
    Run(R"(
        local candle = StaticCommond.AddComponent(child, "Candle")
        local taper = StaticCommond.AddComponent(child.transform, "Taper")
        assert(StaticCommond.AddBoxCollider(root) == LuaHelper.GetComponent(root, "BoxCollider"))
        assert(LuaHelper.GetComponent(root, "Candle") == nil and LuaHelper.GetComponent(nil, "Candle") == nil)

        assert(LuaHelper.GetComponentInChildren(root, "Candle") == candle)
        assert(LuaHelper.GetComponentInChildren(root, "Taper") == taper)
        assert(#LuaHelper.GetComponentsInChildren(root, "Candle") == 2)
        assert(LuaHelper.GetComponentsInChildren(root, "Transform") == nil)
        assert(LuaHelper.GetComponentsInChildren(nil, "Candle") == nil)
        assert(LuaHelper.GetAllChild(root)[1] == child.transform and #LuaHelper.GetAllChild(child) == 0)
    )");
    EXPECT_TRUE(root->GetComponent<BoxCollider>());
    EXPECT_THAT(ErrorOf("StaticCommond.AddComponent(root, 'Nothing')"), HasSubstr("no component class Nothing"));
}

TEST_F(HelpersTest, AnswersQuestionsAboutClassesAndObjects) {
    Run(R"(
        local type = LuaHelper.GetType("Candle")
        assert(type == Candle and LuaHelper.GetType("Nothing") == nil and LuaHelper.GetType("Transform") == nil)
        assert(LuaHelper.IsMemExist(type, "Snuff") and LuaHelper.IsMemExist(type, "on_press"))
        assert(not LuaHelper.IsMemExist(type, "lit") and not LuaHelper.IsMemExist(type, ""))
        assert(LuaHelper.IsFunctionExist("ClearMainRoleSceneObjectsPool") and not LuaHelper.IsFunctionExist("x"))
        assert(LuaHelper.ObjectIsExisted(child) and not LuaHelper.ObjectIsExisted(nil))
    )");
    DestroyNow(child);
    EXPECT_FALSE(Eval<bool>("LuaHelper.ObjectIsExisted(child)"));
}

TEST_F(HelpersTest, CallbacksServeAnyNumberOfCalls) {
    Run(R"(
        presses = 0
        StaticCommond.AddComponent(root, "Candle").on_press = LuaHelper.BoolDelegate(function(object, down)
            if object == child and down then presses = presses + 1 end
        end)
        collectgarbage()
    )");
    for (const bool down : {true, false, true}) root->GetComponent<Candle>()->on_press(child, down);
    EXPECT_EQ(Eval<int>("presses"), 2);
}

TEST_F(HelpersTest, MeasuresTextByCharactersInUIUnits) {
    EXPECT_EQ(Eval<float>("LuaHelper.GetStringWidth('no font', 20, false, false)"), 0);
    Font* font = Font::Default();
    ASSERT_TRUE(font);
    CoreHooks::Get().default_font = [font] { return font; };
    CoreHooks::Get().pixel_size_adjustment = [] { return 2.0f; };

    // 41 / 2 is 20.5, which goes to the even 20.
    const int pixels =
        font->Advance(U'W', 20, FontStyle::BoldAndItalic) + font->Advance(U'国', 20, FontStyle::BoldAndItalic);
    EXPECT_EQ(Eval<float>("LuaHelper.GetStringWidth('W国', 41, true, true)"), 2 * pixels);
    EXPECT_EQ(Eval<float>("LuaHelper.GetStringWidth(nil, 41, true, true)"), 0);
}

TEST_F(HelpersTest, ScriptsSteerTheMemoryPolicy) {
    Run("LuaHelper.DoLuaString('LuaHelper.SetGCDelayTime(1.5)') LuaHelper.UnloadUnusedAssets()");
    EXPECT_EQ(MemoryPolicy::mGCDelayTime, 1.5);
    EXPECT_FALSE(MemoryPolicy::mNeedUnloadUnusedAssets);
    EXPECT_GT(Eval<float>("LuaHelper.GetMemoryVail()"), 0);
}

// The shared cookie store that it reaches works in the first Lua state of the process.
TEST_F(HelpersTest, NoArgumentsCrashTheGlueOfTheFoundationAndTheCore) {
    if (!InOwnProcess()) return;
    ASSERT_EQ(chdir(writable.Path().c_str()), 0) << "cookies are saved in folders such as \"x\"";
    Register({{BitWrap},
              {CompoHelperWrap},
              {ObjectCommonWrap},
              {StatHelperWrap},
              {UtilWrap},
              {UtilScriptPathsWrap},
              {YLogWrap},
              {HardWareQualityWrap},
              {SmoothModuleWrap},
              {HardWareQuality_QualityInfoWrap, "HardWareQuality"},
              {CookieManagerSpace_CookieManagerWrap, "CookieManagerSpace"},
              {StatManager_PerformanceModuleWrap, "StatManager"}});
    for (const char* name : {"Bit", "CompoHelper", "CookieManagerSpace.CookieManager", "HardWareQuality",
                             "HardWareQuality.QualityInfo", "LuaHelper", "ObjectCommon", "SmoothModule", "StatHelper",
                             "StatManager.PerformanceModule", "StaticCommond", "Util", "YLog"}) {
        const auto classes = lua::Catalogue(Lua());
        const auto entry = std::ranges::find(classes, name, &lua::ClassEntry::full_name);
        ASSERT_NE(entry, classes.end()) << name;
        const int accepted = AbuseGlue(Lua(), *entry, R"({child, StaticCommond.AddComponent(child, "CompoHelper"),
            StatHelper.Instance, StatManager.PerformanceModule.Instance, SmoothModule.GetInstance(),
            HardWareQuality.GetQualityInfo(), CookieManagerSpace.CookieManager.sharedCookieManager()})");
        EXPECT_GT(accepted, 0) << name;
        Util::Initpath();  // Its paths were assigned too.
        RunFrames();
    }
    TakeReports();
}

TEST_F(HelpersTest, TheCollectorCallsTheFirstMethodRegisteredForTheExactClass) {
    LuaCollector& collector = LuaCollector::Instance();
    collector.RegisterCollector(Candle::StaticClass(), "snuff");
    collector.RegisterCollector(Candle::StaticClass(), "Melt");
    Candle* candle = root->AddComponent<Candle>();
    Taper* taper = root->AddComponent<Taper>();
    collector.Collector(*candle);
    collector.Collector(*taper);
    EXPECT_FALSE(candle->lit);
    EXPECT_TRUE(taper->lit);

    collector.RegisterCollector(Taper::StaticClass(), "Melt");
    collector.Collector(*taper);
    EXPECT_THAT(log.Warnings(), ElementsAre("LuaCollector failed: Taper has no method Melt"));
}

}  // namespace
}  // namespace vyr
