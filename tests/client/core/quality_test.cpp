#include <gmock/gmock.h>

#include "client/core/config/common_const.h"
#include "client/core/glue/glue.h"
#include "client/core/quality/hardware_quality.h"
#include "client/core/quality/smooth_module.h"
#include "client/core/runtime/client_runtime.h"
#include "client/core/runtime/memory_policy.h"
#include "platform/engine/render/display/quality_settings.h"
#include "platform/engine/render/scene/camera.h"
#include "support/frames.h"
#include "support/lua_host.h"
#include "support/own_process.h"
#include "support/recording_host.h"

namespace vyr {
namespace {

using Tier = HardWareQuality::QualityLevelType;

struct QualityTest : LuaHostTest {
    QualityTest() {
        Time::Simulate(kTestFrameTime);
        Register({{HardWareQualityWrap},
                  {SmoothModuleWrap},
                  {Singleton_SmoothModuleWrap},
                  {HardWareQuality_QualityInfoWrap, "HardWareQuality"}});
    }
    // The watchdog's samples are the test's own.
    ~QualityTest() override { SmoothModule::DestroyInstance(); }

    /// A sample lasts just over a second, so the watchdog counts one frame more than `fps`.
    static void Play(int fps, int seconds) {
        Time::Simulate(1.0 / (fps + 0.5));
        for (int frame = 0; frame < (fps + 1) * seconds; ++frame) {
            RunFrames();
            SmoothModule::Instance().OnUpdate();
        }
    }
};

TEST_F(QualityTest, ReportsTheDevice) {
    RecordingHost host;
    host.Answer("getNumberOfCPUCores", 6);
    host.Answer("getCPUMaxFreqKHz", 2000000);
    HardWareQuality::Init();
    const auto lines = Split(Eval<std::string>("HardWareQuality.GetDeviceHareWareInfo()"), '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[1], testing::ContainsRegex("cpuCores = 6, processorFreq = 1953.1[23]\\(MHz\\)$"));
    HardWareQuality::PrintDeviceInfo();
    EXPECT_EQ(log.Lines(), lines);
    EXPECT_GT(Eval<int>("HardWareQuality.systemMemorySize"), 0);
}

TEST_F(QualityTest, ATierSetsTheCameraThePresetAndTheMemoryPolicy) {
    Run("HardWareQuality.SetPlayerQualityLevel(-1)");
    EXPECT_EQ(QualitySettings::Level(), 0);
    SceneObject* object = SceneObject::Create();
    object->SetTag("MainCamera");
    Camera* camera = object->AddComponent<Camera>();
    camera->SetLayerCullDistances(std::vector<float>(Layers::kCount, 9));

    Run(R"(
        local info = HardWareQuality.QualityInfo.New()
        HardWareQuality.SetHighQualityInfo(info)
        info.mCameraClipFar, info.mNPCLayerCullDistance, info.mGCWeightThreshold = 300, 77, 5
        HardWareQuality.SetPlayerQualityLevel(7)
        assert(HardWareQuality.GetQualityInfo() == info and HardWareQuality.GetParseSceneMatCntPerFrame() == 2)

        assert(not pcall(HardWareQuality.SetHighQualityInfo, nil))
        assert(not pcall(function() HardWareQuality.mHighQuality = nil end))
        assert(HardWareQuality.mHighQuality == info)
    )");
    EXPECT_TRUE(log.Contains("---------PlayerQualityLevel: High -level ---------------"));
    EXPECT_EQ(QualitySettings::Level(), 2);
    EXPECT_EQ(MemoryPolicy::mNeedUnloadUnusedAssetsThreshold, 5);
    EXPECT_EQ(camera->FarClipPlane(), 300);
    EXPECT_EQ(camera->LayerCullDistance(CommonConst::NpcLayer), 77);
    EXPECT_EQ(camera->LayerCullDistance(CommonConst::TerrainLayer), 45);
    EXPECT_EQ(camera->LayerCullDistance(CommonConst::UILayer), 9);
}

TEST_F(QualityTest, SmoothnessMovesTheTierAtMostOneStepBelowTheFirst) {
    // By first tier and smoothness level; -1 is no change.
    const int expected[3][3] = {{-1, -1, -1}, {-1, 1, 0}, {2, 1, -1}};
    for (int first = 0; first < 3; ++first) {
        for (int level = 0; level < 3; ++level) {
            HardWareQuality::SetFirstQualityLevel(first);
            log.Clear();
            SmoothModule::Instance().SetPlayerQualityLevel(level);
            const int tier = log.Lines().empty() ? -1 : static_cast<int>(HardWareQuality::GetPlayerQualityLevel());
            EXPECT_EQ(tier, expected[first][level]) << first << ", " << level;
        }
    }
}

// Its times are read on the clock of the process, from its start.
TEST_F(QualityTest, TheWatchdogFollowsTheFrameRateDownAndUpEvenAfterHours) {
    if (!InOwnProcess()) return;
    Run(R"(
        HardWareQuality.SetFirstQualityLevel(2) HardWareQuality.SetPlayerQualityLevel(2)
        smooth = SmoothModule.GetInstance() smooth:SetSmoothFpsConfig(25, 10)
        assert(smooth == SmoothModule.Instance)
    )");
    Play(29, 8);
    Play(4, 1);
    Play(29, 5);
    EXPECT_EQ(Eval<int>("smooth:GetLastAveFps()"), 0);
    Play(29, 2);
    EXPECT_EQ(Eval<int>("smooth:GetLastAveFps()"), 30) << "the worst second is dropped";

    Time::Simulate(5 * 3600);
    RunFrames();
    Play(17, 20);
    EXPECT_EQ(Eval<int>("smooth:GetSmoothLevel()"), 1);
    EXPECT_EQ(HardWareQuality::GetPlayerQualityLevel(), Tier::Medium);
    Play(29, 40);
    EXPECT_EQ(HardWareQuality::GetPlayerQualityLevel(), Tier::High);
}

TEST_F(QualityTest, SmallChangesAndSceneChangesDoNotCount) {
    SmoothModule& smooth = SmoothModule::Instance();
    smooth.SetSmoothFpsConfig(29, 10);
    Play(29, 16);
    Play(26, 20);
    EXPECT_EQ(smooth.GetLastAveFps(), 27);
    ClientRuntime::changingScenetimeDelayFlag = true;
    Play(3, 20);
    ClientRuntime::changingScenetimeDelayFlag = false;
    Play(3, 10);
    EXPECT_EQ(smooth.GetLastAveFps(), 27);
    EXPECT_EQ(smooth.GetSmoothLevel(), SmoothModule::kSmooth);
}

// Its times are read on the clock of the process, from its start.
TEST_F(QualityTest, UnloadRequestsWaitForTheDelayAndAreIgnoredWhileASceneLoads) {
    if (!InOwnProcess()) return;
    MemoryPolicy::SetGCDelayTime(10);
    const auto play = [](int seconds) {
        Time::Simulate(1);
        for (int i = 0; i < seconds; ++i) {
            RunFrames();
            MemoryPolicy::CheckUnloadUnusedAssets();
        }
    };
    MemoryPolicy::UnloadUnusedAssets(2);
    play(9);
    EXPECT_EQ(MemoryPolicy::mNeedUnloadUnusedAssetsWeight, 2);
    play(5);
    EXPECT_FALSE(MemoryPolicy::mNeedUnloadUnusedAssets);
    EXPECT_EQ(MemoryPolicy::mNeedUnloadUnusedAssetsWeight, 0);
    EXPECT_EQ(MemoryPolicy::mLastGcTime, 12) << "the delay starts again when the unload has ended";

    ClientRuntime::IsLoadingScene = true;
    MemoryPolicy::UnloadUnusedAssets(1);
    EXPECT_FALSE(MemoryPolicy::mNeedUnloadUnusedAssets);
}

TEST_F(QualityTest, TheLowMemoryWarningActsOnceInEachScene) {
    Run("weak = setmetatable({{}}, {__mode = 'v'})");
    MemoryPolicy::GetMemWarning();
    MemoryPolicy::GetMemWarning();
    EXPECT_TRUE(Eval<bool>("weak[1] == nil"));
    EXPECT_FALSE(MemoryPolicy::mNeedUnloadUnusedAssets);
    MemoryPolicy::Reset();
    MemoryPolicy::GetMemWarning();
    EXPECT_EQ(log.Count("KeyPath: GetMemWarning, do UnloadUnusedAssets and GC, Memory : "), 2);
}

}  // namespace
}  // namespace vyr
