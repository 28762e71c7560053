/*
 * Runs a scene change as steps that raise flags in mSteps. ChangeScene resets the flags and starts
 * loading the engine scene and, if needed, the scene data. OnUpdate checks the flags each frame
 * and starts a step once its inputs are there: parsing the data, calling the script's config
 * function, reporting downloads, building models and walk mask, and finally ChangeSceneSuccess.
 * That does not lower IsLoadingScene; loadingEnd does, and starts the settling time. Script
 * functions are copied or taken out before they are called here, because a script may begin
 * another change from inside one.
 */
#include "world/scenes/change/terrain_helper.h"

#include "actors/model/model_data_manager.h"
#include "assets/pools/pool_manager.h"
#include "client/core/config/common_const.h"
#include "client/core/quality/hardware_quality.h"
#include "client/core/runtime/client_runtime.h"
#include "client/core/runtime/memory_policy.h"
#include "foundation/common/util.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/diagnostics/static_panel.h"
#include "online/platform/vdevice.h"
#include "platform/base/number.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/scene/scenes.h"
#include "platform/host/engine3d_helper.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "world/map/terrain_loader.h"
#include "world/navigation/map_instance.h"
#include "world/scenes/change/scene_config_load_manager.h"
#include "world/scenes/change/scene_load_manager.h"
#include "world/scenes/models/scene_model_load_manager.h"
#include "world/scenes/records/config_data.h"
#include "world/scenes/scene_loading.h"
#include "world/scenes/streaming/scene_effect_load_manager.h"
#include "world/scenes/streaming/scene_prefab_load_manager.h"
#include "world/weather/rain_manage.h"

