#pragma once

#include <string>

#include "assets/pools/i_object_pool.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// A pool of components, each on a scene object of its own that is active only while it is rented.
/// A component's key is its `Key`.
class ComponentPool final : public IObjectPool {
public:
    /// Only the first call acts; later ones return false.
    bool Initialize(const ClassInfo& objType, int minNum, int maxNum, SceneObject* parent = nullptr,
                    std::string name = "GameObj");
    /// Null when none could be created.
    Component* RentObject();
    /// Drops a component that someone else is destroying; its key is unknown from then on.
    void ForgetObject(int32_t objHashCode);

private:
    std::optional<int32_t> CreateOneObject() override;
    void OnGivenBack(int32_t key) override;
    void DestroyOneObject(int32_t key) override;
    bool DropIfDestroyed(int32_t key) override;

    const ClassInfo* destType = nullptr;
    Handle<SceneObject> mParent;
    std::string mName;
    std::unordered_map<int32_t, Handle<Component>> objMap;
};

}  // namespace vyr
