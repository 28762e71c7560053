/*
 * Runs short Lua scripts against the foundation's bindings and checks both what the scripts see
 * and what arrives on the C++ side. The base fixture registers the glue before a test body starts;
 * scripts then check themselves with `assert`, while C++ reads values back through `Eval`, error
 * texts through `ErrorOf` and captured output through `log`. A derived fixture adds an object with
 * a `CompoHelper`, whose callbacks append words to a Lua string named `events`. Tests there
 * compare that string with an exact sequence, so the order and number of callbacks count as much
 * as their presence.
 */
#include "foundation/diagnostics/performance_module.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/files/file_helper_ex.h"
#include "foundation/foundation_hooks.h"
#include "foundation/glue/glue.h"
#include "foundation/scene/compo_helper.h"
#include "foundation/scene/object_common.h"
#include "platform/base/settings.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/texture/image.h"
#include "platform/engine/render/texture/texture.h"
#include "platform/lua/glue.h"
#include "support/content.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"
#include "support/lua.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

namespace vyr {
namespace {

using namespace testing;

class Scripts : public LuaTest, public FoundationFixture {
protected:
    Scripts() {
        // `Destroy` goes to `DestroyNow`, so the object is gone by the time the Lua call returns.
        // Scripts here depend on that: one collects garbage and checks the outcome in the same
        // chunk.
        lua.Class<SceneObject>("SceneObject")
            .Property("name", &SceneObject::Name)
            .Method("Destroy", [](SceneObject& self) { DestroyNow(&self); });
        lua.Class<Component>("Component").Property("name", &Component::Name);
        for (const auto glue : {CompoHelperWrap, ObjectCommonWrap, StatHelperWrap, UtilWrap, YLogWrap}) glue(lua);
        // This wrap has to run between `BeginModule` and `EndModule`, because scripts reach the
        // class as `StatManager.PerformanceModule`. The glue in the loop above is registered
        // outside any module.
        lua.BeginModule("StatManager");
        StatManager_PerformanceModuleWrap(lua);
        lua.EndModule();
    }

