
/*
 * Takes small maps from their sources through packing, installing, loading and drawing, and checks
 * the objects, pixels, log lines and Lua reports that come out. The constructor of SceneChange
 * fills a content tree with a kit, a map "7" and some templates; a test adds its own files to it
 * before it installs, because packing works on the content as it stands at that moment. Begin or
 * ChangeTo then starts a change, frames run until a Lua global or the log shows how far it has
 * come, and the scene tree is inspected. Much of the state lives in singletons and Lua globals, so
 * the steps within a test build on one another. The SceneRecords tests need no scene and hand
 * encoded records straight to the decoders.
 */
#include <filesystem>

#include "assets/textures/rgb_convert.h"
#include "client/core/core_hooks.h"
#include "client/core/runtime/client_runtime.h"
#include "foundation/diagnostics/stat_helper.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/render_settings.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/lua/glue/glue.h"
#include "support/glue_abuse.h"
#include "support/near.h"
#include "support/online_fixture.h"
#include "support/scenes_fixture.h"
#include "tools/sample_art/map_maker.h"
#include "world/gears/sliding_door.h"
#include "world/scenes/models/scene_model_load_manager.h"
#include "world/scenes/records/config_data.h"
#include "world/scenes/records/scene_prefab_info.h"
#include "world/scenes/snapshot/scene_load_for_cut.h"
#include "world/scenes/snapshot/scene_shotcut.h"
#include "world/scenes/streaming/scene_model_aoi_managerr.h"

namespace vyr {
namespace {

using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Texts = std::vector<std::string>;

// A single colour throughout means that a pixel drawn from this texture can be compared with that
// colour, whichever texel it was sampled from.
Bytes Plain(Color color) {
    return art::Canvas(4, 4, color).Png();
}

/// A red floor of 40 by 40, one unit up and lit at half strength, with a green crate on it.
constexpr char kYard[] = R"({
    "models": [
        {"group": "all", "position": [0, 1, 0], "children": [
            {"model": "yard/floor", "material": "red", "ground": true, "lightmap": [0, 0, 0.5, 0.5]},
            {"group": "stack", "position": [4, 0, 2], "rotation": [0, 90, 0], "layer": "Transparent", "children": [
                {"model": "yard/crate", "position": [0, 0, 1], "scale": 2}]}]}],
    "effects": [{"effect": "puff", "position": [3, 0, 9], "rotation": [0, 90, 0], "scale": 2},
                {"effect": "puff", "position": [300, 0, 0]}],
    "placed": [
        {"template": "gear/door", "position": [1, 0, 1], "scripts": [
            {"class": "SlidingDoor", "on": "leaf", "door_start_pos": {"cell": [0, 0, 0]}, "door_end_pos": [2, 2, 0]}]},
        {"template": "gear/door", "position": [0, 0, 0.5], "scripts": [
            {"class": "SlidingDoor", "on": "nowhere"}, {"class": "SlidingDoor", "on": "leaf"},
            {"class": "BoxCollider", "size": 1}, {"class": "Camera"}]},
        {"template": "prop/urn", "position": [10, 0, 3]}],
    "blockers": [{"name": "fence"}]
})";

// Tests must add content before they call InstallScenes or Install. What has to be damaged
// afterwards goes through ReplaceBundle or package.Write, which change the installed package and
// leave the sources alone.
class SceneChange : public ScenesTest {
protected:
    // Sets up what the yard map refers to: the kit "yard", the effect "puff" and the templates
    // "gear/door" and "prop/urn". A test that replaces the map can still name models and materials
    // of this kit.
    SceneChange() {
        // A model that names no material takes the one that bears its own name. Hence "crate" has
        // a crate.png and can be used bare, while "floor" has no picture of its own and must be
        // given "red"; the packer test relies on that for its 'no material "floor"' case.
        content.Add({{"floor.mesh.glb", art::MeshFile(art::Ground({-20, -20, 40, 40}, 40))},
                     {"crate.mesh.glb", art::MeshFile(art::MeshBuilder().Box({}, {1, 1, 2}))},
                     {"red.png", Plain(kRed)},
                     {"crate.png", Plain(kGreen)}},
                    "assetbundle/android/components/yard/");
        // This map serves as the common scene "7". Its numbers are traced in the tests below, so a
        // change to a position, rotation or script in it has to be carried through to their
        // expected values.
        AddMap("7", kYard);
        AddEffect("SceneEffect/puff");
        // The door has just one child, "leaf". The map's scripts that run "on" the leaf find their
        // object, and the one on "nowhere" does not.
        content.AddBundle("map/model/gear/door.abnd", {{"door.object.json", R"({"children": [{"name": "leaf"}]})"}});
        content.AddBundle("map/model/prop/urn.abnd", {{"urn.object.json", "{}"}});
    }

    // Writes the sources of one map into the folder named after its id, so a second call with the
    // same id puts a new map.json in place of the old one. Without walkable no walk mask is
    // written, which the maps for UI scenes use.
    void AddMap(const std::string& id, const std::string& map, bool walkable = true) {
        const std::string folder = "assetbundle/android/map/" + id + ".map/";
        // The light map is an even 0.25 grey, under which the pure red floor is expected to be
        // drawn as (0.5, 0, 0), the half strength that the pixel checks look for.
        content.Add({{"map.json", map}, {"lightmap.png", Plain({0.25f, 0.25f, 0.25f, 1})}}, folder);
        // Just one cell is blocked, the one at the end of the last line. It is expected at
        // IsBlock(0, 3) and not at IsBlock(3, 0), so mixing up the two coordinates would show.
        if (walkable) content.Add({{"walk.mask.txt", "....\n....\n....\n...#"}}, folder);
    }

    /// Replaces a bundle of the installed package by one of texts.
    void ReplaceBundle(const std::string& name, const ContentFiles& files) {
        package.Write("assetbundle/android/" + name, PackBundle(files, name));
    }

    /// Runs frames until the only bundle left is the one that the effects hold for good.
    [[nodiscard]] static bool RunUntilReleased() {
        const BatchManager& manager = BatchManager::instance();
        // Both counts have to drop to one: a batch that is still held, or a loader that has not
        // been let go, keeps the wait going until it gives up and returns false.
        return RunUntil([&] { return manager.BatchCount() == 1 && manager.LoaderCount() == 1; });
    }

    // Reads the Lua list of stage reports, where a number after a name is the argument that came
    // with the report. A new Begin starts the list afresh, so it describes the latest change and
    // not the whole test.
    static Texts Stages() { return Eval<Texts>("stages"); }
    static Texts Tips() { return Eval<Texts>("tips"); }
    static SceneObject* Find(std::string_view path) { return SceneObject::Find(path); }
    // Gives the position in the world, with the groups above already applied. The object has to
    // exist, as the result of Find is used without a test for null.
    static Vector3 PlaceOf(std::string_view path) { return Find(path)->GetTransform().Position(); }
};

// The kinds "fbx" and "mat" list the names to take from the mesh and material bundles of the kit.
// This table goes with hand-made trees, where the packer does not derive one from a map.
const ComponentTable kYardComponents = {{"yard", {{"fbx", {"floor"}}, {"mat", {"red"}}}}};

// Makes a record at the origin with a scale of one. Leaving out children gives a leaf with no list
// at all, which is not the same as passing an empty ModelTree: that makes a group with nothing in
// it.
SceneModelInfoProto Node(std::string name, std::string_view type, std::optional<ModelTree> children = {}) {
    SceneModelInfoProto node{{}, std::move(name), std::string(type), "red"};
    node.SetPose({}, {}, Vector3(1));
    node.sceneModelInfoList = std::move(children);
    return node;
}

