#pragma once

#include "foundation/common/singleton.h"
#include "platform/engine/frame/task.h"
#include "world/scenes/scene_loading.h"

namespace vyr {

/// Opens a scene's engine scene and adds its blocker ("zudang") objects, if it has any.
class SceneLoadManager : public Singleton<SceneLoadManager> {
public:
    using SceneLoadComplete = Event<>;

    /// Ends in a later frame by calling `OnSceneLoad`, or never when the scene's bundle fails or another
    /// request comes first.
    void LoadScene(const std::string& sceneName);

    SceneLoadComplete OnSceneLoad;
    /// The requested ID, until the bundle is in; then the name of the engine scene.
    std::string LoadingSceneName;

private:
    void OnBundleLoaded(WWWLoaderBatch& batch, uint32_t request);
    Task OpenScene(std::string name, BatchHold bundle);
    void LoadBlockers(const std::string& scene_name);
    void Complete(uint32_t request);

    /// Counts the requests. Were an old one to report, the scene would be built and then replaced by its own opening.
    uint32_t mRequest = 0;
};

}  // namespace vyr
