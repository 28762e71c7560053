#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btSimpleBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "platform/base/immortal.h"
#include "platform/engine/object/value.h"
#include "platform/engine/physics/bullet.h"
#include "platform/engine/physics/character_controller.h"
#include "platform/engine/physics/physics_scene.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// A collider that has a listener, and one that it touches.
using Touch = std::pair<Handle<Collider>, Handle<Collider>>;

/// Tests two shapes at a time; nothing is ever added to its world.
class OverlapTester {
public:
    bool Overlap(ColliderShape& a, ColliderShape& b) {
        if (a.solid->isConcave() && b.solid->isConcave()) return false;
        Result result;
        mWorld.contactPairTest(&a.placed, &b.placed, result);
        return result.overlap;
    }

private:
    struct Result : btCollisionWorld::ContactResultCallback {
        bool overlap = false;

        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            overlap |= point.getDistance() <= 0;
            return 0;
        }
    };

    btDefaultCollisionConfiguration mConfiguration;
    btCollisionDispatcher mDispatcher{&mConfiguration};
    btSimpleBroadphase mBroadphase{1};
    btCollisionWorld mWorld{&mDispatcher, &mBroadphase, &mConfiguration};
};

/// What moves the collider: its body, or itself if it is a character controller. Null for scenery.
const Component* Mover(Collider& collider) {
    if (Cast<CharacterController>(&collider)) return &collider;
    return collider.AttachedBody();
}

bool Touches(Collider& a, Collider& b) {
    if (&a.GetSceneObject() == &b.GetSceneObject() || Mover(a) == Mover(b)) return false;
    ColliderShape* const first = a.Shape();
    ColliderShape* const second = b.Shape();
    return first && second && Immortal<OverlapTester>().Overlap(*first, *second);
}

/// Sorted. Only colliders with a listener look around, so a scene without any costs one glance at each.
std::vector<Touch> FindTouches() {
    const std::vector<Collider*>& colliders = PhysicsScene::Colliders();
    std::vector<Bounds> bounds;
    std::vector<Touch> touches;
    for (Collider* listener : colliders) {
        if (!listener->HasTriggerListener()) continue;
        if (bounds.empty()) {
            bounds.reserve(colliders.size());
            for (const Collider* collider : colliders) bounds.push_back(collider->WorldBounds());
        }
        const Bounds own = listener->WorldBounds();
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider* const other = colliders[i];
            if (Overlap(own, bounds[i]) && (listener->IsTrigger() || other->IsTrigger()) &&
                Touches(*listener, *other)) {
                touches.emplace_back(listener, other);
            }
        }
    }
    std::ranges::sort(touches);
    return touches;
}

void Send(std::string_view message, const Touch& touch) {
    if (touch.first && touch.second) touch.first->GetSceneObject().SendMessage(message, touch.second.Get());
}

}  // namespace

void StepTriggers() {
    // The messages go out from copies, since their handlers may change anything.
    const std::vector<Touch> now = FindTouches();
    const std::vector<Touch> before = std::exchange(Immortal<std::vector<Touch>>(), now);
    for (const Touch& touch : before) {
        if (!std::ranges::binary_search(now, touch)) Send(kTriggerExit, touch);
    }
    for (const Touch& touch : now)
        Send(std::ranges::binary_search(before, touch) ? kTriggerStay : kTriggerEnter, touch);
}

}  // namespace vyr
