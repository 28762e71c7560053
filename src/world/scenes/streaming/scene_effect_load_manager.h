#pragma once

#include "foundation/common/singleton.h"
#include "world/aoi/aoi.h"
#include "world/scenes/records/scene_records.h"

namespace vyr {

class SceneFx;
class SceneObject;

/// Keeps a scene's ambient effects playing for as long as a watcher of the area of interest is near them.
class SceneEffectLoadManager : public Singleton<SceneEffectLoadManager> {
public:
    /// For a scene without effects the last list stays.
    void SetCurrentEffectInfoList(const std::string& scene_id);
    /// Ends the live effects, and adds a marker for each of the scene's. Earlier markers stay until scripts clear them.
    void RegistSceneEffect(const std::string& scene_id);
    void ClearSceneEffect();

    void onSceneEffectEnter(AoiType type, int type_id);
    void onSceneEffectLeave(AoiType type, int type_id);

    /// Makes the children of an effect's object active only while a camera sees it.
    static void SetCompoHelper(SceneObject& effect);

    /// `TerrainHelper` fills and trims it.
    PerScene<EffectList> SceneEffectInfoList;

private:
    std::shared_ptr<const EffectList> mCurrentEffectInfoList;
    /// Of the last registration.
    std::string nowSceneKey;
    /// By hash key.
    OrderedMap<int, std::shared_ptr<SceneFx>> SceneFxMap;
};

}  // namespace vyr