// Follows one change from start to finish and pins the exact order of its reports, then compares
// the built scene with the numbers in the yard map.
TEST_F(SceneChange, ReportsEachStageAndBuildsWhatTheMapDescribes) {
    content.Add({{"assetbundle/android/map/7.map/camera.paths.json",
                  R"([{"name": "fly", "points": [[0, 0, 0], [1, 0, 0]]}])"}});
    InstallScenes();
    // The bundle names are taken inside OnConfig because they can be asked for only while the
    // change is under way; once it has ended, GetComponentsTypeList returns an empty list, as
    // checked below.
    Run(R"(function OnConfig()
        named = {helper:GetComponentsTypeList("7"), helper:GetSceneEffectFileBundle("7")}
        assert(helper:IsLoadingScene())
    end)");
    ASSERT_TRUE(ChangeTo("7"));

    Texts stages = Stages();
    // The engine's own report has to come exactly once, but its place among the others is not
    // pinned. Taking it out first lets the remaining order be compared as a whole.
    EXPECT_EQ(std::erase(stages, "OnLoadSceneEngineComplete 0"), 1u);
    EXPECT_THAT(stages, ElementsAre("ChangerScene", "CoroutineLoadSceneConfig 0", "OnLoadSceneConfigComplete 0",
                                    "OnLoadSceneAllConfigComplete 0", "DownloadSceneRes", "DownloadSceneResComplete",
                                    "LoadMapComplete", "LoadSceneMesh", "LoadSceneMesh 0", "LoadSceneMeshEnd",
                                    "SceneModelLoadEnd", "LoadSceneModelComplete", "TerrainLoadSuccess"));
    EXPECT_THAT(Tips(), ElementsAre("terrain_init_config", "terrain_init_config", "terrain_load_model",
                                    "terrain_check_res", "scene_loading_finish", "terrain_init_map"));
    EXPECT_THAT(Eval<Texts>("named[1]"), ElementsAre("components/yard_mat.abnd", "components/yard_mesh.abnd"));
    EXPECT_THAT(Eval<Texts>("named[2]"), ElementsAre("effect/SceneEffect/puff.prefab.abnd"));
    EXPECT_THAT(Eval<Texts>("helper:GetComponentsTypeList('7')"), IsEmpty());
    EXPECT_THAT(log.Errors(), IsEmpty());

    EXPECT_TRUE(Find("/fence") && Find("/7/7_camerapath/fly"));
    // The groups put the crate's parent at (0, 1, 0) + (4, 0, 2) = (4, 1, 2). The turn of 90
    // degrees about the vertical carries the crate's own offset (0, 0, 1) to (1, 0, 0), which
    // gives (5, 1, 2).
    EXPECT_LT(Distance(PlaceOf("/7/all/stack/crate"), Vector3(5, 1, 2)), 1e-4);
    // The collider's size is in the crate's own space, so it equals the box of the mesh, 1 by 1 by
    // 2, and the scale of 2 from the map does not appear in it.
    EXPECT_LT(Distance(Find("crate")->GetComponent<BoxCollider>()->Size(), Vector3(1, 1, 2)), 1e-4);
    EXPECT_TRUE(MapInstance::Instance().IsBlock(0, 3, false));
    EXPECT_FALSE(MapInstance::Instance().IsBlock(3, 0, false));
    // The floor reaches from -20 to 20 on both axes and is raised by one unit, so (5, 5) has
    // height 1. At (5, 50) there is no ground below, and the answer is -1.
    EXPECT_NEAR(Eval<float>("helper:GetNowPosHeight(5, 5)"), 1, 1e-3);
    EXPECT_EQ(Eval<float>("helper:GetNowPosHeight(5, 50)"), -1);

    OpenTestDisplay();
    Camera& camera = *SceneObject::Create()->AddComponent<Camera>();
    // The camera hangs straight above the crate at (5, 2) and looks down. The middle of the
    // picture therefore shows the green crate, and the corner shows the lit red floor beside it.
    camera.GetTransform().SetLocalPose({5, 10, 2}, FromEuler({90, 0, 0}), Vector3(1));
    const Image screen = DrawFrame();
    EXPECT_TRUE(PixelIs(screen, 32, 32, kGreen));
    EXPECT_TRUE(PixelIs(screen, 2, 2, {0.5f, 0, 0, 1}));

    EXPECT_FALSE(ClientRuntime::IsLoadingScene);
    // The delay flag outlasts the change itself: it is still up once loading is over and has to
    // fall by itself while time passes.
    EXPECT_TRUE(Eval<bool>("helper:GetChangingScenetimeDelayFlag()"));
    DestroyNow(&camera);
    RunFor(10);
    EXPECT_FALSE(ClientRuntime::changingScenetimeDelayFlag);
    EXPECT_EQ(log.Count("Set Atlas Max Cache"), 1);
    EXPECT_TRUE(RunUntilReleased());
}

// Checks that a kept configuration is used again, and that a change to "8" wins over one to "7"
// however far "7" had come.
TEST_F(SceneChange, KeepsListedScenesAndSurvivesARestartAtAnyFrame) {
    AddMap("8", R"({"models": [{"model": "yard/crate"}]})");
    // The package has to be installed first, since the next step overwrites one of its files, the
    // 8_zudang bundle, with bytes that are no bundle. The changes to "8" further down must succeed
    // all the same.
    InstallScenes();
    package.Write("assetbundle/android/map/scene/8_zudang.abnd", "no bundle");
    // Scenes on this list keep their configuration after the first visit. The second Begin of "7"
    // then reports it complete before any frame has run, and the CoroutineLoadSceneConfig stage
    // does not appear.
    Run("helper:SetNeedCacheConfigFileSceneList({'7'})");
    ASSERT_TRUE(ChangeTo("7"));
    Begin("7");
    EXPECT_THAT(Stages(), ElementsAre("ChangerScene", "OnLoadSceneConfigComplete 0"));
    // The kept change has to run to its end here, so that the loop below starts from a scene at
    // rest.
    ASSERT_TRUE(RunUntilLua("ended"));

    // With the list empty, the loop's changes go through the loading of the configuration again,
    // which gives the restart more steps to interrupt.
    Run("helper:SetNeedCacheConfigFileSceneList({})");
    // Breaks off the change to "7" after 0, 1, 2 and so on up to 21 frames, so that the restart
    // falls into a different step of the loading each time.
    for (int frames = 0; frames < 22; ++frames) {
        SCOPED_TRACE(frames);
        Begin("7");
        RunFrames(frames);
        ASSERT_TRUE(ChangeTo("8"));
        EXPECT_TRUE(Find("/8/crate"));
        // "all" and "door" come from the map of "7". Either of them here would mean that a step of
        // the abandoned change had still run and built into the new scene.
        EXPECT_FALSE(Find("/8/all") || Find("door"));
    }

    // With true as its second argument the change ends after the download stages and builds no
    // map, so the wait is for "configured" here and not for "ended".
    Run("Begin('8', true)");
    ASSERT_TRUE(RunUntilLua("configured") && RunUntilSettled());
    EXPECT_THAT(Stages(), ElementsAre("ChangerScene", "DownloadSceneRes", "DownloadSceneResComplete"));
    EXPECT_TRUE(RunUntilReleased());
}

