/*
 * Passes the frame update and requests to clear on to the character and effect caches through
 * AssetHooks, from a component that is created on first use.
 */
#include "assets/pools/pool_manager.h"

#include "assets/asset_hooks.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(PoolManager) {}

PoolManager& PoolManager::instance() {
    if (!mInst) mInst = SceneObject::CreateKept("PoolManager")->AddComponent<PoolManager>();
    return *mInst;
}

void PoolManager::ClearAllCache(bool clearHighWeightResource) {
    AssetHooks::Get().clear_character_cache();
    AssetHooks::Get().clear_effect_cache(clearHighWeightResource);
}

void PoolManager::Destroy() {
    // With the handle cleared, the next call of instance creates a new component.
    mInst = nullptr;
    ClearAllCache(true);
}

void PoolManager::OnUpdate() {
    AssetHooks::Get().update_character_pool();
    AssetHooks::Get().update_effect_pool();
}

}  // namespace vyr
