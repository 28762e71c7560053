/*
 * Builds small scenes and assets, runs simulated frames, and compares what PerformanceModule,
 * StatHelper and StaticPanel log, store or draw. The module is a singleton with static switches
 * and counters, so a value set early in a test holds for the rest of it. Time advances by a fixed
 * step per frame, which lets intervals be counted in frames. Where a report prints rounded or
 * aligned numbers, the inputs are chosen so that the results can be worked out by hand.
 */
#include <gmock/gmock.h>

#include "foundation/diagnostics/performance_module.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/diagnostics/static_panel.h"
#include "foundation/foundation_hooks.h"
#include "foundation/glue/glue.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "support/foundation_fixture.h"
#include "support/lua.h"
#include "support/own_process.h"
#include "support/pixels.h"
#include "support/recording_host.h"

namespace vyr {
namespace {

using namespace testing;
using StatManager::PerformanceModule;

/// Claims a size without having it.
class HollowTexture final : public Texture {
public:
    // The base is told 1 by 1 pixels, so a claim of 4'096'000'000 bytes takes no such memory.
    HollowTexture(std::string name, size_t bytes) : Texture({1, 1}, false), mBytes(bytes) { SetName(std::move(name)); }
    size_t MemorySize() const override { return mBytes; }

private:
    void Upload() override {}
    size_t mBytes;
};

/// The reports count every object and asset of the process, and the engine's built-in assets stay for its life once
/// they are made. So each test has a process of its own.
class Reports : public Test, public FoundationFixture {
protected:
    // A frame lasts a quarter of a second, so 8 frames are exactly 2 seconds. The step has an
    // exact binary value, which keeps tests at the edge of an interval free of rounding.
    Reports() { Time::Simulate(0.25); }
    void SetUp() override {
        if (!InOwnProcess()) GTEST_SKIP() << "run in a process of its own";
    }

    /// The log's lines with each run of blanks made one, and none at the ends.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const std::string& line : log.Lines()) {
            std::vector<std::string> words = Split(line, ' ');
            std::erase(words, "");
            rows.push_back(Join(words, " "));
        }
        return rows;
    }

    PerformanceModule& module = PerformanceModule::Instance();
};

TEST_F(Reports, PeriodicReportsNeedTheSwitchAndMoreThanTheInterval) {
    PerformanceModule::time_interval = 2;
    PerformanceModule::fame_static_flag = true;
    const auto reports_after = [&](int frames) {
        RunFrames(frames);
        // Clearing after the frames leaves only the lines of the PrintLog call below to be
        // counted.
        log.Clear();
        module.PrintLog();
        return log.Count("frame_monitor");
    };
    EXPECT_EQ(reports_after(20), 0);
    PerformanceModule::print_performance_log = true;
    EXPECT_EQ(reports_after(0), 1);
    // Eight frames are 2 seconds, which equals the interval and does not exceed it. The ninth
    // makes 2.25 and brings the report.
    EXPECT_EQ(reports_after(8), 0);
    EXPECT_EQ(reports_after(1), 1);
    RunFrames(8);
    module.PrintLog(true);
    // Without the restart, 16 frames or 4 seconds would have passed since the last periodic
    // report, and this call would print.
    EXPECT_EQ(reports_after(8), 0) << "a forced report restarts the interval";
}

TEST_F(Reports, AForcedReportCountsTheClasses) {
    // 3071 / 1024 is just under 3 and is cut to the 2 expected at the end of the Engine line.
    FoundationHooks::Get().lua_kilobytes = [] { return 3071; };
    const auto mesh = MakeAsset<Mesh>();
    SceneObject* hidden = SceneObject::Create("hidden");
    // An inactive object must be counted like the others, together with its Transform and
    // MeshRenderer.
    hidden->SetActive(false);
    hidden->AddComponent<MeshRenderer>();
    module.PrintLog(true);
    // The sum of 6 is 2 + 1 + 2 + 0 + 1 + 0 + 0 over the listed classes. The test makes one
    // SceneObject itself, so the second one and its Transform were there already.
    EXPECT_THAT(log.Lines(),
                ElementsAre(MatchesRegex(R"(Mem\|Reserved:[0-9]+\|[0-9]+)"), MatchesRegex(R"(Engine\|Lua:[0-9]+\|2)"),
                            "PrintEngineClassCount_begin", "obj count :  7", "all obj count sum:  6",
                            "ObjectsTypeCount  Transform : 2", "ObjectsTypeCount  MeshRenderer : 1",
                            "ObjectsTypeCount  SceneObject : 2", "ObjectsTypeCount  Material : 0",
                            "ObjectsTypeCount  Mesh : 1", "ObjectsTypeCount  Texture : 0",
                            "ObjectsTypeCount  Shader : 0", "PrintEngineClassCount_end", "", ""));
}