// Starts the change to "8" from within a report of the change to "7". When the callback returns,
// the code that made the report is still in the middle of the old change and must not carry on for
// the new one.
TEST_F(SceneChange, AChangeBegunFromAnyReportWaitsForItsOwnSteps) {
    AddMap("8", R"({"models": [{"model": "yard/crate"}]})");
    InstallScenes();
    // With both configurations kept, Begin reports its configuration before it returns. The new
    // change thus already advances inside the callback of the old one, which is the hardest case
    // for telling their steps apart.
    Run("helper:SetNeedCacheConfigFileSceneList({'7', '8'})");
    // One visit to each scene fills the store of kept configurations before the loop depends on
    // it.
    ASSERT_TRUE(ChangeTo("7") && ChangeTo("8"));

    for (const bool unload : {true, false}) {
        for (const char* report :
             {"terrain_load_model", "OnLoadSceneEngineComplete", "OnLoadSceneAllConfigComplete", "DownloadSceneRes",
              "scene_loading_finish", "LoadMapComplete", "LoadSceneMesh", "SceneModelLoadEnd", "terrain_init_map"}) {
            SCOPED_TRACE(Format("{0}, unload {1}", report, unload));
            Run(unload ? "keep_pools = false" : "keep_pools = true");
            // restart_at is cleared before Begin is called. The change to "8" makes the same
            // report in its turn, and would otherwise start itself over again without end.
            Run("restart_at = '"s + report + R"('
                function OnReport(name) if name == restart_at then restart_at = nil Begin("8") end end)");
            // Asks for "7", but the change that reaches its end is the one to "8" begun by the
            // callback, and the list of stages read next is that of "8".
            ASSERT_TRUE(ChangeTo("7"));
            const Texts stages = Stages();
            // A stage that was not reported counts as standing at the end of the list, so it fails
            // the comparison in which it is the smaller side.
            const auto position = [&](const char* stage) { return std::ranges::find(stages, stage) - stages.begin(); };
            EXPECT_LT(position("OnLoadSceneAllConfigComplete 0"), position("DownloadSceneRes"));
            EXPECT_LT(position("DownloadSceneRes"), position("LoadMapComplete"));
            // TerrainLoadSuccess closes a finished change, and LoadSceneModelComplete must come
            // right before it. Leftover reports of the change to "7" would push the two apart.
            EXPECT_EQ(stages.end()[-2], "LoadSceneModelComplete");
            EXPECT_TRUE(Find("/8/crate"));
        }
    }
}

// Pins how the groups of a scene are spread over frames, and what happens when the last batch is
// exactly full.
TEST_F(SceneChange, BatchesFourGroupsAFrame) {
    // Builds a map of that many top-level groups with one crate each. The reports number them from
    // 0, so seven groups run from "LoadSceneMesh 0" to "LoadSceneMesh 6".
    const auto groups = [](int count) {
        const Texts all(count, R"({"group": "g", "children": [{"model": "yard/crate"}]})");
        return R"({"models": [)" + Join(all, ",") + "]}";
    };
    AddMap("17", groups(7));
    AddMap("18", groups(8));
    InstallScenes();
    // The frames from the making of the tree to each report.
    const std::pair<std::string, std::vector<int>> cases[] = {{"17", {1, 2, 2, 3}}, {"18", {1, 2, 3, 4}}};
    // With seven groups, 0 to 3 go in the first frame and 4 to 6 in the second; that batch is not
    // full, so the end is reported in the same frame, and SceneModelLoadEnd follows in the third.
    // With eight, the second batch is full, so the end is found only in the third frame and the
    // last report comes in the fourth.
    for (const auto& [id, expected] : cases) {
        Begin(id);
        const auto has = [](const char* stage) { return std::ranges::count(Stages(), stage) > 0; };
        // Waits for the bare "LoadSceneMesh" report, which comes before the numbered ones and
        // marks frame 0 of the count.
        ASSERT_TRUE(RunUntil([&] { return has("LoadSceneMesh"); }));
        std::vector<int> frames;
        int frame = 0;
        for (const char* stage : {"LoadSceneMesh 3", "LoadSceneMesh 4", "LoadSceneMeshEnd", "SceneModelLoadEnd"}) {
            // The counter runs on from one stage to the next, so each entry is the total since the
            // start. A stage already reported adds nothing, which yields equal neighbours such as
            // 2, 2. The limit of ten ends the loop when a stage does not come.
            for (; !has(stage) && frame < 10; ++frame) RunFrames();
            frames.push_back(frame);
        }
        EXPECT_EQ(frames, expected) << id;
    }
}

// The positions and rotations in the records are those in the world, not relative to the group
// above. The test nests turned and scaled groups under a turned root, where treating them as local
// values would give other results.
TEST_F(SceneChange, NodesStandWhereTheirRecordsSayWhateverTheGroupsAbove) {
    SceneObject& crate = *SceneObject::CreateDormant("crate");
    crate.AddComponent<MeshRenderer>();
    SceneModelLoadManager builder;
    // Puts the model into the builder's table under the name that the tree uses, so that BuildTree
    // finds it with no bundle loaded. The builder is a local object, apart from the shared
    // instance.
    builder.mSceneModelDic.Add("crate", MakeAsset<ObjectTemplate>(crate));

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Pose outer{{4, 1, -2}, FromEuler({0, 30, 0}), Vector3(2)};
    const Pose inner{{1, 0, 3}, FromEuler({10, 0, 20}), Vector3(0.5f)};
    const Pose model{{-3, 2, 5}, FromEuler({45, 60, 0}), {1, 2, 3}};
    const auto node = [](std::string name, std::string_view type, const Pose& pose) {
        SceneModelInfoProto made = Node(std::move(name), type);
        made.SetPose(pose.position, pose.rotation, pose.scale);
        return made;
    };
    ModelTree tree{node("outer", "EmptySceneObject", outer)};
    // The tree is nested from the outside in: "inner" has to be in place before the crate can be
    // hung below it.
    tree[0].sceneModelInfoList = ModelTree{node("inner", "EmptySceneObject", inner)};
    tree[0].sceneModelInfoList->at(0).sceneModelInfoList = ModelTree{node("crate", "Model", model)};
    SceneObject& root = *SceneObject::Create("root");
    // The root is moved, turned by -90 degrees and stretched along one axis, so that none of its
    // pose can cancel out unnoticed.
    root.GetTransform().SetLocalPose({7, 0, 7}, FromEuler({0, -90, 0}), {1, 1, 2});
    builder.BuildTree(tree, root.GetTransform());

    for (const auto& [path, pose] :
         {std::pair{"/root/outer", outer}, {"/root/outer/inner", inner}, {"/root/outer/inner/crate", model}}) {
        const Transform& placed = Find(path)->GetTransform();
        EXPECT_TRUE(Near(placed.Position(), pose.position, 1e-4f)) << path;
        // Compares the turned axes and not the quaternions themselves, since a quaternion and its
        // negative describe the same rotation.
        for (const Vector3& axis : {kRight, kUp, kForward}) {
            EXPECT_TRUE(Near(placed.Rotation() * axis, pose.rotation * axis, 1e-4f)) << path;
        }
    }
    // The root is stretched to (1, 1, 2), yet the group's scale in the world must still be the 2
    // of its record, so the builder has to make up for the scale above it.
    EXPECT_TRUE(Near(Find("/root/outer")->GetTransform().WorldScale(), outer.scale, 1e-4f));
}

