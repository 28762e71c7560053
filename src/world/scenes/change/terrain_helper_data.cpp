// The scene's data: where it is stored, its parsing, and how long it stays cached.

#include <algorithm>

#include "online/platform/vdevice.h"
#include "world/scenes/change/scene_config_load_manager.h"
#include "world/scenes/change/terrain_helper.h"
#include "world/scenes/models/scene_model_load_manager.h"
#include "world/scenes/models/ui_scene_load_manager.h"
#include "world/scenes/records/config_data.h"
#include "world/scenes/streaming/scene_effect_load_manager.h"
#include "world/scenes/streaming/scene_prefab_load_manager.h"

namespace vyr {
namespace {

/// The path that `format` makes of each record's name; each once, in the order in which they first occur.
template <class Record>
std::vector<std::string> BundlesOf(const std::shared_ptr<const std::vector<Record>>& records, std::string Record::*name,
                                   std::string_view format) {
    if (!records) return {};
    // The map serves as an ordered set. A path that is already there is left where it stands, so
    // records named a, b, a give the path of a and then that of b.
    OrderedMap<std::string, bool> paths;
    for (const Record& record : *records) paths.try_emplace(Format(format, record.*name));
    return paths.Keys();
}

/// Decodes a text that a scene may lack into `table`, unless it is there already. False when it is damaged.
template <class T>
bool ParseOptional(PerScene<T>& table, const std::string& scene_id, const ConfigData& data, ConfigKey key,
                   T (*decode)(std::string_view)) {
    // A scene that lacks the text counts as a success but gets no entry, so later lookups in the
    // table still have to expect null.
    if (table.contains(scene_id) || !data.Find(key)) return true;
    // A failed decode leaves no entry behind, so the next attempt decodes the text again.
    auto records = data.Decode(key, decode);
    return records && table.emplace(scene_id, std::move(records)).second;
}

}  // namespace

std::string TerrainHelper::GetSceneFileBundle(const std::string& scene_id) {
    return Format("map/scene/{0}.abnd", scene_id);
}

std::string TerrainHelper::GetSceneZudangFileBundle(const std::string& scene_id) {
    return Format("map/scene/{0}_zudang.abnd", scene_id);
}

std::string TerrainHelper::GetSceneDataFileBundle(const std::string& scene_id) {
    // The suffix follows the id directly, here and for the light maps, while the zudang bundle has
    // an underscore. Scene "1010" gives map/data/1010data.abnd.
    return Format("map/data/{0}data.abnd", scene_id);
}

std::string TerrainHelper::GetLightMapFileBundle(const std::string& scene_id) {
    return Format("map/scene/{0}lightmap.abnd", scene_id);
}

std::string TerrainHelper::GetComponentsMatFileBundle(const std::string& componentsType) {
    return Format("components/{0}_mat.abnd", componentsType);
}

std::string TerrainHelper::GetComponentsMeshFileBundle(const std::string& componentsType) {
    return Format("components/{0}_mesh.abnd", componentsType);
}

std::vector<std::string> TerrainHelper::GetComponentsFileBundles(const std::vector<std::string>& types) {
    std::vector<std::string> paths;
    for (const std::string& type : types) {
        paths.push_back(GetComponentsMatFileBundle(type));
        paths.push_back(GetComponentsMeshFileBundle(type));
    }
    return paths;
}

// Gives bundle paths, not bare type names. For a table with the types a and b the result is
// components/a_mat.abnd, components/a_mesh.abnd, components/b_mat.abnd, components/b_mesh.abnd.
std::vector<std::string> TerrainHelper::GetComponentsTypeList(const std::string& scene_id) {
    const auto table = FindForScene(SceneModelLoadManager::Instance().mSceneFbxMatInfoDic, scene_id);
    return table ? GetComponentsFileBundles(table->Keys()) : std::vector<std::string>();
}

std::vector<std::string> TerrainHelper::GetSceneEffectFileBundle(const std::string& scene_id) {
    return BundlesOf(FindForScene(SceneEffectLoadManager::Instance().SceneEffectInfoList, scene_id),
                     &PrefabTransformInfoProto::name, "effect/SceneEffect/{0}.prefab.abnd");
}

std::vector<std::string> TerrainHelper::GetSceneGearFileBundle(const std::string& scene_id) {
    return BundlesOf(FindForScene(ScenePrefabLoadManager::Instance().ScenePrefabInfoDic, scene_id),
                     &ScenePrefabInfo::prefabName, "map/model/gear/{0}.abnd");
}

// Fills the tables that the model, effect and prefab managers read, skipping those that still hold
// the scene from an earlier visit. The model tree and the component table are required; effects,
// prefabs and camera paths may be absent. The id is taken by value because the coroutine outlives
// the call that starts it.
Task TerrainHelper::ParseSceneConfig(std::string scene_id) {
    const Handle<TerrainHelper> self = this;
    // Identifies the change that this parse belongs to. It is compared again after each point at
    // which scripts or other frames may have begun a new one.
    const uint32_t change = mChangesBegun;
    ReportTips("terrain_load_model");
    if (change != mChangesBegun) co_return;
    const auto data = FindForScene(SceneConfigFile, scene_id);
    if (!data) co_return YLog::LogWarning("Error: [ChangeScene] 3.1.1 - Load scene config error!");

    SceneModelLoadManager& models = SceneModelLoadManager::Instance();
    if (!models.mSceneModelInfoProtoDic.contains(scene_id)) {
        auto tree =
            data->Require(ConfigData::kModelTree, DecodeModelTree, "Error：no scene map_info data!!  sceneID: {0}");
        // Returning here, or at a later failure, leaves mDeserializeSceneConfigComplete down and
        // the stage unreported, so the scripts do not hear of a parse that did not finish.
        if (!tree) co_return;
        models.mSceneModelInfoProtoDic[scene_id] = std::move(tree);
        co_await NextFrame();
        // The component may have been destroyed during the wait, so self is tested before
        // mChangesBegun is read through it.
        if (!self || change != mChangesBegun) co_return;
    }
    if (!models.mSceneFbxMatInfoDic.contains(scene_id)) {
        auto table = data->Require(ConfigData::kComponents, DecodeComponentTable,
                                   "Error：no scene map_fbx_mat_info data!!  sceneID: {0}");
        if (!table) co_return;
        models.mSceneFbxMatInfoDic[scene_id] = std::move(table);
    }

    SceneEffectLoadManager& effects = SceneEffectLoadManager::Instance();
    if (!ParseOptional(effects.SceneEffectInfoList, scene_id, *data, ConfigData::kEffects, DecodeEffectList)) co_return;
    // Called whether the list was decoded just now, was cached, or is absent from the scene, so
    // that the manager moves on from the previous scene in each case.
    effects.SetCurrentEffectInfoList(scene_id);
    ScenePrefabLoadManager& prefabs = ScenePrefabLoadManager::Instance();
    if (!ParseOptional(prefabs.ScenePrefabInfoDic, scene_id, *data, ConfigData::kPrefabs, DecodePrefabList)) co_return;
    prefabs.SetCurrentScenePreabInfo(scene_id);
    if (!ParseOptional(models.mSceneCameraPathInfoDic, scene_id, *data, ConfigData::kCameraPaths,
                       CameraPathRecords::Decode))
        co_return;

    mSteps.mDeserializeSceneConfigComplete = true;
    ReportStage("OnLoadSceneAllConfigComplete", 0);
}

// Decides what stays in memory for a later visit. Whatever is dropped here is parsed again by
// ParseSceneConfig, which tests each table separately.
void TerrainHelper::TrimCaches() {
    const auto for_each_cache = [this](auto trim) {
        SceneModelLoadManager& models = SceneModelLoadManager::Instance();
        trim(SceneConfigFile);
        trim(models.mSceneModelInfoProtoDic);
        trim(models.mSceneFbxMatInfoDic);
        trim(models.mSceneCameraPathInfoDic);
        trim(SceneEffectLoadManager::Instance().SceneEffectInfoList);
        trim(ScenePrefabLoadManager::Instance().ScenePrefabInfoDic);
    };
    // On these devices nothing is kept, not even the scenes on the keep list, and the data of UI
    // scenes goes too.
    if (VDevice::Instance().IsIos512M()) {
        UISceneConfigFile.clear();
        for_each_cache([](auto& cache) { cache.clear(); });
    } else if (std::ranges::count(mNeedCacheConfigFileSceneList, nowSceneID) == 0) {
        // Only the entries of nowSceneID are dropped; other scenes keep theirs. With the initial
        // values, "1010" is not on the list and is erased, whereas "1011" would stay.
        for_each_cache([this](auto& cache) { cache.erase(nowSceneID); });
    }
}

void TerrainHelper::LoadUIScene(const std::string& uiscene_name, lua::Function loadUISceneSucessCall) {
    UISceneLoadCallBack = std::move(loadUISceneSucessCall);
    UISceneLoadManager::now_uiscene_name = uiscene_name;
    SceneConfigLoadManager& data = SceneConfigLoadManager::Instance();
    // Set before the load is requested, so that the handler is in place however soon the data
    // arrives.
    data.OnUISceneConfigLoad = [] { Instance().OnLoadUISceneConfigComplete(); };
    data.LoadSceneConfig(uiscene_name, true);
}

void TerrainHelper::OnLoadUISceneConfigComplete() {
    // The name is read when the data arrives, not when it was requested, so it is that of the
    // latest LoadUIScene call.
    const std::string name = UISceneLoadManager::now_uiscene_name;
    const auto data = FindForScene(UISceneConfigFile, name);
    // On this and the later early returns the scripts' callback is not called; it stays stored
    // until another request replaces it.
    if (!data) return YLog::LogWarning("Error: [key-path] [ui_scene] Load ui scene error ! {0}", name);

    UISceneLoadManager& builder = UISceneLoadManager::Instance();
    auto tree = data->Require(ConfigData::kModelTree, DecodeModelTree, "no uiscene map_info data!!  uisceneID: {0}");
    if (!tree) return;
    builder.UISceneModelInfoList = std::move(tree);
    auto table = data->Require(ConfigData::kComponents, DecodeComponentTable,
                               "no uiscene map_fbx_mat_info data!!  uisceneID: {0}");
    if (!table) return;
    builder.UISceneFbxMatInfo = std::move(table);
    // The handler must be set before the build starts, since it is what leads to the scripts'
    // callback.
    builder.OnUISceneModelLoad = [] { Instance().OnLoadUISceneComplete(); };
    builder.LoadUIScene();
}

void TerrainHelper::OnLoadUISceneComplete() {
    // The slot is emptied before the call. If the callback asks for another UI scene, the function
    // stored by that request is then not wiped afterwards.
    std::exchange(UISceneLoadCallBack, {})();
}

}  // namespace vyr