TEST_F(Reports, TheMemoryTableHoldsSizesBeyond32Bits) {
    RecordingHost host;
    // The operand is widened before the shift, since 8192 << 20 is 8589934592 and does not fit an
    // int.
    host.Answer("getNativeHeapAllocateSize", int64_t{8192} << 20);
    FoundationHooks::Get().lua_kilobytes = [] { return 81920; };
    FoundationHooks::Get().script_package_count = [] { return 5; };
    const auto huge = MakeAsset<HollowTexture>("huge", 4'096'000'000);
    // With the switch still off this mark leaves no line, so the log below holds just "on".
    module.ProccessMemMark("off");
    PerformanceModule::mem_static_flag = true;
    module.ProccessMemMark("on");
    EXPECT_THAT(log.Lines(), ElementsAre("[sMemMark] on  8192 M"));

    StatHelper::Instance().PrintMemPerformanceLog();
    EXPECT_THAT(module.m_stat_queue.Keys(),
                ElementsAre("start_memory", "start_HeapReserved_mem", "start_Heapused_mem", "font", "total_texture",
                            "bind_lua_mem ", "require_lua", "lua_script_pack", "lua", "mesh", "managed", "material",
                            "ParticleSystem", "shader", "AnimationClip", "HeapReseverdMem", "HeapUsedMem", "SoundMem"));
    EXPECT_EQ(module.m_stat_queue.at("lua_script_pack"), 5);
    // The total of 8192 M becomes 8192000KB, of which 81920 is 1% and 4096000 is 50%. The same
    // texture shows as 4000000KB in its own row, because that row divides the bytes by 1024 and
    // the total divides by 1000.
    EXPECT_THAT(Rows(), IsSupersetOf({"current_memory 8192000KB", "start_memory 0KB 0.00%", "lua 81920KB 1.00%",
                                      "total_texture 4096000KB 50.00%", "huge 4000000KB Texture"}));
    // Rows() folds the blanks, so the column widths are checked on the raw line.
    EXPECT_TRUE(log.Contains("                           lua                81920KB            1.00% \n"));
    // The size of the managed heap is not fixed by the test, so it is read from the module instead
    // of being written down as a number.
    const float heap = (module.m_managedheap_reservedunsed_mem + module.m_managedheap_used_mem) / 1000;
    EXPECT_NEAR(module.m_total_stat_mem, 4096000 + 81920 + heap, 2);
    EXPECT_FLOAT_EQ(module.StatTotalMem(), 8388.608f);
}

TEST_F(Reports, TheListsShowTheLargestAndTotalEverything) {
    // The list begins at 21KB, which is 21504 bytes. One byte less is cut to 20KB: that texture
    // gets no row, yet its 20 is still in m_texture_mem.
    const Ref<Texture> textures[] = {MakeAsset<HollowTexture>("under", 21503), MakeAsset<HollowTexture>("over", 21504),
                                     MakeAsset<Texture2D>(1024, 1024)};
    textures[2]->SetName("plain");
    StatHelper::Instance().ShowTextureList();
    const size_t plain = textures[2]->MemorySize() / 1024;
    EXPECT_THAT(Rows(), ElementsAre(HasSubstr("texture list"), Format("plain {0}KB RGBA32", plain), "over 21KB Texture",
                                    Format("total_texture {0}Mb", plain / 1024)));
    EXPECT_EQ(module.m_texture_mem, plain + 21 + 20);

    std::vector<Ref<Shader>> shaders;
    float bytes = 0;
    for (int i = 1; i <= 25; ++i) {
        // Each body is 1000 characters longer than the one before, so the sizes differ and the
        // order of the rows is certain.
        const std::string code = "\n@fragment\nvoid main() {" + std::string(i * 1000, ';') + "}";
        shaders.push_back(Shader::Parse("@shader S" + std::to_string(i) + code)[0]);
        bytes += shaders.back()->MemorySize();
    }
    log.Clear();
    module.ListShader();
    // A heading, the 19 largest of the 25 shaders and the total. The total is compared with the
    // sum over all 25, so the six without a row must be in it.
    ASSERT_THAT(Rows(), SizeIs(1 + 19 + 1));
    EXPECT_EQ(Rows()[1], Format("S25 {0}kb", shaders[24]->MemorySize() / 1000));
    EXPECT_EQ(Rows().back(), Format("Shader Total {0}kb", bytes / 1000));
}

TEST_F(Reports, TheObjectMonitorCountsAComponentForEachSearchThatFindsIt) {
    SceneObject* root = SceneObject::Create("root");
    for (int i = 0; i < 60; ++i)
        SceneObject::Create(Format("n{0}", i), &root->GetTransform())->AddComponent<MeshRenderer>();
    module.ListComponents();
    const std::vector<std::string> rows = Rows();
    ASSERT_THAT(rows, SizeIs(1 + 49 + 1));
    EXPECT_THAT(std::span(rows).subspan(1, 4),
                ElementsAre("Transform 184", "MeshRenderer 180", "SceneObject 62", "n0 1"));
    // The 49 rows hold 184 + 180 + 62 and then 46 entries of 1, together 472. The total of 486
    // therefore includes entries that got no row. The 180 is 3 for each of the 60 renderers.
    EXPECT_EQ(rows.back(), "Object Count Total 486");
}

TEST_F(Reports, SamplesCountParticlesAndGeometry) {
    const auto mesh = MakeAsset<Mesh>();
    mesh->EditPositions().resize(4);
    // One quad on 4 vertices makes 2 triangles. The skinned use adds 4 vertices and 2 triangles,
    // and the child counted twice adds 8 and 4, which gives the 12, 4 and 2 expected below.
    mesh->SetQuads(1);
    SceneObject* root = SceneObject::Create("root");
    root->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
    SceneObject::Create("counted twice", &root->GetTransform())->AddComponent<MeshRenderer>()->SetSharedMesh(mesh);
    SceneObject::Create("without a mesh")->AddComponent<MeshRenderer>();
    SceneObject::Create("sparks")->AddComponent<ParticleSystem>();
    StatHelper::Instance().SetEnableGUI(true);
    StatHelper::Instance().SetEnableDisplayPerformance(true);
    RunFor(2);
    EXPECT_THAT(StatHelper::mPSCnt, AllOf(Ge(10), Le(20)));
    EXPECT_THAT(std::tie(module.m_vertices, module.m_meshTriangles, module.m_skinnedMeshTriangles, module.m_meshCount),
                FieldsAre(12, 4, 2, 4));
}

TEST_F(Reports, ScriptsFindWhatWasMadeSinceALeakCheckBegan) {
    lua::State lua;
    StatManager_PerformanceModuleWrap(lua);
    SceneObject* old = SceneObject::Create("old");
    // Ending a check that was never begun must print nothing, so the only report in the log is the
    // one from the later call.
    RunLua(lua, "module = PerformanceModule.Instance; module:EndObjectLeakChecks(); module:BeginObjectLeakChecks()");
    // `old` existed at the start and `brief` comes and goes in between, so neither may be listed
    // as new.
    DestroyNow(old);
    DestroyNow(SceneObject::Create("brief"));
    RunFrames();
    SceneObject::Create("leak");
    const auto mesh = MakeAsset<Mesh>();
    mesh->SetName("kept");
    // A second begin must not take a new starting point, or "leak" and "kept" would count as old.
    // The second end has no check left to report.
    RunLua(lua, "module:BeginObjectLeakChecks(); module:EndObjectLeakChecks(); module:EndObjectLeakChecks()");

    std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::erase(lines, std::string(45, '-') + ' ' + std::string(36, '-')), 9u);
    // SceneObjects number 2 before and 2 after, yet "leak" is listed: the comparison goes by the
    // objects themselves and not by their number.
    EXPECT_THAT(lines, ElementsAre(HasSubstr("-delta SceneObject -"), EndsWith("-before count : 2"),
                                   EndsWith("-after count : 2"), "name:leak", HasSubstr("-delta Object -"),
                                   EndsWith("-before count : 4"), EndsWith("-after count : 5"),
                                   "name:leak  type:SceneObject", "name:leak  type:Transform", "name:kept  type:Mesh"));

    RunLua(lua, R"(
        assert(module:StatSceneSceneObjects() == 2 and module:StatSceneObjects() == 3 and module:StatTotalObjects() == 5)
        assert(module:StatMeshCnt() == 1 and module:StatMeshMem() > 0 and module:StatMaterialMem() == 0)
        module:StatVerticesAndTriangles(); assert(module.m_meshCount == 0)
        module:ListPS(); module:PrintLog(); module:PrintLog(true))");
    // The periodic switch is off, so of the two PrintLog calls only the forced one prints.
    EXPECT_EQ(log.Count("Mem|Reserved:"), 1);
}