TEST_F(SceneChange, StopsAtDamagedDataAndSkipsWhatItCannotBuild) {
    InstallScenes();
    const Bytes table = EncodeRecords(kYardComponents);
    SceneModelInfoProto short_box = Node("floor", "Model");
    short_box.layer = Layers::Find("Transparent");
    short_box.co = {1, 2};
    const Bytes tree =
        EncodeRecords(ModelTree{Node("odd", "Light", ModelTree{short_box}), Node("lost", "Model"), short_box});
    // Each case pairs the contents for the data bundle of "7" with the log line that must explain
    // the stop. Either a part is left out or one cannot be decoded: "[3]", for example, is valid
    // JSON, but its entry is a number and not an object.
    const std::pair<ContentFiles, std::string> stops[] = {
        {{{"7_fbx_mat_info.bin", table}}, "no scene map_info data!!  sceneID: 7"},
        {{{"7_info.bin", tree}}, "no scene map_fbx_mat_info data!!  sceneID: 7"},
        {{{"7_fbx_mat_info.bin", "\x0a\xff\xff\xff\x7f"}}, "Cannot decode map_fbx_mat_info"},
        {{{"7_fbx_mat_info.bin", table}, {"7_prefab_info.txt", "[3]"}}, "Cannot decode map_prefab_info"},
        {{}, "no scene map_data data!!"}};
    for (const auto& [files, message] : stops) {
        ReplaceBundle("map/data/7data.abnd", files);
        // Drops the configurations read so far, so that Begin turns to the bundle just replaced
        // and does not go on with data from an earlier pass.
        TerrainHelper::Instance().SceneConfigFile.clear();
        Begin("7");
        // A change that stops halfway has to give back its bundles too, so the wait covers both
        // the message and the release.
        ASSERT_TRUE(RunUntil([&] { return log.Contains(message); }) && RunUntilReleased()) << message;
        EXPECT_THAT(Stages(), Not(Contains("TerrainLoadSuccess")));
    }

    ReplaceBundle("map/data/7data.abnd", {{"7.bin", "no map file at all"}});
    TerrainHelper::Instance().SceneConfigFile.clear();
    ASSERT_TRUE(ChangeTo("7"));
    EXPECT_THAT(log.Warnings(), Contains("7 mSceneModelDic don't have  lost"));
    EXPECT_FALSE(Find("odd") || Find("/7/floor")->GetComponent<BoxCollider>());

    ReplaceBundle("map/scene/7.abnd", {{"readme.txt", ""}});
    Begin("7");
    EXPECT_TRUE(RunUntil([&] { return log.Contains("holds no scene"); }) && RunUntilReleased());
}

// A download that fails must be reported to the scripts and leave the helper in a state from which
// they can ask again.
TEST_F(SceneChange, DownloadsWhatScriptsNameAndLetsThemRetry) {
    InstallScenes();
    OnlineServices online;
    const std::string wanted = "/assetbundle/android/extra.abnd", window = "/assetbundle/android/gui/bag.abnd";
    online.Offer({{wanted, "extra"}, {window, "bag"}});
    // The bundle is offered with the contents "extra", but the server now answers with other
    // bytes. The transfer itself works, and the failure comes from what arrives.
    online.server.ServeFile(wanted, "wrong");
    // The remaining list names the files that the installation still lacks. The window is on it as
    // well, though no script names it.
    ReplaceFile(Util::GetWritablePath(ResService::RemainListPath()), Format(R"(["{0}", "{1}"])", wanted, window));
    ClientInfo::bSceneResDownload = true;
    // Connects the stored resource level to the service through the hooks, so that the level read
    // back at the end is the one that the service set.
    CoreHooks::Get().get_local_level = [] { return ResService::Instance().GetLocalLevel(); };
    CoreHooks::Get().set_local_level = [](int level) { ResService::Instance().SetLocalLevel(level); };
    ResService::Instance().Start();

    // OnConfig is the moment for scripts to name further bundles: the configuration is known by
    // then and the download stage has not begun. The name is given relative to the platform's
    // bundle folder.
    Run("function OnConfig() helper:AddSceneResInfo('extra.abnd') end");
    Begin("7");
    ASSERT_TRUE(RunUntilLua("tips[#tips] == 'terrain_download_failed'"));
    EXPECT_THAT(Tips(), testing::IsSupersetOf({"terrain_download_res", "DownLoadError"}));
    EXPECT_THAT(Tips(), Not(Contains("isDownLoadingRes")));

    // Now the server hands out the bytes that were offered, and the same request can succeed.
    online.server.ServeFile(wanted, "extra");
    // With checkType 3 the call fetches whatever the remaining list still holds. The window
    // therefore arrives too and the level rises to that of all resources, after which checkType is
    // back at 1.
    Run("helper.checkType = 3 helper:DownloadSceneRes(function(result) ended = result end)");
    ASSERT_TRUE(RunUntilLua("ended"));
    EXPECT_THAT(Stages(), Contains("isDownLoadingRes 0"));
    EXPECT_EQ(ReadFile(Util::GetWritablePath(window)), "bag");
    EXPECT_EQ(ClientInfo::ResLevel(), ClientInfo::kAllResourcesLevel);
    EXPECT_EQ(Eval<int>("helper.checkType"), 1);
}

// With checkType 2 a scene change also fetches the bundles of the interface, those under gui, but
// does so on one change only until checkUIResource is cleared.
TEST_F(SceneChange, TheInterfaceIsCheckedOnceUntilTheScriptsReload) {
    InstallScenes();
    OnlineServices online;
    const std::string named = "/assetbundle/android/extra.abnd", other = "/assetbundle/android/other.abnd";
    const std::string bag = "/assetbundle/android/gui/bag.abnd", shop = "/assetbundle/android/gui/shop.abnd";
    online.Offer({{named, "extra"}, {other, "other"}, {bag, "bag"}, {shop, "shop"}});
    ClientInfo::bSceneResDownload = true;
    ResService::Instance().Start();
    Run("function OnConfig() helper:AddSceneResInfo('extra.abnd') helper.checkType = 2 end");
    // Rewrites the remaining list before a change so that it lacks one window and one bundle
    // outside the interface. The latter must not be fetched by any of the three changes.
    const auto change_lacking = [&](const std::string& window) {
        ReplaceFile(Util::GetWritablePath(ResService::RemainListPath()), Format(R"(["{0}", "{1}"])", other, window));
        return ChangeTo("7");
    };
    // A downloaded file lands in the writable folder, so its presence there tells whether it was
    // fetched.
    const auto is_here = [](const std::string& path) { return ReadFile(Util::GetWritablePath(path)).has_value(); };

    ASSERT_TRUE(change_lacking(bag));
    EXPECT_TRUE(is_here(bag) && is_here(named));
    // The interface was checked by the first change, so this one succeeds without fetching the
    // shop window.
    ASSERT_TRUE(change_lacking(shop));
    EXPECT_FALSE(is_here(shop));
    // Clearing the flag has the effect of a script reload: the next change checks the interface
    // once more and brings the shop window.
    TerrainHelper::Instance().checkUIResource = false;
    ASSERT_TRUE(change_lacking(shop));
    EXPECT_TRUE(is_here(shop) && !is_here(other));
}

// Gears are there as soon as the change ends, whereas the urn and the effects come and go with the
// position of the watcher.
TEST_F(SceneChange, PlacesGearsAtOnceAndStreamsTheRest) {
    InstallScenes();
    ASSERT_TRUE(ChangeTo("7"));
    // The map holds three SlidingDoor scripts, but one is on "nowhere" and is skipped with a
    // warning, which leaves one on the leaf of each door. The leaves have no offset, so they stand
    // where their doors do.
    const auto leaves = Find("/7")->GetComponentsInChildren<SlidingDoor>();
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(leaves[0]->GetTransform().Position(), Vector3(1, 0, 1));
    EXPECT_EQ(leaves[1]->GetTransform().Position(), Vector3(0, 0, 0.5f));
    // The walk mask leaves this cell open. It is blocked because the first door ends at cell (2,
    // 2, 0) in the map.
    EXPECT_TRUE(MapInstance::Instance().IsBlock(2, 2, true));
    EXPECT_THAT(log.Warnings(), Contains(HasSubstr("gameobject path = door/nowhere !")));
    EXPECT_EQ(log.Count("Attach script exception"), 1);
    EXPECT_FALSE(Find("/7")->GetComponentInChildren<Camera>());

    // A visit that ends while the urn still loads leaves nothing behind.
    WatchFrom({});
    // The update is called by hand, so the watcher comes and goes with no frame between. The urn's
    // load is still open when the visit ends, and its late arrival must not create anything.
    Aoi::Instance().OnUpdate();
    WatchFrom({100, 0, 100});
    Aoi::Instance().OnUpdate();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_FALSE(Find("urn"));

    const Transform& effects = *TerrainHelper::Instance().SceneEffectRootTransform;
    // Counts particle systems below the effect root, which tells whether an effect is really there
    // and not just its empty parent.
    const auto effect_count = [&] {
        return effects.GetSceneObject().GetComponentsInChildren(*ClassInfo::Find("ParticleSystem")).size();
    };
    // The second visit shows that what was taken away on leaving can be made again in the same
    // place.
    for (int visit = 0; visit < 2; ++visit) {
        WatchFrom({});
        // The map has two puffs, but the one at x = 300 is too far away, so the count has to
        // settle at one.
        ASSERT_TRUE(RunUntil([&] { return Find("/7/urn") && effect_count() == 1; }));
        EXPECT_EQ(PlaceOf("urn"), Vector3(10, 0, 3));
        const Transform& puff = *effects.Children().back();
        EXPECT_EQ(puff.Position(), Vector3(3, 0, 9));
        // The effect is turned by 90 degrees and scaled by 2, so its own point (0, 0, 1) lies 2
        // units along x from (3, 0, 9), at (5, 0, 9).
        EXPECT_LT(Distance(puff.TransformPoint({0, 0, 1}), Vector3(5, 0, 9)), 1e-4);
        WatchFrom({100, 0, 100});
        EXPECT_TRUE(RunUntil([&] { return !Find("urn") && effect_count() == 0; }));
    }
}

