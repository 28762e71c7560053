#pragma once

#include "foundation/common/singleton.h"
#include "platform/engine/scene/scene_object.h"
#include "world/scenes/records/scene_records.h"
#include "world/scenes/scene_loading.h"

namespace vyr {

struct ConfigData;

/// Builds the static models of another scene beside the current one, for as long as it takes to photograph them.
/// It reads the older layout, in which a scene is one template.
class SceneLoadForCut : public Singleton<SceneLoadForCut> {
public:
    using SceneLoadComplete = Event<>;

    /// From a scene's own place to where it is built.
    static inline const Vector3 kOffset{200, 0, 200};

    /// Ends by calling `OnSceneLoad` once, perhaps inside this call; never after a failure or a later request.
    void LoadScene(const std::string& sceneName);
    /// Destroys the models at once, and empties the caches.
    void DestroyScene();

    SceneLoadComplete OnSceneLoad;

private:
    using Step = void (SceneLoadForCut::*)(const WWWLoaderBatch&);

    static constexpr size_t kMaxCachedScenes = 6;

    /// Goes on with `step` once the bundles are in, if this request still stands.
    void LoadThen(std::string batch_name, const std::vector<std::string>& paths, Step step);
    void OnSceneBundle(const WWWLoaderBatch& batch);
    void OnDataBundle(const WWWLoaderBatch& batch);
    void LoadSceneModel();
    void OnModelBundles(const WWWLoaderBatch& batch);

    std::string sceneKey;
    /// The scene whose models were last asked for.
    std::string LoadingSceneName;
    uint32_t mRequest = 0;
    PerScene<ConfigData> SceneConfigFile;
    PerScene<SceneModelInfo> SceneInfoList;
    PerScene<ComponentTable> mSceneFbxMatInfoDic;
    Handle<SceneObject> mSceneModelRoot;
};

}  // namespace vyr
