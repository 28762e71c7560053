#pragma once

#include "platform/engine/scene/scene_object.h"
#include "world/aoi/aoi.h"
#include "world/scenes/records/scene_prefab_info.h"
#include "world/scenes/records/scene_records.h"

namespace vyr {

/// Puts a scene's placed objects under its root: gears at once, and the others while a watcher of the area of
/// interest is near them.
class ScenePrefabLoadManager : public Singleton<ScenePrefabLoadManager> {
public:
    void SetCurrentScenePreabInfo(const std::string& sceneKey);
    /// Destroys the last scene's objects. Its markers stay until scripts clear them.
    void RegistScenePrefab(const std::string& scenekey);
    /// Destroys the objects at once. Those that are still loading never appear.
    void ClearScenePrefab();

    /// `TerrainHelper` fills and trims it.
    PerScene<PrefabList> ScenePrefabInfoDic;

private:
    /// An object that is wanted; its load keeps only a weak reference.
    struct Placement {
        ScenePrefabInfo record;
        /// Empty while it loads.
        Handle<SceneObject> object;
    };

    void onScenePrefabEnter(AoiType type, int type_id);
    void onScenePrefabLeave(AoiType type, int type_id);
    static void LoadScenePrefab(const std::shared_ptr<Placement>& placement);

    std::shared_ptr<const PrefabList> mCurrentScenePreadbInfoList;
    /// Of the last registration.
    std::string nowSceneKey;
    /// By hash key.
    OrderedMap<int, std::shared_ptr<Placement>> ScenePrefabMap;
    /// Apart from the others, so that no marker of an earlier scene can take one away.
    std::vector<std::shared_ptr<Placement>> mGears;
};

}  // namespace vyr