// Effects are kept for use again, while their objects can be destroyed along with a scene. The
// next scene must be able to play them without touching what is gone.
TEST_F(SceneChange, EffectsThatGoWithTheirSceneComeBackInTheNext) {
    InstallScenes();
    ASSERT_TRUE(ChangeTo("7"));
    // Looks up the effect root by its path each time, because a scene change destroys the old root
    // and a kept pointer would be left dangling. The scene "7" has to be loaded, since the result
    // of Find is used directly.
    const auto is_playing = [] {
        return !Find("/7/7_effect")->GetComponentsInChildren(*ClassInfo::Find("ParticleSystem")).empty();
    };
    // The scene goes while the effect loads, and then while it plays.
    for (const bool wait : {false, true, true}) {
        WatchFrom({});
        // Starts the load of the effect at once, so that the pass with no wait leaves the scene
        // while that load is under way.
        Aoi::Instance().OnUpdate();
        // On the first pass the condition is met without waiting. The two later ones wait until
        // the effect plays, and the last runs in a scene that follows one destroyed with its
        // effect playing.
        ASSERT_TRUE(!wait || RunUntil(is_playing));
        Aoi::Instance().ClearAll();
        ASSERT_TRUE(ChangeTo("7"));
        EXPECT_FALSE(is_playing());
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// While effects are hidden, coming into range and leaving it must work with no object behind the
// effect.
TEST_F(SceneChange, HiddenSceneEffectsComeAndGoWithoutAnObject) {
    InstallScenes();
    ASSERT_TRUE(ChangeTo("7"));
    const auto is_playing = [] {
        return !Find("/7/7_effect")->GetComponentsInChildren(*ClassInfo::Find("ParticleSystem")).empty();
    };
    StatHelper::Instance().SetHideSceneEffect(true);
    WatchFrom({});
    // Five frames give the effect time to appear if hiding it did not work.
    RunFrames(5);
    EXPECT_FALSE(is_playing());
    WatchFrom({100, 0, 100});
    RunFrames(2);
    // Left and given back, so that the next visit makes it anew.
    StatHelper::Instance().SetHideSceneEffect(false);
    WatchFrom({});
    EXPECT_TRUE(RunUntil(is_playing));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// The last digit of a UI scene's id picks its place in the table of light maps, so that it can be
// shown beside the main scene without taking over that scene's entry.
TEST_F(SceneChange, AUISceneTakesTheLightMapSlotOfItsLastDigit) {
    for (const char* id : {"stage2", "stage"}) AddMap(id, R"({"models": [{"model": "yard/crate"}]})", false);
    InstallScenes();
    ASSERT_TRUE(ChangeTo("7"));
    // Holds the main scene's light map, so that the final check can tell that slot 0 still has
    // this same texture.
    const Ref<Texture> main_light = RenderSettings::Current().lightmaps.at(0);

    // An id without a digit at its end has no slot. The request is refused with a log line,
    // nothing is built, and Shown is not called, which the count of 1 below also confirms.
    Run("shown = 0 function Shown() shown = shown + 1 end helper:LoadUIScene('stage', Shown)");
    ASSERT_TRUE(RunUntil([&] { return log.Contains("does not end in a digit"); }));
    EXPECT_FALSE(Find("UIScene"));
    // The same scene is asked for twice in a row while the first request is still loading. Just
    // one of the two may report back.
    Run("helper:LoadUIScene('stage2', Shown) helper:LoadUIScene('stage2', Shown)");
    ASSERT_TRUE(RunUntilLua("shown > 0") && RunUntilReleased());
    EXPECT_EQ(Eval<int>("shown"), 1);

    const auto& renderer = *Find("UIScene/crate")->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer.LightmapIndex(), 2);
    EXPECT_EQ(renderer.SharedMaterial(), SceneModelLoadManager::Instance().GetSceneMaterial("crate"));
    const auto& table = RenderSettings::Current().lightmaps;
    ASSERT_EQ(table.size(), 3u);
    // "stage2" goes to slot 2, so the table has to grow to three entries: the main light stays in
    // 0, slot 1 is left empty, and the new one is in 2.
    EXPECT_TRUE(table[0] == main_light && !table[1] && table[2]);
}

// Follows JPEG textures into materials, once for a main scene and once for a UI scene, and checks
// by identity which materials share a converted texture.
TEST_F(SceneChange, TexturesThatTravelAsJpegsAreConvertedOnceForAllTheMaterialsOfAScene) {
    // "stone" comes with an alpha picture, recognised by the ending "_a", and "moss" has none. The
    // materials "wet" and "dry" use the stone and "mossy" uses the moss, so each picture is wanted
    // by more than one material.
    content.Add({{"stone.jpg", art::Canvas(8, 8, kBlue).Jpeg(100)},
                 {"stone_a.jpg", art::Canvas(8, 8, kWhite).Jpeg()},
                 {"wet.material.json", R"({"properties": {"_MainTex": "stone"}})"},
                 {"moss.jpg", art::Canvas(8, 8, kGreen).Jpeg()},
                 {"mossy.material.json", R"({"properties": {"_MainTex": "moss"}})"},
                 {"dry.material.json", R"({"properties": {"_MainTex": "stone"}})"}},
                "assetbundle/android/components/yard/");
    AddMap("8", R"({"models": [{"group": "all", "children": [
        {"model": "yard/floor", "material": "wet", "ground": true}, {"model": "yard/crate", "material": "stone"}]}]})");
    const char* stage = R"({"models": [
        {"model": "yard/crate", "material": "moss"}, {"model": "yard/floor", "material": "mossy"},
        {"group": "dry", "children": [{"model": "yard/crate", "material": "dry"}]}]})";
    AddMap("stage1", stage, false);
    // Makes the engine classes known to Lua, as the checks below read the textures' properties
    // from scripts.
    for (const auto wrap : {ObjectWrap, SceneObjectWrap, ComponentWrap, CameraWrap, ShaderWrap, MaterialWrap,
                            TextureBaseWrap, Texture2DWrap}) {
        Register({{wrap, kEngineModule}});
    }
    InstallScenes();
    ASSERT_TRUE(ChangeTo("8"));
    // Returns the main texture and the alpha texture of the object at that path; the second is nil
    // for a picture that has no alpha.
    Run(R"(function TexturesOf(path)
        local material = Engine.SceneObject.Find(path):GetComponent(Engine.MeshRenderer).sharedMaterial
        return material.mainTexture, material:GetTexture("_AlphaTex")
    end)");
    Run(R"(stone, stone_alpha = TexturesOf("/8/all/crate") wet, wet_alpha = TexturesOf("/8/all/floor"))");
    EXPECT_TRUE(Eval<bool>("stone.format == Engine.TextureFormat.RGB565 and stone.width == 8"));
    EXPECT_TRUE(Eval<bool>("stone_alpha.format == Engine.TextureFormat.Alpha8 and stone_alpha.height == 8"));
    // The crate and the floor have different materials made from one picture. rawequal compares
    // the objects themselves, so this holds only if the stone was converted once and shared.
    EXPECT_TRUE(Eval<bool>("rawequal(stone, wet) and rawequal(stone_alpha, wet_alpha)"));

    OpenTestDisplay();
    Camera& camera = *SceneObject::Create()->AddComponent<Camera>();
    camera.GetTransform().SetLocalPose({0, 10, 0}, FromEuler({90, 0, 0}), Vector3(1));
    // Floor and crate both wear the stone, so the middle is blue whichever is hit. The colour has
    // been through JPEG and the 16 bits of RGB565, so it need not come back exactly.
    EXPECT_TRUE(PixelIs(DrawFrame(), 32, 32, kBlue, 8));
    DestroyNow(&camera);

    // A UI scene converts through a map of its own, which the next scene change empties with the material table.
    const auto show_stage = [] {
        // Clears shown first, because the function runs twice and a value left from the first time
        // would end the wait too early.
        Run("shown = false helper:LoadUIScene('stage1', function() shown = true end)");
        if (!RunUntilLua("shown")) return false;
        Run(R"(moss, moss_alpha = TexturesOf("UIScene/crate") mossy = TexturesOf("UIScene/floor"))");
        return true;
    };
    ASSERT_TRUE(show_stage());
    EXPECT_TRUE(Eval<bool>("moss.format == Engine.TextureFormat.RGB565 and not moss_alpha and rawequal(moss, mossy)"));
    // The scene's own conversion of the stone is not the UI scene's; each is named after the material that made it.
    Run(R"(dry, dry_alpha = TexturesOf("UIScene/dry/crate"))");
    EXPECT_TRUE(Eval<bool>("dry.name == 'dry' and dry_alpha.name == 'dry_a' and dry.format == stone.format"));
    EXPECT_TRUE(Eval<bool>("not rawequal(dry, stone) and not rawequal(dry_alpha, stone_alpha)"));
    // Keeps the first textures referenced from Lua, so that the comparison after the change is
    // made against the very same objects.
    Run("first_stone, first_moss = stone, moss");
    // The change to "8" empties both stores of converted textures. Scene and UI scene must each
    // convert anew, which gives different objects.
    ASSERT_TRUE(ChangeTo("8") && show_stage());
    Run(R"(stone = TexturesOf("/8/all/crate"))");
    EXPECT_TRUE(Eval<bool>("not rawequal(stone, first_stone) and not rawequal(moss, first_moss)"));
    for (const char* failure : {"tex is null", "ConvertToRGBImpl", "don't have"}) {
        EXPECT_THAT(log.Warnings(), Not(Contains(HasSubstr(failure))));
    }
}

