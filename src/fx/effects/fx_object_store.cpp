#include "fx/effects/fx_object_store.h"

#include "platform/engine/render/scene/renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr int kCacheLimit = 80;

void Park(SceneObject& object, Transform* root) {
    // The copies of materials that the last effect made its own, or that a panel's clipper or depth helper made on it,
    // are not the next effect's: it is drawn with what the template gave its renderers.
    for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(Inactive::Include)) renderer->DropOwnMaterials();
    object.SetActive(false);
    object.GetTransform().SetParent(root, Keep::Local);
    object.GetTransform().ResetLocalPose();
}

}  // namespace

FxObjectStore::FxObjectStore()
    : mFxObjectPool([this](SceneObject* object) { PushSceneObjectToDestroy(object); }, kCacheLimit),
      mFxPoolTransform(&SceneObject::CreateKept("FxInstancePool")->GetTransform()),
      mMainRoleEffecTransform(&SceneObject::CreateKept("PreInstanceMainRoleEffectRoot")->GetTransform()) {}

void FxObjectStore::AddSceneObjectToPool(const std::string& key, SceneObject& object) {
    Park(object, mFxPoolTransform);
    if (!mFxObjectPool.AddCache(key, &object)) PushSceneObjectToDestroy(&object);
}

SceneObject* FxObjectStore::GetMainRoleObjectFromPool(const std::string& name) {
    const auto slot = mMainRoleEffectSceneObjects.find(name);
    return slot == mMainRoleEffectSceneObjects.end() ? nullptr : std::exchange(slot->second, nullptr).Get();
}

bool FxObjectStore::AddMainRoleSceneObjectToPool(const std::string& key, SceneObject& object) {
    Handle<SceneObject>& slot = mMainRoleEffectSceneObjects[key];
    if (slot && slot != &object) return false;
    slot = &object;
    Park(object, mMainRoleEffecTransform);
    // As the cache does: the next main-role effect of the name gets the object, and its last owner's scripts must
    // not reach it.
    if (object.IsAlive()) object.EndUse();
    return true;
}

void FxObjectStore::ClearMainRoleSceneObjectsPool() {
    for (const auto& [name, object] : std::exchange(mMainRoleEffectSceneObjects, {})) Destroy(object);
}

void FxObjectStore::PushSceneObjectToDestroy(SceneObject* object) {
    if (object && !mObjectToDestroy.insert(object).second) Destroy(object);
}

void FxObjectStore::DestroyOneQueued() {
    if (!mObjectToDestroy.empty()) Destroy(mObjectToDestroy.extract(mObjectToDestroy.begin()).value());
}

void FxObjectStore::DestroyAllQueued() {
    for (SceneObject* object : std::exchange(mObjectToDestroy, {})) Destroy(object);
}

}  // namespace vyr
