#pragma once

#include "foundation/common/singleton.h"
#include "platform/engine/frame/task.h"
#include "world/scenes/scene_loading.h"

namespace vyr {

/// Loads the data bundles of scenes and of UI scenes into `TerrainHelper`'s caches. It decodes nothing.
class SceneConfigLoadManager : public Singleton<SceneConfigLoadManager> {
public:
    using SceneConfigLoadComplete = Event<>;
    using UISceneConfigLoadComplete = Event<>;

    /// Ends by calling the matching handler: inside this call for data that is cached, never when the bundle fails.
    void LoadSceneConfig(std::string sceneName, bool load_ui_scene);

    SceneConfigLoadComplete OnSceneConfigLoad;
    UISceneConfigLoadComplete OnUISceneConfigLoad;

private:
    static constexpr size_t kMaxCachedUIScenes = 4;

    Task TakeBundleApart(BatchHold batch, std::string name, bool is_ui_scene);
    void Announce(bool is_ui_scene) const { is_ui_scene ? OnUISceneConfigLoad() : OnSceneConfigLoad(); }
};

}  // namespace vyr
