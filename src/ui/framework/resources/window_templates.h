#pragma once

#include <string>

#include "platform/base/ordered_map.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class SceneObject;
class UILoadResource;
class WWWLoader;

struct WindowTemplateInfo {
    /// The inactive prototype; null while the layout is loading.
    Handle<SceneObject> windowObj;
    /// For how many seconds it is kept after its last use.
    float timeOut = 0;
    /// The real time of that use.
    float startTime = 0;
};

/// Keeps a prototype of each layout that was used lately, so that a window costs one copy and no bundle.
class WindowTemplates {
public:
    explicit WindowTemplates(UILoadResource& bundles) : mBundles(bundles) {}

    /// Hands the window manager an inactive copy of the layout: at once if its prototype is kept, else once loaded.
    void Request(const std::string& layout, float keep_alive);
    /// Destroys the first prototype that has outlived its keep-alive. One at a time spreads the cost.
    void ReleaseOneExpired(float now);
    void Clear();

private:
    void LoadWindowEnd(const std::string& layout, WWWLoader& loader);
    static void HandOverCopy(const std::string& layout, WindowTemplateInfo& entry);

    UILoadResource& mBundles;
    OrderedMap<std::string, WindowTemplateInfo> mWindowTemplate;
};

}  // namespace vyr
