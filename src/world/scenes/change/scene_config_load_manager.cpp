/*
 * Loads a scene's data bundle, wraps its wanted texts in a ConfigData and puts that into one of
 * two caches in TerrainHelper. A cached scene is announced at once; otherwise the bundle's arrival
 * starts TakeBundleApart, which waits a frame, fills the cache and then announces. Handlers must
 * therefore be set before LoadSceneConfig is called.
 */
#include "world/scenes/change/scene_config_load_manager.h"

#include "foundation/common/util.h"
#include "online/platform/vdevice.h"
#include "world/scenes/change/terrain_helper.h"
#include "world/scenes/records/config_data.h"

namespace vyr {
namespace {

PerScene<ConfigData>& CacheFor(bool is_ui_scene) {
    TerrainHelper& scene_change = TerrainHelper::Instance();
    return is_ui_scene ? scene_change.UISceneConfigFile : scene_change.SceneConfigFile;
}

std::vector<ConfigKey> WantedTexts() {
    std::vector keys = {ConfigData::kMapFile, ConfigData::kModelTree, ConfigData::kComponents, ConfigData::kPrefabs,
                        ConfigData::kCameraPaths};
    if (!VDevice::Instance().IsIos512M()) keys.push_back(ConfigData::kEffects);
    return keys;
}

}  // namespace

void SceneConfigLoadManager::LoadSceneConfig(std::string sceneName, bool load_ui_scene) {
    YLog::Log(load_ui_scene ? "[key-path] [LoadUIScene] Load scene config {0}"
                            : "[key-path] [ChangeScene] 2.2.1 - Load scene config begin {0}",
              sceneName);
    if (CacheFor(load_ui_scene).contains(sceneName)) return Announce(load_ui_scene);

    MarkMemory("[ChangeScene]  LoadSceneConfig Begin: ");
    LoadSceneBundles("SceneConfigLoad", {TerrainHelper::GetSceneDataFileBundle(sceneName)},
                     [=, this](WWWLoaderBatch& batch) {
                         Util::StartCoroutineFunc(TakeBundleApart(BatchHold(batch), sceneName, load_ui_scene));
                     });
}

Task SceneConfigLoadManager::TakeBundleApart(BatchHold batch, std::string name, bool is_ui_scene) {
    TerrainHelper::Instance().ReportTips("terrain_init_config");
    TerrainHelper::Instance().ReportStage("CoroutineLoadSceneConfig", 0);
    co_await NextFrame();
    // The hold is asked again after the wait and may be empty by then, in which case no handler is
    // called.
    if (!batch.Get()) co_return;

    PerScene<ConfigData>& cache = CacheFor(is_ui_scene);
    // Drops the whole cache at four entries, so a fifth UI scene ends up as the only one in it.
    if (is_ui_scene && cache.size() >= kMaxCachedUIScenes) cache.clear();
    WWWLoader& loader = LoaderOf(*batch.Get(), TerrainHelper::GetSceneDataFileBundle(name));
    // Stored before the announcement, so that a handler can already find it.
    cache[name] = std::make_shared<ConfigData>(loader, name, WantedTexts());
    Announce(is_ui_scene);
    co_await NextFrame();

    YLog::Log("[key-path] [ChangeScene] 2.2.2 - Load scene config end");
    MarkMemory("[ChangeScene]  LoadSceneConfig End: ");
}

}  // namespace vyr