TEST_F(Reports, TextureEstimatesQueuesAndSmoothness) {
    // 8 * 2 pixels of 2 bytes are 32, and the 4 by 1 level adds 8. The smaller levels of a full
    // chain add nothing to this estimate.
    EXPECT_EQ(module.CalculateTextureSizeBytes(*MakeAsset<Texture2D>(8, 2, TextureFormat::RGB565, true)), 32 + 8);
    EXPECT_EQ(module.GetBitsPerPixel(static_cast<TextureFormat>(47)), 0);

    module.RecordQueue("loads", 4);
    module.RecordQueue("loads", 9);
    // The mean of 4 and 9 is 6.5 and is cut to 6, which is also the number ListQueue prints.
    EXPECT_THAT(module.QueueInfoMonitorMap.at("loads"), FieldsAre(9, 4, 6, 9));
    module.ListQueue();
    EXPECT_THAT(Rows(), ElementsAre(HasSubstr("queue monitorr"), "loads 6"));

    const auto level_after = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames();
            module.CaculateSmoothLevel();
        }
        return module.GetSmoothLevel();
    };
    // Frames of 0.25 seconds give 4 a second, between the limits 30 and 2, so the level settles at
    // medium. It follows slowly: still high after 36 frames, medium by 48. With 20 as the second
    // limit the same rate is low, again only after a delay.
    module.SetSmoothFpsConfig(30, 2);
    EXPECT_EQ(level_after(36), PerformanceModule::SHigh);
    EXPECT_EQ(level_after(12), PerformanceModule::SMedium);
    module.SetSmoothFpsConfig(30, 20);
    EXPECT_EQ(level_after(30), PerformanceModule::SMedium);
    EXPECT_EQ(level_after(20), PerformanceModule::SLow);
}

