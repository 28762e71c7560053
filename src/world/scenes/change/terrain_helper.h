#pragma once

#include <utility>

#include "platform/engine/frame/task.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/reference.h"
#include "world/scenes/records/scene_records.h"

namespace vyr {

class TerrainLoader;
class Texture;
struct ConfigData;
enum class DownloadResult;
template <class T>
class Ref;

/// Carries a scene change from start to end. Scripts drive it, in this order:
///
///     UnLoadResourceInPool, LoadLoadingScene, ChangeScene
///     from the config function:          AddSceneResInfo, DownloadSceneRes
///     at the stage "TerrainLoadSuccess": loadingEnd
///
/// A step that fails is logged, and the change then waits for the scripts. Any of their functions may call back in.
class TerrainHelper final : public Component {
    VYR_CLASS(TerrainHelper, Component);

public:
    enum class ResCheckType {
        None = 1,      ///< The resources that scripts have named.
        CheckUI = 2,   ///< Also, once, every file of the interface that has not been downloaded.
        CheckAll = 3,  ///< Every file that has not been downloaded.
    };

    static TerrainHelper& Instance();
    static TerrainHelper& GetInstance() { return Instance(); }

    /// From `UnLoadResourceInPool` or `ChangeScene` until `loadingEnd`.
    bool IsLoadingScene() const;
    /// While loading, and for ten seconds after.
    bool GetChangingScenetimeDelayFlag() const;

    /// It is called at the end of every `UnLoadResourceInPool`.
    void RegisterUnLoadResCompleteCallBack(lua::Function luaCallBack) {
        mUnLoadResCompleteCallBack = std::move(luaCallBack);
    }
    /// Frees what the old scene has left in the caches.
    void UnLoadResourceInPool();
    /// Switches to the empty scene.
    void LoadLoadingScene();
    /// Loads the engine scene and, unless `noNeedHeightInfo`, the scene's data; then calls the config function. The
    /// progress function is called every frame until `loadingEnd`.
    void ChangeScene(const std::string& mapName, bool noNeedHeightInfo, lua::Function progress, lua::Function config,
                     lua::Function stage, lua::Function tips);
    /// Names a resource that must be present before this scene, and every later one, is built.
    void AddSceneResInfo(const std::string& res_name);
    /// Fetches what is missing, after which the scene is built. `callback` gets true from `loadingEnd`.
    void DownloadSceneRes(lua::Function callback);
    void DownloadSceneResEx(lua::Function callback, bool /*isDownloadRes*/) { DownloadSceneRes(std::move(callback)); }
    void loadingEnd();

    /// Builds a set behind a window, within the current scene. A later request takes the place of this one.
    void LoadUIScene(const std::string& uiscene_name, lua::Function loadUISceneSucessCall);

    /// The height of the terrain, or -1. Mind the order: `x` is the world's z, and `z` its x.
    static float GetNowPosHeight(float x, float z);

    // Resource names.
    static std::string GetSceneFileBundle(const std::string& scene_id);
    static std::string GetSceneZudangFileBundle(const std::string& scene_id);
    static std::string GetSceneDataFileBundle(const std::string& scene_id);
    static std::string GetLightMapFileBundle(const std::string& scene_id);
    static std::string GetComponentsMatFileBundle(const std::string& componentsType);
    static std::string GetComponentsMeshFileBundle(const std::string& componentsType);
    /// The material bundle and then the mesh bundle of each type.
    static std::vector<std::string> GetComponentsFileBundles(const std::vector<std::string>& types);
    // These are empty unless the scene's data has been parsed.
    static std::vector<std::string> GetComponentsTypeList(const std::string& scene_id);
    static std::vector<std::string> GetSceneEffectFileBundle(const std::string& scene_id);
    static std::vector<std::string> GetSceneGearFileBundle(const std::string& scene_id);

    /// The scenes whose data stays cached after a change.
    const std::vector<std::string>& GetNeedCacheConfigFileSceneList() const { return mNeedCacheConfigFileSceneList; }
    void SetNeedCacheConfigFileSceneList(std::vector<std::string> sceneList) {
        mNeedCacheConfigFileSceneList = std::move(sceneList);
    }

    // These call the scripts' function of the moment, if there is one.
    template <class... Args>
    void ReportStage(std::string_view stage, const Args&... args) const {
        lua::Function{NotifyProgressStage}(stage, args...);
    }
    template <class... Args>
    void ReportTips(std::string_view key, const Args&... args) const {
        lua::Function{NotifyTipsStage}(key, args...);
    }

    /// The main scene's first light map, for UI scenes to keep in the table.
    static Ref<Texture>& mainscene_lightmap_data();

    lua::Function NotifyProgressStage;
    lua::Function NotifyTipsStage;
    /// The mode of the next resource check.
    ResCheckType checkType = ResCheckType::None;
    /// Whether the interface's files have been checked since the scripts were loaded.
    bool checkUIResource = false;
    /// For the scripts' own use.
    std::optional<std::string> current_load_tips;

    Handle<SceneObject> SceneRoot, SceneEffectRoot, SceneCameraPathRoot;
    Handle<Transform> SceneRootTransform, SceneEffectRootTransform, SceneCameraPathTransform;

    PerScene<ConfigData> SceneConfigFile;
    PerScene<ConfigData> UISceneConfigFile;

private:
    friend class SceneLoadManager;

    /// How far a change has come. Each flag is lowered by the step that it starts, and raised before the scripts hear
    /// of it, so that a change which they begin from the report starts with none up.
    struct Steps {
        bool mLoadEngineSceneComplete = false;
        bool mLoadSceneConfigComplete = false;
        bool mDeserializeSceneConfigComplete = false;
        bool mDownloadingRes = false;
        bool mResDownloadFinish = false;
        bool mLoadSceneModelComplete = false;
        bool mLoadSceneObstacleComplete = false;
        bool mChangeSceneComplete = false;
    };

    void OnUpdate() override;
    void OnLoadSceneEngineComplete();
    void OnLoadSceneConfigComplete();
    void HandleLoadConfigCallBack();
    void BuildScene();
    void CreateSceneRoots();
    void LoadWalkMask();
    void LoadSceneModelComplete();
    void UpdateDelayFlag();
    void ChangeSceneSuccess();

    // The scene's data: terrain_helper_data.cpp.
    Task ParseSceneConfig(std::string scene_id);
    void TrimCaches();
    void OnLoadUISceneConfigComplete();
    void OnLoadUISceneComplete();

    // The resource check: terrain_helper_resources.cpp.
    /// False when nothing needs checking or fetching.
    bool StartResourceCheck();
    Task ResourceCheck(std::vector<std::string> paths);
    void DownloadCompleted(DownloadResult result);
    void DownloadSceneResComplete(bool result);
    void ReportDownloadProgress() const;

    static inline Handle<TerrainHelper> sInstance;

    std::string nowSceneID = "1010";
    std::vector<std::string> mNeedCacheConfigFileSceneList = {"1011", "1012", "1013", "1015", "1009"};
    Steps mSteps;
    uint32_t mChangesBegun = 0;
    float mLoadSceneBeginTime = 0;
    /// The whole seconds of real time at the last `loadingEnd`.
    uint64_t mSceneLoadCompleteTimeTag = 0;
    std::shared_ptr<TerrainLoader> mTerrainLoader;
    std::vector<std::string> mTmpResEnsureList;

    lua::Function UpdateProcess;
    lua::Function TerrianLoadConfigCallBack;
    lua::Function TerrianLoadCallback;
    lua::Function mUnLoadResCompleteCallBack;
    lua::Function UISceneLoadCallBack;
};

}  // namespace vyr
