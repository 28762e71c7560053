#pragma once

#include "platform/engine/scene/scene_object.h"
#include "world/aoi/aoi.h"
#include "world/scenes/records/scene_records.h"

namespace vyr {

/// An alternative to building a whole model tree: each leaf exists only while a watcher is near it.
///
/// The scene change does not use it. Whoever does takes the interest type `ScenePrefab` away from the placed objects,
/// and must keep `SceneModelLoadManager`'s templates loaded.
class SceneModelAoiManagerr : public Singleton<SceneModelAoiManagerr> {
public:
    /// Makes the groups under `parent`, and a marker for each node that has no list of children.
    void RegistSceneModel(const ModelTree& nodes, SceneObject& parent);
    /// Forgets the registration. Its objects and markers stay.
    void ClearSceneModel();

private:
    struct AoiSceneModelMsg {
        SceneModelInfoProto msi;
        Handle<SceneObject> parent;
    };

    void AddNodes(const ModelTree& nodes, SceneObject& parent);
    void OnEnter(AoiType type, int id);
    void OnLeave(AoiType type, int id);

    // By marker id.
    std::unordered_map<int, AoiSceneModelMsg> AoiSceneModelMsgList;
    std::unordered_map<int, Handle<SceneObject>> SceneModelList;
    int SceneModelCount = 0;
    /// By the name of a group: the models that have entered since it was last batched.
    std::unordered_map<std::string, int> combine_model_dic;
};

}  // namespace vyr