// With conversion off, a PNG still ends up in its material, while a JPEG is passed over and its
// material is not made at all.
TEST_F(SceneChange, WithoutConversionScenesTakeOnlyReadyTextures) {
    content.Add({{"stone.jpg", art::Canvas(8, 8, kBlue).Jpeg()}}, "assetbundle/android/components/yard/");
    AddMap("8",
           R"({"models": [{"model": "yard/floor", "material": "red"}, {"model": "yard/crate", "material": "stone"}]})");
    InstallScenes();
    // Set after installing and before the change, so the JPEG is packed as usual and just the
    // client's side of the conversion is off.
    RGBConvert::bSceneConvert = false;
    ASSERT_TRUE(ChangeTo("8"));
    const Material* ready = SceneModelLoadManager::Instance().GetSceneMaterial("red");
    EXPECT_TRUE(ready && ready->MainTexture());
    EXPECT_FALSE(SceneModelLoadManager::Instance().GetSceneMaterial("stone"));
    EXPECT_TRUE(log.Contains("tex is null stone"));
}

// Whatever kind each texture is, the first one that loads is the material's only one.
TEST_F(SceneChange, AMaterialTakesOnlyItsFirstTextureWhetherReadyOrAJpeg) {
    // Both materials name a PNG and a JPEG, in opposite order. In "ready" the PNG comes first and
    // stays in _Detail, leaving no main texture. In "raw" the JPEG comes first and, once
    // converted, becomes the main texture even though _Detail named it.
    content.Add({{"stone.jpg", art::Canvas(8, 8, kBlue).Jpeg()},
                 {"ready.material.json", R"({"properties": {"_Detail": "red", "_MainTex": "stone"}})"},
                 {"raw.material.json", R"({"properties": {"_Detail": "stone", "_MainTex": "red"}})"}},
                "assetbundle/android/components/yard/");
    AddMap("8",
           R"({"models": [{"model": "yard/floor", "material": "ready"}, {"model": "yard/crate", "material": "raw"}]})");
    InstallScenes();
    ASSERT_TRUE(ChangeTo("8"));
    const SceneModelLoadManager& scene = SceneModelLoadManager::Instance();
    const Material* ready = scene.GetSceneMaterial("ready");
    const Material* raw = scene.GetSceneMaterial("raw");
    ASSERT_TRUE(ready && raw);
    EXPECT_TRUE(ready->GetTexture("_Detail") && !ready->MainTexture());
    const auto* converted = Cast<Texture2D>(raw->MainTexture());
    EXPECT_TRUE(converted && converted->Format() == TextureFormat::RGB565 && !raw->GetTexture("_Detail"));
}

// Pictures that could not be converted on the client are refused while packing, with a message
// that names the kit and the picture.
TEST_F(SceneChange, ThePackerRefusesJpegsThatTheClientCannotConvert) {
    // 1025 by 1024 is 1049600 pixels, just over the limit of 1048576, which is 1024 by 1024. The
    // last case shows that "odd_A" is matched to "Odd" regardless of case.
    const std::pair<ContentFiles, std::string> cases[] = {
        {{{"big.jpg", art::Canvas(1025, 1024).Jpeg()}}, "the JPEG \"big\" has more than 1048576 pixels"},
        {{{"odd.jpg", art::Canvas(8, 8).Jpeg()}, {"odd_a.jpg", art::Canvas(8, 4).Jpeg()}},
         "the alpha \"odd_a\" is not the size of its picture"},
        {{{"Odd.jpg", art::Canvas(8, 8).Jpeg()}, {"odd_A.jpg", art::Canvas(8, 4).Jpeg()}},
         "the alpha \"odd_A\" is not the size of its picture"}};
    const std::string kit = content.Path() + "/assetbundle/android/components/bad/";
    for (const auto& [files, message] : cases) {
        // Add takes a folder relative to the content tree, so the tree's own path and the slash
        // after it are cut off.
        content.Add(files, kit.substr(content.Path().size() + 1));
        EXPECT_THAT([&] { Install(); },
                    testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("bad"), HasSubstr(message))));
        // Removes the whole kit, otherwise the bad files of this case would make the next one fail
        // with the wrong message.
        std::filesystem::remove_all(kit);
    }
}

