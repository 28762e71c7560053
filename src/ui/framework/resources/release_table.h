#pragma once

#include <limits>
#include <string>
#include <unordered_map>

#include "platform/base/ordered_map.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class SceneObject;

enum class ResourceType : int32_t {
    Type_Atlas = 0,
    Type_Icon = 1,     ///< An icon bundle, named by its folder.
    Type_Texture = 2,  ///< One cached icon, named by its folder, "/" and its own name.
};

struct RemoveResInfo {
    static constexpr float kNever = std::numeric_limits<float>::max();

    /// The scene objects that refer to the resource.
    int32_t count = 0;
    /// The real time after which it may be released.
    float time = kNever;
    ResourceType resourceType = ResourceType::Type_Atlas;
    /// Its own delay in seconds; 0 takes the default of its kind.
    float timeOut = 0;
};

/// Who refers to which UI resource, and when those without a referrer may go. All kinds share one table of names.
class ReleaseTable {
public:
    using Records = OrderedMap<std::string, RemoveResInfo>;
    using Referrers = std::unordered_map<Handle<SceneObject>, std::string>;

    /// Counts `object` as a referrer, unless it refers to a resource already, whichever that is.
    void AddReference(SceneObject& object, const std::string& name, ResourceType type, float delay);
    /// The last referrer to let go starts the resource's delay.
    void DropReference(Handle<SceneObject> object);
    /// Records the resource as having no referrer, and starts its delay anew.
    void Touch(const std::string& name, ResourceType type, float delay = 0);
    /// Forgets all referrers. Release times stay as they are.
    void DropAllReferences();
    void Forget(const std::string& name) { mRemoveResInfoMap.erase(name); }

    const Records& AllRecords() const { return mRemoveResInfoMap; }
    const Referrers& AllReferrers() const { return mResObjRefMap; }

private:
    Records mRemoveResInfoMap;
    Referrers mResObjRefMap;
};

}  // namespace vyr