    static SceneObject* Child(SceneObject* parent, std::string name) {
        return SceneObject::Create(std::move(name), &parent->GetTransform());
    }
};

TEST_F(Scripts, LogWithAnyArguments) {
    // The first call fixes the formatting: 0.5 under `F2` becomes "0.50", true becomes "True" and
    // nil becomes nothing between its brackets. A text without arguments passes through as it is,
    // so "{braces}" is not taken for a placeholder. `LogDebug`, `Iflog` with false, and `LuaLog`
    // after `m_out_to_file` is cleared leave no line, which is why eleven calls and one assignment
    // give seven lines.
    Run(R"(YLog.Log("{0} {1:F2} {2} [{3}] {4}", 3, 0.5, true, nil, "text")
           YLog.LogWarning("{braces}")
           YLog.EngineLog(2, "{0}", 1)
           YLog.LogDebug("off")
           YLog.DebugLog(5, "LuaLog", 1, "y")
           YLog.PerformanceLog("{0} MB", 5)
           YLog.PerformanceLog(4, "level {0}", 4)
           Util.Iflog(false, "no")
           Util.Iflog(true, "{0}", "yes")
           YLog.m_out_to_file = false
           YLog.LuaLog(4, "off"))");
    EXPECT_THAT(log.Lines(),
                ElementsAre("3 0.50 True [] text", "{braces}", "1", "LuaLog 1 y", "5 MB", "level 4", "yes"));
    // Of the seven lines just the one from `EngineLog` is found under this name.
    EXPECT_THAT(log.Lines("Maintance"), ElementsAre("1"));
}

TEST_F(Scripts, ReachPathsCiphersAndGeometry) {
    writable.Write("data", "--abc");
    Screen::SetResolution(960, 720);
    // Reading two bytes first moves the file past "--", so the stream hash covers "abc" from the
    // current position and not the whole file. In `Decrypt` the key is a space, 0x20: "A" (0x41)
    // turns into "a" (0x61), the zero byte into a space and "C" into "c". The length of 3 shows
    // that the zero does not end the string. `packXor` is told 2 bytes, so the third letter of
    // "abc" stays as it was. A nil text gives nil even when the key is nil too.
    Run(R"(local file = io.open(Util.GetWritablePath("data"))
           file:read(2)
           assert(Util.MD5Stream(file) == Util.MD5Buffer("abc"))
           file:close()
           assert(not pcall(Util.MD5Stream, file))

           local clear, input, length = Util.Decrypt("A\0C", " ")
           assert(clear == "a c" and input == "A\0C" and length == 3)
           assert(Util.packXor("abc", 2, " ") == "ABc")
           assert(Util.AesDecrypt(Util.AesEncrypt("text", "k", "v"), "k", "v") == "text")
           assert(Util.AesEncrypt("text", nil, nil) == nil and Util.AesDecrypt(nil, nil, nil) == nil)

           assert(Util.GetRotFromSeg(Vector2(1, 1), Vector2(1, 1)) == 90)
           assert(math.abs(Util.GetRotFromSeg(Vector2(0, 0), Vector2(-2, -2)) - 135) < 1e-3)
           assert(Util.StackTrace():find("\n"))
           assert(select("#", Util.createDictionary(1, 2)) == 0))");
    // The screen was set to 960 by 720 pixels, whose diagonal is 1200: 921600 + 518400 = 1440000,
    // the square of 1200.
    EXPECT_FLOAT_EQ(Eval<float>("Util.GetDeviceScreenSize()"), 1200 / Screen::Dpi());
    // The top bit is set, so a seed that passed through a signed 32-bit integer would come back
    // negative.
    Settings::Current().script_seed = 0xFEDCBA98;
    EXPECT_EQ(Eval<uint32_t>("Util.getEnctyptSeed()"), 0xFEDCBA98u);
    EXPECT_THAT(ErrorOf("Util.MD5Buffer(nil)"), HasSubstr("MD5Buffer() fail, error:"));
    // With a text present, a missing key or vector raises an error that names the argument, unlike
    // the nil text above, which returns nil.
    EXPECT_THAT(ErrorOf("Util.AesEncrypt('text', 'k', nil)"), HasSubstr("initialVector is nil"));
    EXPECT_THAT(ErrorOf("Util.AesDecrypt('text', nil, 'v')"), HasSubstr("key is nil"));
}

TEST_F(Scripts, MayMoveTheWritableFolderWhileAWorkerReadsIt) {
    // Set before the worker starts, so that the worker can meet just the two folders it accepts.
    // They differ in length, and a read that mixed an old and a new value would match neither.
    Run("Util.m_persistent_data_path = '/short'");
    // The `jthread` joins when the test body ends, before the fixture is taken down.
    std::jthread worker([] {
        for (int i = 0; i < 2000; ++i)
            ASSERT_THAT(Util::GetWritablePath("a"), AnyOf("/short//a", "/a/folder/with/a/long/name//a"));
    });
    Run("for i = 1, 2000 do Util.m_persistent_data_path = i % 2 == 1 and '/short' or '/a/folder/with/a/long/name' end");
    // The last pass has i = 2000, which is even, so the long folder remains. An empty name still
    // gets the "//" that stands between folder and file.
    EXPECT_EQ(Eval<std::string>("Util.GetWritablePath('')"), "/a/folder/with/a/long/name//");
}

TEST_F(Scripts, ThatMoveTheWritableFolderAndOpenTheLogAgainStreamTheirLinesThere) {
    const TempFolder moved;
    Run("YLog.Log('before')");
    // Changing the folder and opening the log again sends later lines to the file there. The
    // second `OpenLog` must append: "after" has to survive beside "again". The captured log keeps
    // nothing but "before", and the empty last piece of the split comes from the final line break.
    Run(Format("Util.m_persistent_data_path = '{0}' YLog.OpenLog(4) YLog.Log('after')", moved.Path()));
    Run("YLog.OpenLog(4) YLog.Log('again')");
    EXPECT_THAT(Split(moved.Read("vyrgame.log").value_or(""), '\n'),
                ElementsAre(EndsWith("Engine (Info): after"), EndsWith("Engine (Info): again"), ""));
    EXPECT_THAT(log.Lines(), ElementsAre("before"));
}

TEST_F(Scripts, ReachTheDiagnostics) {
    // `2 ^ 33` is a floating-point number in Lua and too large for 32 bits; it must still arrive
    // as an exact 64-bit integer. `StartMarkTime` is called without a third argument, and mark 2
    // is begun but not ended, so that its open state can be seen afterwards.
    Run(R"(local stats = StatHelper.Instance
           stats:setLuaMgrUpdate(false)
           stats:SetOpenLogModelDebug(true)
           StatHelper.m_upload_lua_error = true
           stats:AlertWindow("lua", "oops", true)
           assert(stats.mXClientUpdate and stats:GetOpenLogModelDebug())

           local module = StatManager.PerformanceModule
           module.fame_static_flag = true
           module.Instance:StartMarkTime(1, "short form")
           module.Instance:BeginForRecord(2, "long form", 0)
           module.Instance:PushMarkTime(1, 2 ^ 33)
           local heap = module.Instance:StatOwnHeapMem()
           assert(heap > 0 and module.Instance:StatResidentMem() > heap)
           assert(module.Instance:StatHeapFreeMem() >= 0 and module.Instance:StatHeapMappedMem() >= 0))");
    EXPECT_FALSE(StatHelper::Instance().mLuaMgrUpdate);
    // A superset, since other calls in the script may write lines of their own.
    EXPECT_THAT(log.Lines(), IsSupersetOf({"set model log debug : True", "start upload lua error"}));
    const auto& marks = StatManager::PerformanceModule::Instance().GetTimeMarkInfo();
    EXPECT_THAT(marks.at(1).interval_record, ElementsAre(uint64_t{1} << 33));
    EXPECT_TRUE(marks.at(2).in_for_record);
}

TEST_F(Scripts, HaveTheirCallsCountedOverTheFramesTheyChoose) {
    // The script asks for a count over 2 frames and raises `count_Fps` itself in each update. Four
    // frames are run, yet one report of two lines is expected, so counting must stop once the
    // chosen frames are over.
    Run(R"(local stats = StatHelper.Instance
           stats.start_count, stats.count_frame = true, 2
           function update() stats.count_Fps = stats.count_Fps + 1 Util.NormalizePath("a") Util.NormalizePath("b") end)");
    for (int frame = 0; frame < 4; ++frame) {
        lua.FindFunction("update")();
        RunFrames();
    }
    EXPECT_THAT(log.Lines(), ElementsAre(StartsWith("每2"), EndsWith("：6")));
}

TEST_F(Scripts, FindObjectsInPreOrderActiveOrNot) {
    std::vector<std::string> complaints;
    FoundationHooks::Get().toolkit_log = [&](const std::string& line) { complaints.push_back(line); };
    SceneObject* root = SceneObject::Create("root");
    // Two objects are named "twin". Pre-order goes down through "hidden" first and so meets `deep`
    // before the twin directly under the root.
    SceneObject* hidden = Child(root, "hidden");
    SceneObject* deep = Child(hidden, "twin");
    Child(root, "twin");
    deep->AddComponent<CompoHelper>();
    lua.SetGlobal("root", root);
    lua.SetGlobal("deep", deep);

    // `GetChild` also tests the object it starts from, compares names with case and accepts a nil
    // start, while `GetParentSceneObject` begins above its object and so does not return `deep`
    // for its own name. `GetControl` takes pairs of object name and component name and gives all
    // or nothing: in the second call "twin" has its `CompoHelper`, but the root has none, so the
    // list is empty. An odd count or a nil name raises an error.
    Run(R"(ObjectCommon.SetActive(ObjectCommon.GetChild(root, "hidden", true), false)
           assert(ObjectCommon.GetChild(root, "twin", false) == deep)
           assert(ObjectCommon.GetChild(root, "root", false) == root)
           assert(not ObjectCommon.GetChild(root, "Twin", true) and not ObjectCommon.GetChild(nil, "twin", true))
           assert(ObjectCommon.GetParentSceneObject(deep, "root") == root)
           assert(not ObjectCommon.GetParentSceneObject(deep, "twin"))
           ObjectCommon.SetObjectAndChildrenLayer(root, 9)

           local found = ObjectCommon.GetControl(root, "twin", "CompoHelper", "root", "Transform")
           assert(#found == 2 and found[1].IsVisible == false and found[2].name == "root")
           assert(#ObjectCommon.GetControl(root, "twin", "CompoHelper", "root", "CompoHelper") == 0)
           assert(#ObjectCommon.GetControl(root, "nobody", "Transform") == 0)
           assert(not pcall(ObjectCommon.GetControl, root, "twin"))
           assert(not pcall(ObjectCommon.GetControl, root, nil, "Transform")))");
    EXPECT_FALSE(deep->IsActive());
    EXPECT_EQ(deep->Layer(), 9);
    // The exact list shows that failed `GetChild` searches and the two calls that raise do not
    // report here.
    EXPECT_THAT(complaints, ElementsAre("Can't find CompoHelper int root", "Can't find Obj:nobody"));
}

TEST_F(Scripts, PackagedContentComesFromBuiltInAssetsAndBundles) {
    // The same path exists in the built-in assets and as a loose file with another text, so the
    // answer tells which of them wins. The lookup below also writes "Tips" with a capital.
    TestContent({{"resources.abnd/misc/tips.txt", "built in"},
                 {"misc/tips.txt", "loose"},
                 {"platform/bg.abnd/bg.png", Image(4, 2, TextureFormat::RGB24).EncodePng()},
                 {"platform/bg.abnd/note.txt", "no picture"}})
        .Install(package.Path());
    EXPECT_EQ(FileHelperEx::ReadAllText("misc/Tips.txt"), "built in");

    const Ref<Texture> texture = Util::GetPlatformBundleTexture("platform/bg.abnd", "bg");
    // The texture is returned at once, but its size is checked two frames later, after loading has
    // had time to finish.
    RunFrames(2);
    EXPECT_EQ(texture->Width(), 4);
    // An entry that is no picture, an absent bundle and a file that is no bundle all give nil
    // without an error.
    Run(R"(assert(not Util.GetPlatformBundleTexture("platform/bg.abnd", "note"))
           assert(not Util.GetPlatformBundleTexture("platform/missing.abnd", "bg"))
           assert(not Util.GetPlatformBundleTexture("misc/tips.txt", "bg")))");
}

// `object` and `helper` are initialised after the `Scripts` base and before this constructor's
// body, which hands them to Lua. `object` must stay declared first, because `helper` is made from
// it.
class Forwarder : public Scripts {
protected:
    Forwarder() {
        lua.SetGlobal("object", object);
        lua.SetGlobal("helper", helper);
        // `note` makes a callback that appends its word and, if it is passed an object, that
        // object's name: "enter:visitor ". The trailing space separates the events.
        Run(R"(events = ""
               function note(what)
                   return function(other) events = events .. what .. (other and ":" .. other.name or "") .. " " end
               end)");
    }

    // Empties the string after reading it, so each expectation covers what happened since the last
    // call.
    std::string TakeEvents() {
        const auto events = Eval<std::string>("events");
        Run("events = ''");
        return events;
    }

    SceneObject* object = SceneObject::Create("self");
    CompoHelper* helper = object->AddComponent<CompoHelper>();
};

TEST_F(Forwarder, CallsEveryRegistrationAndReleasesOnlyItsOwn) {
    lua.SetGlobal("neighbour", SceneObject::Create()->AddComponent<CompoHelper>());
    // `watched` holds `gone` weakly, so once this chunk ends the registrations alone keep the
    // function alive. A nil function is accepted and ignored. A start call registered while start
    // calls are running is not run, and registering one function twice makes it run twice.
    Run(R"(local tick, gone = note("tick"), note("gone")
           watched = setmetatable({gone}, {__mode = "v"})
           helper:RigisterStartCall(nil)
           helper:RigisterStartCall(function() helper:RigisterStartCall(note("too late")) end)
           helper:RigisterStartCall(note("start"))
           helper:RigisterUpdateCall(tick)
           neighbour:RigisterUpdateCall(tick)
           helper:RigisterOnDestroy(gone)
           helper:RigisterOnDestroy(gone))");
    RunFrames();
    EXPECT_EQ(TakeEvents(), "start tick tick ");

    // The collection can clear `watched` only if the destroyed helper has let go of both
    // registrations. The neighbour shares `tick` and must keep it, hence the last "tick" below.
    Run("object:Destroy() collectgarbage() assert(#watched == 0)");
    RunFrames();
    EXPECT_EQ(TakeEvents(), "gone gone tick ");
}

TEST_F(Forwarder, ReportsChangesOfVisibilityAndKeepsEffectsHiddenAtTheLowestLevel) {
    // The registered callbacks run before the state changes: "in" reads `IsVisible` as still
    // false. They receive no argument, whereas the two delegates get the object itself, and a
    // delegate may be a plain function or a wrapped one.
    Run(R"(helper:RigisterBecameVisibleCall(function() note("in " .. tostring(helper.IsVisible))() end)
           helper:RigisterBecameInVisibleCall(note("out"))
           helper.OnBecameVisibleDelete = note("show")
           helper.OnBecameInvisibleDelete = sceneObjectDelegate(note("hide")))");
    // The helper starts out invisible, so this first call changes nothing, and neither does the
    // second `OnBecameVisible` below.
    helper->OnBecameInvisible();
    helper->OnBecameVisible();
    helper->OnBecameVisible();
    helper->OnBecameInvisible();
    EXPECT_EQ(TakeEvents(), "in false show:self out hide:self ");

    // At this level the effect is told to hide even as it comes into view, though `IsVisible`
    // still becomes true.
    FoundationHooks::Get().smooth_level = [] { return 2; };
    helper->OnBecameVisible();
    EXPECT_EQ(TakeEvents(), "in false hide:self ");
    EXPECT_TRUE(helper->IsVisible());

    // "out" was registered earlier and runs first. The second callback then destroys the object in
    // the middle of the round, after which neither the remaining callback nor the hide delegate
    // may run.
    Run(R"(helper:RigisterBecameInVisibleCall(function() object:Destroy() end)
           helper:RigisterBecameInVisibleCall(note("after its death")))");
    helper->OnBecameInvisible();
    EXPECT_EQ(TakeEvents(), "out ");
}

TEST_F(Forwarder, HearsWhatACameraSees) {
    SceneObject::Create("camera")->AddComponent<Camera>()->GetTransform().SetPosition({0, 0, -10});
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(Mesh::Quad());
    renderer->SetSharedMaterial(TestMaterial());
    Run("helper:RigisterBecameVisibleCall(note('in')) helper:RigisterBecameInVisibleCall(note('out'))");
    RunFrames(2);
    EXPECT_EQ(TakeEvents(), "in ");
    // The camera stands at z = -10 and sees the quad at z = 0, so z = -20 is behind it.
    object->GetTransform().SetPosition({0, 0, -20});
    RunFrames(2);
    EXPECT_EQ(TakeEvents(), "out ");
}

TEST_F(Forwarder, HandsTriggerCallbacksTheOtherObject) {
    object->AddComponent<BoxCollider>()->SetTrigger(true);
    SceneObject* visitor = SceneObject::Create("visitor");
    visitor->AddComponent<BoxCollider>();
    // Kinematic, so that gravity does not pull the visitor out of the trigger during the frames
    // that follow.
    visitor->AddComponent<RigidBody>()->SetKinematic(true);
    Run(R"(helper:RigisterTriggerEnter(note("enter"))
           helper:RigisterTriggerStay(note("stay"))
           helper:RigisterTriggerExit(note("exit")))");
    RunFrames(3);
    visitor->GetTransform().SetPosition({9, 0, 0});
    RunFrames(2);
    // The number of "stay" events is left open, while "enter" and "exit" must come exactly once
    // and on either side of them.
    EXPECT_THAT(TakeEvents(), MatchesRegex("enter:visitor (stay:visitor )+exit:visitor "));
}

}  // namespace
}  // namespace vyr
