/*
 * Creates components on scene objects of their own and lends them out by key. The inherited pool
 * chooses the keys, while objMap maps them to handles, which read as null once their component is
 * destroyed. Objects wait inactive, are activated by RentObject, and are reset and deactivated by
 * OnGivenBack.
 */
#include "assets/pools/component_pool.h"

#include "foundation/log/ylog.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

bool ComponentPool::Initialize(const ClassInfo& objType, int minNum, int maxNum, SceneObject* parent,
                               std::string name) {
    if (IsInitialized()) return false;
    destType = &objType;
    mParent = parent;
    mName = std::move(name);
    // Comes last, since CreateOneObject reads the three fields set above.
    Fill(minNum, maxNum);
    return true;
}

Component* ComponentPool::RentObject() {
    const auto key = RentKey();
    Component* component = key ? objMap.at(*key).Get() : nullptr;
    if (component) component->GetSceneObject().SetActive(true);
    return component;
}

void ComponentPool::ForgetObject(int32_t objHashCode) {
    // An unknown key erases nothing here and leaves the inherited pool untouched.
    if (objMap.erase(objHashCode)) Forget(objHashCode);
}

std::optional<int32_t> ComponentPool::CreateOneObject() {
    SceneObject* object = nullptr;
    try {
        object = SceneObject::Create(mName, mParent ? &mParent->GetTransform() : nullptr);
        Component* component = object->AddComponent(*destType);
        object->SetActive(false);
        objMap[component->Key()] = component;
        return component->Key();
    } catch (const std::exception& failure) {
        YLog::LogWarning(failure.what());
        // Removes the half-built object when adding the component fails.
        Destroy(object);
        return std::nullopt;
    }
}

void ComponentPool::OnGivenBack(int32_t key) {
    Component* component = objMap.at(key);
    if (!component) return;
    // A component that is no IPooledObjSupporter keeps its state for the next renter.
    if (auto* resettable = dynamic_cast<IPooledObjSupporter*>(component)) resettable->Reset();
    component->GetSceneObject().SetActive(false);
    // As an object pool does: the next renter gets the object, which the scripts of the last one must not reach.
    if (component->IsAlive()) component->GetSceneObject().EndUse();
}

bool ComponentPool::DropIfDestroyed(int32_t key) {
    if (objMap.at(key)) return false;
    objMap.erase(key);
    return true;
}

void ComponentPool::DestroyOneObject(int32_t key) {
    // The key must be in objMap: for an unknown one, extract gives an empty node with no value to
    // read.
    if (Component* component = objMap.extract(key).mapped()) {
        Destroy(&component->GetSceneObject());
    } else {
        YLog::LogWarning("ComponentPool DestroyOneObject error");
    }
}

}  // namespace vyr
