#pragma once

#include "foundation/common/singleton.h"
#include "fx/camera_paths/camera_path_records.h"
#include "platform/engine/frame/task.h"
#include "world/scenes/models/scene_parts.h"
#include "world/scenes/scene_loading.h"

namespace vyr {

/// Builds a scene's static models under `TerrainHelper`'s scene root.
///
/// Materials, meshes and light maps load side by side. The tree is then made in one frame and batched over the next
/// few. A failure is only logged: that build never completes.
class SceneModelLoadManager : public Singleton<SceneModelLoadManager> {
public:
    using SceneModelLoadComplete = Event<>;

    /// Ends in a later frame by calling `OnSceneModelLoad`. A build that is still running is abandoned.
    void LoadSceneModel(const std::string& scene_id);
    /// Before a scene change: abandons the build, and forgets the templates, the materials with the textures that both
    /// builders converted for them, and all camera paths.
    void ClearSceneModelInfo();
    void ReLoad();

    // The material table, which UI scenes share.
    /// Null when there is none, or it has been destroyed.
    Material* GetSceneMaterial(const std::string& name) const;
    /// Ignores an empty name and a null material.
    void AddSceneMaterial(const std::string& name, Material* material);

    /// Makes the nodes' objects from the templates and materials at hand, and lists their groups for batching.
    void BuildTree(const ModelTree& nodes, Transform& parent);

    SceneModelLoadComplete OnSceneModelLoad;
    // `TerrainHelper` fills and trims these.
    PerScene<ComponentTable> mSceneFbxMatInfoDic;
    PerScene<CameraPathRecords> mSceneCameraPathInfoDic;
    PerScene<ModelTree> mSceneModelInfoProtoDic;
    /// Those of the build in progress.
    ModelTemplates mSceneModelDic;

private:
    using BuildId = uint32_t;
    using Groups = std::vector<Handle<SceneObject>>;

    static constexpr size_t kGroupsPerFrame = 4;

    void LoadMaterialData();
    void StartBranches();
    Task BuildMaterials(BuildId build, BatchHold batch, std::shared_ptr<const ComponentTable> components);
    void BuildMaterial(const std::string& name, WWWLoader& bundle);
    void TakeMeshes(const WWWLoaderBatch& batch, const ComponentTable& components);
    static void TakeLightMaps(WWWLoader& bundle);
    /// Raises a branch's flag. The last one starts the tree.
    void FinishBranch(bool& flag);

    Task BuildAndBatch(BuildId build);
    SceneObject* MakeModel(const SceneModelInfoProto& node, Transform& parent) const;
    Task BatchGroups(BuildId build, Groups groups, bool report);
    void FinishBuild();
    /// The build does not depend on it.
    Task BuildCameraPaths();

    std::string mLoadingSceneName;
    /// Counts the builds, so that what is left of an abandoned one can tell.
    BuildId mBuild = 0;
    std::unordered_map<std::string, Ref<Material>> mSceneMatDic;
    /// The textures converted from JPEG files for the materials above, by texture name.
    RGBConvert::TextureMap mSceneTexDic;
    Groups mCombineGroupList;
    Groups mTransparentModelCombineList;
    bool mLoadingLightMapComplete = false;
    bool mLoadingMatComplete = false;
    bool mLoadingMeshComplete = false;
    /// The materials built since the last pause, in whichever build.
    int mTmpParseMatCnt = 0;
};

}  // namespace vyr