// A shot of the scene that is showing is taken within the call. For another scene, its models are
// first loaded, then photographed and removed again.
TEST_F(SceneChange, PhotographsTheCurrentSceneAtOnceAndAnotherOnceItIsBuilt) {
    // Scene "9" is written in the older layout, one record with a single pose. Its model is put at
    // x = 1000, far from the yard, so that neither scene gets into the other's picture.
    SceneModelInfo old_layout{
        .modelPosition_x = 1000, .modelRotation_w = 1, .modelScale_x = 1, .modelScale_y = 1, .modelScale_z = 1};
    old_layout.modelDependType = {"sea"};
    const ComponentTable components = {{"sea", {{"fbx", {"sea"}}, {"mat", {"crate"}}}}};
    content.AddBundle("scene/9.abnd", {{"nothing.txt", ""}});
    content.AddBundle(
        "map/data/9data.abnd",
        {{"9.bin", ""}, {"9_info.bin", EncodeRecords(old_layout)}, {"9_fbx_mat_info.bin", EncodeRecords(components)}});
    // The material is bare until the yard's description of that name gives it the texture beside it.
    content.AddBundle("components/sea_mat.abnd",
                      {{"crate.material.json", R"({"shader": "S5/Default"})"}, {"crate.png", Plain(kBlue)}});
    content.AddBundle("components/sea_mesh.abnd",
                      {{"sea.mesh.glb", art::MeshFile(art::Ground({-20, -20, 40, 40}, 40))}});
    content.AddBundle("map/prefab/9_prefab.abnd", {{"9_prefab.object.json", R"({"children": [{"components": [
        {"class": "MeshRenderer", "mesh": {"$asset": "sea", "bundle": "components/sea_mesh.abnd"},
         "materials": [{"$asset": "crate", "class": "Material", "bundle": "components/sea_mat.abnd"}]}]}]})"}});
    InstallScenes();
    OpenTestDisplay();
    ASSERT_TRUE(ChangeTo("7"));

    // The assert runs right after the call, so it holds only if the callback was made before
    // ShowShotCut returned. The picture is 5 by 3, and more than 10 of its 15 pixels have to show
    // the lit floor.
    Run("SceneShotcut.Instance:ShowShotCut('7', Vector3(-9, 0, -9), 5, 3, function() taken = true end) assert(taken)");
    EXPECT_GT(CountPixels(SceneShotcut::Instance().shotcut->GetImage(), {0.5f, 0, 0, 1}), 10);
    EXPECT_NE(ErrorOf("SceneShotcut.Instance:ShowShotCut('7', Vector3(), 0, 3, nil)"), "");

    // The object is held by nothing but a local and its own callback, while the picture is still
    // waiting for scene "9" to load.
    Run(R"(local own = SceneShotcut.New()
           own:ShowShotCut("9", Vector3(1000, 0, 0), 7, 7, function() picture = own.shotcut end))");
    // Collects garbage in the middle of that wait, to show that the pending object and its
    // callback stay alive. The second shot has no callback, which is allowed.
    Run("collectgarbage() SceneShotcut.New():ShowShotCut('7', Vector3(), 1, 1, nil)");
    ASSERT_TRUE(RunUntilLua("picture ~= nil"));
    // The picture is 7 by 7 and the blue plane fills it, so all 49 pixels have to match.
    EXPECT_EQ(CountPixels(Eval<Texture2D*>("picture")->GetImage(), kBlue), 49);
    EXPECT_FALSE(Find("/9") || Find("ShotCuntCamera"));
    EXPECT_TRUE(RunUntilReleased());

    // One object is asked for "9", which has to load, and straight afterwards for "7", which is at
    // hand. The newer request replaces the older, so a single callback comes and the models of "9"
    // do not stay.
    Run(R"(calls = 0
           for _, id in ipairs{"9", "7"} do
               SceneShotcut.Instance:ShowShotCut(id, Vector3(), 1, 1, function() calls = calls + 1 end)
           end)");
    ASSERT_TRUE(RunUntilReleased());
    EXPECT_TRUE(Eval<int>("calls") == 1 && !Find("/9"));
}

// Loads the models of a scene that is not the current one, places them at an offset, and removes
// them in one step.
TEST_F(SceneChange, AnotherScenesModelsStandBesideItsPlaceAndGoAtOnce) {
    SceneModelInfo old_layout{.modelPosition_x = 10, .modelPosition_z = 20, .modelRotation_w = 1};
    old_layout.modelScale_x = old_layout.modelScale_y = old_layout.modelScale_z = 1;
    old_layout.modelDependType = {"sea", "sky"};
    const ComponentTable components = {{"sea", {{"fbx", {"sea"}}}}};
    content.AddBundle("scene/9.abnd", {{"nothing.txt", ""}});
    content.AddBundle(
        "map/data/9data.abnd",
        {{"9.bin", ""}, {"9_info.bin", EncodeRecords(old_layout)}, {"9_fbx_mat_info.bin", EncodeRecords(components)}});
    content.AddBundle("components/sea_mat.abnd", {{"m.material.json", R"({"shader": "S5/Default"})"}});
    // The layout also depends on "sky", whose bundles hold no mesh or material. They still have to
    // be there to be loaded, and must not disturb the rest.
    content.AddBundle("components/sky_mat.abnd", {{"x.txt", ""}});
    content.AddBundle("components/sea_mesh.abnd", {{"sea.mesh.glb", art::MeshFile(art::Ground({-1, -1, 2, 2}, 2))}});
    content.AddBundle("components/sky_mesh.abnd", {{"x.txt", ""}});
    // Two drawn pieces to each child, which batching can join.
    const std::string piece = R"({"components": [{"class": "MeshRenderer",
        "mesh": {"$asset": "sea", "bundle": "components/sea_mesh.abnd"},
        "materials": [{"$asset": "m", "class": "Material", "bundle": "components/sea_mat.abnd"}]}]})";
    const std::string pieces = Format(R"("children": [{0}, {0}])", piece);
    // The doubled braces are escapes for Format and come out as single ones. The two children
    // differ only in name, so a difference in batching can come from nothing else.
    content.AddBundle("map/prefab/9_prefab.abnd",
                      {{"9_prefab.object.json", Format(R"({{"children": [{{"name": "rock", {0}}},
                                                           {{"name": "Zudang_wall", {0}}}]}})",
                                                       pieces)}});
    InstallScenes();

    SceneLoadForCut& cut = SceneLoadForCut::Instance();
    int built = 0;
    cut.OnSceneLoad = [&] { ++built; };
    cut.LoadScene("9");
    ASSERT_TRUE(RunUntil([&] { return built > 0; }) && RunUntilReleased());
    EXPECT_EQ(built, 1);
    // The layout puts the model at (10, 0, 20), and it is expected 200 units further along both x
    // and z.
    EXPECT_NEAR(Distance(PlaceOf("/9/9_prefab"), {210, 0, 220}), 0, 0.001f);
    const auto batched = [](std::string_view child) {
        const auto renderers = Find(child)->GetComponentsInChildren<MeshRenderer>();
        return renderers.size() == 2 && std::ranges::all_of(renderers, &MeshRenderer::IsBatched);
    };
    EXPECT_TRUE(batched("/9/9_prefab/rock"));
    // The pieces below a child whose name begins with "Zudang" have to stay separate, although
    // they could be joined just like those of the rock.
    EXPECT_FALSE(batched("/9/9_prefab/Zudang_wall"));

    cut.DestroyScene();
    EXPECT_FALSE(Find("/9"));
    // The caches went too: the records are read again.
    cut.OnSceneLoad = [&] { ++built; };
    // Loading the same scene again after DestroyScene has to go all the way through to the
    // callback once more.
    cut.LoadScene("9");
    ASSERT_TRUE(RunUntil([&] { return built > 1; }));
    EXPECT_TRUE(Find("/9/9_prefab/rock"));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// Registers a tree by hand, without a scene change, and moves the watcher to make a model come and
