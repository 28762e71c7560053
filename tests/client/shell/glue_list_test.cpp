/*
 * Checks the list of Lua glue in a live Lua state, along with the hooks that join the layers. The
 * fixture wires the layers and queues the list. Registration then runs either frame by frame
 * through `FrameRegister`, until `register_over` is set, or at once through `RegisterAll`, and
 * scripts that use the glued classes must come after it. The larger tests walk the catalogue of
 * registered classes, to call their members with hostile arguments and to check that parameters
 * have names.
 */
#include "client/shell/glue_list.h"

#include "client/core/config/client_info.h"
#include "client/core/script/lua_loader.h"
#include "client/shell/wiring.h"
#include "foundation/foundation_hooks.h"
#include "platform/lua/catalogue.h"
#include "support/frames.h"
#include "support/glue_abuse.h"
#include "support/lua_host.h"
#include "ui/framework/ui_hooks.h"

namespace vyr {
namespace {

struct GlueListTest : LuaHostTest {
    GlueListTest() {
        WireLayers();
        LuaLoader::Instance().Init(GlueList());
    }
};

TEST_F(GlueListTest, RegistersEverythingInFortyTwoFrames) {
    // As a start-up stage does when it runs again after a failure.
    LuaLoader::Instance().Init(GlueList());
    int frames = 0;
    // Each pass looks before it registers, so `frames` is the number of calls already made:
    // LuaHelper must be missing after 17 of them and present after 18. The total of 42 also shows
    // that the second `Init` did not queue the list twice.
    for (; !LuaBinder::register_over; ++frames) {
        EXPECT_EQ(Eval<bool>("LuaHelper ~= nil"), frames >= 18) << "position 89, after frame " << frames;
        LuaBinder::FrameRegister();
    }
    EXPECT_EQ(frames, 42);

    // Bases come after the classes that derive from them, and nested classes join an existing table.
    Run(R"(
        assert(SmoothModule.Instance:GetSmoothLevel() == 0)
        assert(CookieManagerSpace.CookieManager.Instance and Cookies)
        assert(HardWareQuality.QualityInfo.New().mWornTime == 180 and HardWareQuality.GetTargetFrameRate() == 30)
        assert(Util.NormalizePath("a") == "/a" and Util.LuaPath("main") == "")
        assert(Engine.SceneObject.New("made").transform)
        assert(math.abs(StatManager.PerformanceModule.Instance:GetLuaCount() - collectgarbage("count")) < 8)
        assert(UIScrollView.Movement.Vertical == 1 and TweenType.Bounce_EaseInOut == 30)
    )");
}

TEST_F(GlueListTest, TheFoundationFindsWidgetsByTheirClassNames) {
    LuaBinder::RegisterAll();
    // `pairs` promises no order, so no getter may lean on a component added for another. Each must
    // give nil first, and then the very component that `AddComponent` made from the class name.
    Run(R"(
        local root, child = Engine.SceneObject.New("root"), Engine.SceneObject.New("child")
        root:SetActive(false)
        child.transform.parent = root.transform
        local sprite = assert(ObjectCommon.AddSlicedSpriteComponent(root, "child"))
        assert(sprite == ObjectCommon.AddSlicedSpriteComponent(root, "child"))
        for getter, class in pairs{GetChildUILabel = "UILabel", GetChildUIButton = "ExUIButton", GetAnchor = "UIAnchor",
                                   GetChildUISprite = "UIExFrameASprite"} do
            assert(ObjectCommon[getter](child, "child") == nil, getter)
            assert(StaticCommond.AddComponent(child, class) == ObjectCommon[getter](child, "child"), getter)
        end
    )");
}

TEST_F(GlueListTest, TheWiringGivesTheFoundationWhatTheCoreKnows) {
    // The log line must carry what this Lua function returns, so `Debugger` has to reach the
    // script state through the wiring.
    Run("function traceback() return '<trace>' end");
    Debugger::LogError("failed");
    EXPECT_TRUE(log.Contains("failed \n Lua statck trace:  <trace>"));

    ClientInfo::resRootBak = "http://backup";
    EXPECT_EQ(Util::GetHTTPDownloadPath("a.txt", 7, true), "http://backup//a.txt?v=7");
}

TEST_F(GlueListTest, TheWiringGivesTheUiTheWalkMask) {
    while (!LuaBinder::register_over) LuaBinder::FrameRegister();
    // MapInstance is itself a glued class, so registration has to be over before this script runs.
    Run(R"(MapInstance.Instance:CreateZoneInfo({"\0\0", "\0\0"}, 2, 2)
           MapInstance.Instance:SetBlock(Vector2(1, 0), true))");
    // The two points swap x and z. A mask that mixed up its axes would fail both checks.
    EXPECT_TRUE(UIHooks::Get().is_ground_blocked({0.4f, 0, 0.9f}));
    EXPECT_FALSE(UIHooks::Get().is_ground_blocked({0.9f, 0, 0.4f}));
}

/// The classes in shards, which run side by side.
struct WholeGlue : GlueListTest, testing::WithParamInterface<int> {
    // This is both the number of shards and the stride through the classes: shard 3 takes classes
    // 3, 11, 19 and so on, so no class is left out or taken twice.
    static constexpr int kShards = 8;
};

TEST_P(WholeGlue, NoArgumentsToAnyMemberCrash) {
    LuaBinder::RegisterAll();
    // The text is a Lua expression that builds its objects when evaluated. `dead` is destroyed
    // after its transform was stored, so members also meet handles whose object is gone.
    const std::string instances = R"((function()
        local live, dead = Engine.SceneObject.New("live"), Engine.SceneObject.New("dead")
        local values = {live, live.transform, dead, dead.transform, Engine.Matrix4x4()}
        Engine.Object.DestroyNow(dead)
        return values
    end)())";
    const std::vector<lua::ClassEntry> classes = lua::Catalogue(Lua());
    int accepted = 0;
    for (size_t i = GetParam(); i < classes.size(); i += kShards) {
        // Member by member, each with fresh objects, since some members destroy or grow what they are given.
        lua::ClassEntry one = classes[i];
        for (const lua::MemberEntry& member : classes[i].members) {
            // `one` keeps the class's other data and narrows the abuse to a single member.
            one.members = {member};
            accepted += AbuseGlue(Lua(), one, instances);
        }
        // What the calls started, loads and callbacks among them, runs too.
        RunFrames();
    }
    // Without this, a run in which no call got past its argument checks would pass as well.
    EXPECT_GT(accepted, 0);
    // Callbacks that the abuse handed over may fail when they run; what matters is that nothing crashed.
    TakeReports();
}

TEST_F(GlueListTest, TheReferenceNamesEveryParameterOfEveryMember) {
    LuaBinder::RegisterAll();
    // Names are gathered first, so that one failure shows all the gaps at once.
    std::vector<std::string> unnamed;
    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        for (const lua::MemberEntry& member : entry.members) {
            // Any number of values needs no name.
            const bool any = member.parameters == std::vector<std::string>{"..."};
            if (!any && member.parameter_names.size() != member.parameters.size()) {
                unnamed.push_back(entry.full_name + "." + member.name);
            }
        }
    }
    EXPECT_THAT(unnamed, testing::IsEmpty());
}

// `Range` leaves out its end, giving 0 to 7. Other bounds would skip classes, as the shard number
// is the first index taken.
INSTANTIATE_TEST_SUITE_P(Shards, WholeGlue, testing::Range(0, WholeGlue::kShards));

}  // namespace
}  // namespace vyr