TEST_F(Reports, TheGraphDrawsTheFrameRateOverTheMainCamera) {
    constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};
    // No line then falls on the border between two rows.
    OpenTestDisplay(603, 102);
    // Replaces the fixture's step, so that the curve lies flat at 5 frames a second.
    Time::Simulate(0.2);
    StatHelper& stats = StatHelper::Instance();
    EXPECT_EQ(StaticPanel::Instance(), nullptr);
    const auto add_camera = [] {
        SceneObject* object = SceneObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->AddComponent<Camera>()->SetBackgroundColor(kBlack);
        return object;
    };
    SceneObject* camera = add_camera();
    stats.setEnableFpsPanel(true);
    RunFor(12);
    const Image screen = DrawFrame();
    SaveScreenshot(screen, "fps_graph");
    EXPECT_THAT(StaticPanel::fpsPointList, SizeIs(30));
    EXPECT_TRUE(PixelIs(screen, 120, 30, kGray));
    for (const int y : {35, 66, 81}) EXPECT_TRUE(PixelIs(screen, 450, y, kGray));
    // Five frames a second are a quarter of the way up, and the curve ends one step short of two thirds across.
    EXPECT_TRUE(PixelIs(screen, 390, 25, kRed));
    EXPECT_TRUE(PixelIs(screen, 394, 25, kBlack));
    // The curve starts a sixth of the way across, near x = 100.5. Its 30 points lie 10.05 apart,
    // so the last is near 392: red at 390 and black at 394.
    EXPECT_TRUE(PixelIs(screen, 104, 25, kRed));
    EXPECT_TRUE(PixelIs(screen, 100, 25, kBlack));

    // Setting the field stops the drawing but not the sampling, so the screen turns black while
    // the list of points grows.
    stats.enableFpsPanel = false;
    RunFor(2);
    EXPECT_EQ(CountPixels(DrawFrame(), kBlack), 603 * 102);
    EXPECT_THAT(StaticPanel::fpsPointList, SizeIs(Gt(30u)));

    // The panel is a component of the camera and goes with it. The points are static and outlive
    // it, which is why the next panel has a curve at once.
    DestroyNow(camera);
    camera = add_camera();
    stats.setEnableFpsPanel(true);
    EXPECT_TRUE(PixelIs(DrawFrame(), 300, 25, kRed)) << "a new panel goes on from the old curve";
    // Unlike the plain field above, the setter removes the component from the camera.
    stats.setEnableFpsPanel(false);
    EXPECT_EQ(camera->GetComponent<StaticPanel>(), nullptr);
}

}  // namespace
}  // namespace vyr
