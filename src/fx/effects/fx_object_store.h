#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "assets/pools/object_cache_pool.h"

namespace vyr {

class Transform;

/// Where effect objects wait while no effect uses them: in the cache, in the main role's slots, or in the queue of
/// those to be destroyed.
class FxObjectStore {
public:
    FxObjectStore();
    FxObjectStore(const FxObjectStore&) = delete;

    ObjectCachePool& Cache() { return mFxObjectPool; }
    /// Parks the object and files it in the cache, or queues it when the cache refuses.
    void AddSceneObjectToPool(const std::string& key, SceneObject& object);

    /// A slot holds the one object that is made ahead for a name. It exists while that object is lent out, too.
    bool HasMainRoleSlot(const std::string& name) const { return mMainRoleEffectSceneObjects.contains(name); }
    SceneObject* GetMainRoleObjectFromPool(const std::string& name);
    /// False when the slot holds another object.
    bool AddMainRoleSceneObjectToPool(const std::string& key, SceneObject& object);
    void ClearMainRoleSceneObjectsPool();

    /// Ignores null.
    void PushSceneObjectToDestroy(SceneObject* object);
    void DestroyOneQueued();
    void DestroyAllQueued();

private:
    ObjectCachePool mFxObjectPool;
    std::unordered_map<std::string, Handle<SceneObject>> mMainRoleEffectSceneObjects;
    std::unordered_set<Handle<SceneObject>> mObjectToDestroy;
    Handle<Transform> mFxPoolTransform;
    Handle<Transform> mMainRoleEffecTransform;
};

}  // namespace vyr