namespace vyr {
namespace {

/// The seconds after a change during which the frame rate says nothing about the device.
constexpr double kSettlingTime = 10;
/// The terrain is looked for this far above and below zero.
constexpr float kGroundReach = 500;

/// Lowers both flags if both are up.
bool TakeBoth(bool& first, bool& second) {
    // A single raised flag is left up to wait for its partner.
    if (!first || !second) return false;
    first = second = false;
    return true;
}

}  // namespace

VYR_DESCRIBE(TerrainHelper) {}

TerrainHelper& TerrainHelper::Instance() {
    if (!sInstance) sInstance = SceneObject::CreateKept("TerrainHelper")->AddComponent<TerrainHelper>();
    return *sInstance;
}

Ref<Texture>& TerrainHelper::mainscene_lightmap_data() {
    // Immortal is picked by type alone, so a type of its own keeps this slot apart from other
    // textures.
    struct Slot {
        Ref<Texture> lightmap;
    };
    return Immortal<Slot>().lightmap;
}

bool TerrainHelper::IsLoadingScene() const {
    return ClientRuntime::IsLoadingScene;
}

bool TerrainHelper::GetChangingScenetimeDelayFlag() const {
    return ClientRuntime::changingScenetimeDelayFlag;
}

float TerrainHelper::GetNowPosHeight(float x, float z) {
    // The argument x goes to world Z and z to world X. The ray starts at height 500 and is 1000
    // long, and -1 stands for no hit.
    const Ray down{Vector3(z, kGroundReach, x), -kUp};
    const auto hit = Physics::Raycast(down, 2 * kGroundReach, Layers::Mask(CommonConst::TerrainLayer));
    return hit ? hit->point.y : -1;
}

void TerrainHelper::UnLoadResourceInPool() {
    // Raised before the pools are emptied; the script's function comes last, when all the clearing
    // calls have been made.
    ClientRuntime::IsLoadingScene = true;
    PoolManager::instance().ClearAllCache(false);
    RainManage::ForceCloseRain();
    ModelDataManager::Instance().ClearAllAsyncMat();
    UIResourceManager::instance().TryUnloadUIResouce(true);
    SceneModelLoadManager::Instance().ClearSceneModelInfo();
    lua::Function{mUnLoadResCompleteCallBack}();
}

void TerrainHelper::LoadLoadingScene() {
    YLog::Log("KeyPath: TerrainHelper load empty scene");
    MarkMemory("[ChangeScene]  Load EmptyScene Begin: ");
    Scenes::Load("Loading");
    MarkMemory("[ChangeScene]  Load EmptyScene End: ");
}

void TerrainHelper::ChangeScene(const std::string& mapName, bool noNeedHeightInfo, lua::Function progress,
                                lua::Function config, lua::Function stage, lua::Function tips) {
    mLoadSceneBeginTime = Time::RealTime();
    YLog::Log("[key-path] [ChangeScene] 1 - Change scene begin {0} , Used Memory : {1}", mapName,
              VDevice::Instance().GetUsedMemory());
    MarkMemory("[ChangeScene] ChangeScene Begin:" + mapName);
    MemoryPolicy::Reset();

    ++mChangesBegun;
    // Flags left up by an earlier change would otherwise start steps of this one.
    mSteps = {};
    UpdateProcess = std::move(progress);
    TerrianLoadConfigCallBack = std::move(config);
    NotifyProgressStage = std::move(stage);
    NotifyTipsStage = std::move(tips);
    ClientRuntime::IsLoadingScene = true;
    nowSceneID = mapName;
    ReportStage("ChangerScene");

    SceneLoadManager& engine_scene = SceneLoadManager::Instance();
    // Without height info the scene data is not requested, and the engine scene's completion goes
    // straight to the script's config function.
    if (noNeedHeightInfo) {
        engine_scene.OnSceneLoad = [] { Instance().HandleLoadConfigCallBack(); };
        return engine_scene.LoadScene(nowSceneID);
    }
    ReportTips("terrain_init_config");
    engine_scene.OnSceneLoad = [] { Instance().OnLoadSceneEngineComplete(); };
    engine_scene.LoadScene(nowSceneID);
    SceneConfigLoadManager& data = SceneConfigLoadManager::Instance();
    // Set before the call, because cached data is announced inside it.
    data.OnSceneConfigLoad = [] { Instance().OnLoadSceneConfigComplete(); };
    data.LoadSceneConfig(nowSceneID, false);
}

void TerrainHelper::OnLoadSceneEngineComplete() {
    ReportStage("OnLoadSceneEngineComplete", 0);
}

void TerrainHelper::OnLoadSceneConfigComplete() {
    mSteps.mLoadSceneConfigComplete = true;
    ReportStage("OnLoadSceneConfigComplete", 0);
}

void TerrainHelper::HandleLoadConfigCallBack() {
    // Emptied before the call, so the function runs once, and one that a nested change installs is
    // not wiped.
    std::exchange(TerrianLoadConfigCallBack, {})();
}

// Each step sees what those before it have done, so several may run in one frame.
void TerrainHelper::OnUpdate() {
    // The engine flag is tested first, so the data flag stays up while the engine scene is still
    // loading. The engine flag is only read here; the last step lowers it.
    if (mSteps.mLoadEngineSceneComplete && std::exchange(mSteps.mLoadSceneConfigComplete, false)) {
        YLog::Log("[key-path] [ChangeScene] 3.1 - Deserialize scene all config");
        Util::StartCoroutineFunc(ParseSceneConfig(nowSceneID));
    }
    if (std::exchange(mSteps.mDeserializeSceneConfigComplete, false)) HandleLoadConfigCallBack();
    if (mSteps.mDownloadingRes) ReportDownloadProgress();
    if (std::exchange(mSteps.mResDownloadFinish, false)) BuildScene();
    if (TakeBoth(mSteps.mLoadSceneModelComplete, mSteps.mLoadSceneObstacleComplete)) mSteps.mChangeSceneComplete = true;
    // Calls a copy, since the script may replace UpdateProcess by starting another change.
    if (IsLoadingScene()) lua::Function{UpdateProcess}();
    UpdateDelayFlag();
    if (TakeBoth(mSteps.mChangeSceneComplete, mSteps.mLoadEngineSceneComplete)) {
        if (StatHelper::Instance().getEnableFpsPanel()) {
            StaticPanel::CreateInstance();
        } else {
            StaticPanel::Destroy();
        }
        ChangeSceneSuccess();
    }
}

void TerrainHelper::BuildScene() {
    mSteps.mLoadSceneModelComplete = false;  // The build of an earlier change may have ended since this one began.
    CreateSceneRoots();
    SceneModelLoadManager& models = SceneModelLoadManager::Instance();
    models.OnSceneModelLoad = [] { Instance().LoadSceneModelComplete(); };
    models.LoadSceneModel(nowSceneID);
    SceneEffectLoadManager::Instance().RegistSceneEffect(nowSceneID);
    ScenePrefabLoadManager::Instance().RegistScenePrefab(nowSceneID);
    LoadWalkMask();
}

// Replaces the roots by ones named after the new scene: for an ID of 1001 they are 1001,
// 1001_effect and 1001_camerapath. The last two are children of the first.
void TerrainHelper::CreateSceneRoots() {
    for (const Handle<SceneObject>& root : {SceneRoot, SceneEffectRoot, SceneCameraPathRoot}) DestroyNow(root);
    SceneRoot = SceneObject::Create(nowSceneID);
    SceneRootTransform = &SceneRoot->GetTransform();
    SceneEffectRoot = SceneObject::Create(nowSceneID + "_effect", SceneRootTransform);
    SceneEffectRootTransform = &SceneEffectRoot->GetTransform();
    SceneCameraPathRoot = SceneObject::Create(nowSceneID + "_camerapath", SceneRootTransform);
    SceneCameraPathTransform = &SceneCameraPathRoot->GetTransform();
}

// If the data or its map file is missing, this returns before mLoadSceneObstacleComplete is
// raised, and OnUpdate needs that flag to finish the change.
void TerrainHelper::LoadWalkMask() {
    const auto data = FindForScene(SceneConfigFile, nowSceneID);
    if (!data) return YLog::Log("Error: [ChangeScene] 6 - Load map error!");
    const TextAsset* map_file = data->Find(ConfigData::kMapFile);
    if (!map_file) return YLog::LogWarning("Error : no scene map_data data!!");

    mTerrainLoader = std::make_shared<TerrainLoader>();
    mTerrainLoader->loadMapFile(map_file->Data());
    MapInstance::Instance().CreateZoneInfo(mTerrainLoader->m_v, mTerrainLoader->mask_width,
                                           mTerrainLoader->mask_height);
    mSteps.mLoadSceneObstacleComplete = true;
    ReportStage("LoadMapComplete");
    YLog::Log("[key-path] [ChangeScene] 6 - Load scene obstacle info end");
    MarkMemory("[ChangeScene]  Parse Scene ObstacleInfo end: ");
}

void TerrainHelper::LoadSceneModelComplete() {
    mSteps.mLoadSceneModelComplete = true;
    ReportTips("terrain_init_map");
    ReportStage("LoadSceneModelComplete");
}

void TerrainHelper::UpdateDelayFlag() {
    bool& delaying = ClientRuntime::changingScenetimeDelayFlag;
    // The flag is up while loading and for ten seconds after the time tag. The first update past
    // that finds it still up, lowers it and sets the atlas cache limit, so the limit is computed
    // once and not every frame.
    if (IsLoadingScene() || Time::PreciseRealTime() - static_cast<double>(mSceneLoadCompleteTimeTag) < kSettlingTime) {
        delaying = true;
    } else if (std::exchange(delaying, false)) {
        // With 800 available and a ratio of 0.25 the limit becomes 200.
        const int cap =
            ToInt<int>(Engine3DHelper::get_memory_vail() * HardWareQuality::GetQualityInfo().mMemoryVailRatio);
        YLog::Log("Set Atlas Max Cache = {0}", cap);
        UIResourceManager::instance().AtlasMaxCache = cap;
    }
}

void TerrainHelper::ChangeSceneSuccess() {
    // The scripts may begin the next change from the report.
    const std::string scene_id = nowSceneID;
    const float begin_time = mLoadSceneBeginTime;

    // The clean-up comes before the stage report, as the script may start loading the next scene
    // from there.
    TrimCaches();
    YLog::Log("KeyPath: TerrainHelper do UnloadUnusedAssets and GC");
    MemoryPolicy::DoUnloadUnusedAssets();
    ReportStage("TerrainLoadSuccess");
    MarkMemory("[ChangeScene]  ChangeScene End:" + scene_id);
    YLog::Log("[key-path] Change scene end. Change Scene {0},  Used time : {1} , Used Memory : {2}!!!", scene_id,
              Time::RealTime() - begin_time, VDevice::Instance().GetUsedMemory());
}

void TerrainHelper::loadingEnd() {
    // Lowered before on_end runs, because a change begun there raises it again.
    ClientRuntime::IsLoadingScene = false;
    const uint32_t change = mChangesBegun;
    // Taken out before it is called, so it runs once. A change begun inside it raises
    // mChangesBegun, which the comparison below notices.
    if (const lua::Function on_end = std::exchange(TerrianLoadCallback, {})) {
        mSteps.mDownloadingRes = false;
        on_end(true);
    }
    // A change that was begun from that call keeps its functions.
    if (change == mChangesBegun) UpdateProcess = NotifyProgressStage = NotifyTipsStage = {};
    // Kept in whole seconds: an end at 100.7 is stored as 100, so the settling time is over at
    // 110, after 9.3 seconds.
    mSceneLoadCompleteTimeTag = static_cast<uint64_t>(Time::PreciseRealTime());
}

}  // namespace vyr
