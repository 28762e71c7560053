/*
 * Makes, places and hides the shadow object of one model. Open creates the object if there is none
 * and hangs it on the owner, Follow then moves it in world space, Close only deactivates it, and
 * Reset destroys it. The flag records what was asked for and the handle what exists, so a failed
 * creation is tried again at the next Open.
 */
#include "actors/model/circle_shadow.h"

#include "actors/model/model_hooks.h"
#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/object_spawn.h"
#include "assets/loading/sync_res_loader.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// Keeps it clear of the ground.
constexpr float kLift = 0.1f;

/// Null when the content is missing.
SceneObject* MakeShadow() {
    const std::string& path = ObjectSpawn::GetCircleShadowResPath();
    CharacterSpawnManager& caches = CharacterSpawnManager::Instance();
    // The template cache is asked first. On a miss the loaded object is instantiated once as the
    // template, and the shadow is a clone of it, so later shadows need no load.
    if (SceneObject* shadow = caches.CloneItemObjectFromTemplate(path)) return shadow;
    if (const Ref<ObjectTemplate> stored = SyncResLoader::LoadSceneObjectFromBundle(path)) {
        caches.AddItemObjectTemplate(path, stored->Instantiate());
    }
    return caches.CloneItemObjectFromTemplate(path);
}

}  // namespace

void CircleShadow::Open(Transform& owner) {
    mIsOpenCircleShadow = true;
    if (!mCircleShadowObject) mCircleShadowObject = MakeShadow();
    if (!mCircleShadowObject) return;
    mCircleShadowObject->SetActive(true);
    mCircleShadowObject->GetTransform().SetParent(&owner);
    mCircleShadowObject->GetTransform().SetLocalPosition({0, kLift, 0});
}

void CircleShadow::Close() {
    mIsOpenCircleShadow = false;
    if (mCircleShadowObject) mCircleShadowObject->SetActive(false);
}

void CircleShadow::Follow(Vector3 position) {
    if (!mIsOpenCircleShadow || !mCircleShadowObject) return;
    const auto& ground_height = ModelHooks::Get().ground_height;
    const float ground = ground_height ? ground_height(position.z, position.x) : ModelHooks::kNoGround;
    // With no hook set, `ground` equals kNoGround and the given height stays. Otherwise a ground
    // at 2.0 puts the shadow at 2.1.
    if (std::abs(ground - ModelHooks::kNoGround) >= 0.0001f) position.y = ground + kLift;
    mCircleShadowObject->GetTransform().SetPosition(position);
}

void CircleShadow::Reset() {
    mIsOpenCircleShadow = false;
    // At once: the object that it hangs on may be measured for its next model within the frame.
    DestroyNow(std::exchange(mCircleShadowObject, nullptr));
}

}  // namespace vyr