// go.
TEST_F(SceneChange, StreamedModelsComeAndGoWithTheWatcher) {
    InstallScenes();
    bool loaded = false;
    UseSceneBundle("test", "components/yard_mesh.abnd", [&](WWWLoader& bundle) {
        const Ref<ObjectTemplate> floor = bundle.Load<ObjectTemplate>("floor");
        // The collider is added to the template itself, so an instance streamed in later must
        // carry one as well.
        floor->Root().AddComponent<MeshCollider>();
        SceneModelLoadManager::Instance().mSceneModelDic.Add("floor", floor);
        loaded = true;
    });
    ASSERT_TRUE(RunUntil([&] { return loaded; }));
    // The names decide what is made: the empty group gets an object at once, "zudang01" gets none,
    // and the floor waits until a watcher is near.
    const ModelTree tree = {Node("group", "", ModelTree{Node("floor", "")}), Node("empty", "", ModelTree()),
                            Node("zudang01", "", ModelTree())};
    SceneModelAoiManagerr::Instance().RegistSceneModel(tree, *SceneObject::Create("root"));
    EXPECT_TRUE(Find("root/empty") && !Find("zudang01") && !Find("floor"));
    // At a distance of 35 the floor is in range, and at 60 it no longer is.
    WatchFrom({35, 0, 0});
    RunFrames();
    ASSERT_TRUE(Find("root/group/floor"));
    EXPECT_TRUE(Find("root/group/floor")->GetComponent<MeshCollider>());
    WatchFrom({60, 0, 0});
    RunFrames(2);
    EXPECT_FALSE(Find("floor"));
}

// The file of camera paths is written here with capitals, and the packer must still recognise it
// and store it under the usual name.
TEST_F(SceneChange, AMapsFilesAreFoundInAnyCase) {
    AddMap("9", kYard);
    content.Add({{"assetbundle/android/map/9.map/Camera.Paths.JSON",
                  R"([{"name": "fly", "points": [[0, 0, 0], [1, 0, 0]]}])"}});
    Install();
    // Opens the data bundle straight from the installed package, since only the packing is in
    // question and no scene has to be loaded.
    const auto data =
        AssetBundle::OpenFile(package.Path("assetbundle/android/" + TerrainHelper::GetSceneDataFileBundle("9")));
    ASSERT_TRUE(data);
    EXPECT_THAT(data->AssetNames(), testing::Contains(std::string("9") + ConfigData::kCameraPaths.suffix));
}

TEST_F(SceneChange, ThePackerNamesWhatIsWrongWithAMap) {
    // Each map breaks one rule, and the message must name both the map's file and the offending
    // word. An unknown key such as "positon" is refused and not ignored, as the model would
    // otherwise quietly end up at the origin.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"models": []})", "at least one model"},
        {R"({"models": [{"model": "park/crate"}]})", "no kit \"park\""},
        {R"({"models": [{"model": "yard/tree"}]})", "no model \"tree\""},
        {R"({"models": [{"model": "yard/floor"}]})", "no material \"floor\""},
        {R"({"models": [{"model": "yard/crate", "positon": [0, 0, 0]}]})", "unknown key \"positon\""},
        {R"({"models": [{"model": "yard/crate", "scale": [1, 2]}]})", "expected 3 numbers"},
        {R"({"models": [{"model": "yard/crate", "layer": "Nope"}]})", "no layer"}};
    for (const auto& [map, message] : cases) {
        // Overwrites the map "7" each time, so the fault of the case before is gone when the next
        // one is packed.
        AddMap("7", map);
        EXPECT_THAT([&] { Install(); },
                    testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("7.map/map.json"), HasSubstr(message))));
    }
}

TEST_F(SceneChange, GlueSurvivesAnyArguments) {
    InstallScenes();
    // Goes through the classes known to Lua and picks the two that belong to scenes. The result
    // has to be above zero, so a class on which nothing was called would fail.
    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        if (entry.full_name != "TerrainHelper" && entry.full_name != "SceneShotcut") continue;
        EXPECT_GT(AbuseGlue(Lua(), entry, "{helper, SceneShotcut.Instance}"), 0);
    }
    // The calls may have set work going, and these frames let it run while the test still watches.
    RunFrames(10);
}

TEST(SceneRecords, ReadEveryEncodingThatTheFormatAllows) {
    // The string suffix matters: these bytes begin with zeros, and a string made from a plain
    // literal would end at the first of them and be empty.
    const Bytes one = "\x00\x00\x80\x3f"s, minus_one = Bytes(9, '\xff') + '\x01';
    // The length is written as a single byte, so the node has to stay shorter than 128 bytes.
    const auto as_list = [](const Bytes& node) { return "\x0a"s + static_cast<char>(node.size()) + node; };
    const Bytes start = "\x0a\x01n"s + "\x35" + one + "\x70" + minus_one + "\xf8\x07\x05";  // And an unknown field.
    // The same two numbers are written once with a prefix before each and once with a single
    // prefix before both. Either form has to be read as co = (1, 1).
    for (const Bytes& box : {"\xad\x01" + one + "\xad\x01" + one, "\xaa\x01\x08" + one + one}) {
        const ModelTree tree = DecodeModelTree(as_list(start + box));
        ASSERT_EQ(tree.size(), 1u);
        EXPECT_TRUE(tree[0].name == "n" && tree[0].rw == 1 && tree[0].lmindex == -1 && !tree[0].sceneModelInfoList);
        EXPECT_THAT(tree[0].co, ElementsAre(1, 1));
        // Read as the older layout, the same bytes have to yield a record without dependent types,
        // and not an error.
        EXPECT_THAT(DecodeSceneModelInfo(as_list(start + box)).modelDependType, IsEmpty());
    }

    // A type that comes again replaces its kinds, in its first place.
    const Bytes y_fbx = "\x0a\x0d\x0a\x01y\x12\x08\x0a\x03"s + "fbx\x12\x01" + "f";
    // The literal of y_fbx above is put together from pieces because a hex escape takes in every
    // hex digit that follows it: "\x03fbx" would swallow the f and the b. The m in "\x03mat" is no
    // hex digit, so that one can stay whole.
    const ComponentTable table =
        DecodeComponentTable(y_fbx + "\x0a\x03\x0a\x01z\x0a\x0d\x0a\x01y\x12\x08\x0a\x03mat\x12\x01m");
    // "y" keeps its first place though it was given again after "z". Its kinds come from the later
    // entry alone, so "mat" is there, and asking for "fbx" gives an empty list.
    EXPECT_THAT(table.Keys(), ElementsAre("y", "z"));
    EXPECT_EQ(table.at("y").Names("mat")[0], "m");
    EXPECT_TRUE(table.at("y").Names("fbx").empty());

    // Fields that are left out stay unset, and null is accepted for a group of properties. The
    // keys "z" and "a" are given out of alphabetical order to show that the order of the text is
    // kept.
    const PrefabList placed = DecodePrefabList(
        R"([{"prefabScale_x": 2}, {"attachedScript": {"b": {"intProp": {"z": 1, "a": 2}, "boolProp": null}}}])");
    EXPECT_TRUE(placed[0].prefabScale_x == 2 && !placed[0].attachedScript);
    EXPECT_THAT(placed[1].attachedScript->at("b").intProp.Keys(), ElementsAre("z", "a"));
}

TEST(SceneRecords, RefuseWhatIsCutShortOrNestedWithoutEnd) {
    ModelTree tree = {Node("leaf", "Model")};
    const Bytes whole = EncodeRecords(tree);
    // The tree has one record at its top level, so any shorter piece ends inside that record and
    // has to be refused. With two records, a cut between them would leave a valid tree.
    for (size_t size = 1; size < whole.size(); ++size) EXPECT_THROW(DecodeModelTree(whole.substr(0, size)), Error);
    // Each turn wraps the tree in one more node, which ends at 200 levels above the leaf. The
    // decoder has to refuse such depth instead of following it down.
    for (int depth = 0; depth < 200; ++depth) tree = {Node("", "", std::move(tree))};
    EXPECT_THROW(DecodeModelTree(EncodeRecords(tree)), Error);
    // In turn: no text, an object where a list is expected, a word where a number belongs, and a
    // list where the scripts should be an object.
    for (const char* text : {"", "{}", R"([{"hashkey": "x"}])", R"([{"attachedScript": []}])"}) {
        EXPECT_THROW(DecodePrefabList(text), Error) << text;
    }
}

}  // namespace
}  // namespace vyr
