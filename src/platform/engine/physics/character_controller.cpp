#include "platform/engine/physics/character_controller.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/bullet.h"
#include "platform/engine/physics/physics_scene.h"
#include "platform/engine/physics/ray_clip.h"
#include "platform/engine/scene/transform.h"

namespace vyr {
namespace {

/// The gap that is kept to every surface, so that the next sweep starts free of it.
constexpr float kSkin = 0.01f;
/// Enough for a corner of two walls and the ground.
constexpr int kMaxSlides = 4;

/// The first surface that a moving shape runs into. Those that it moves along or away from do not count.
struct Obstacle : btCollisionWorld::ConvexResultCallback {
    Vector3 direction;
    Vector3 normal;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool /*normal_in_world*/) override {
        const Vector3 found = FromBullet(result.m_hitNormalLocal);
        if (Dot(found, direction) < -1e-3f) {
            normal = found;
            m_closestHitFraction = result.m_hitFraction;
        }
        return m_closestHitFraction;
    }
};

Obstacle Sweep(const btConvexShape& shape, const btTransform& from, Vector3 motion,
               const std::vector<Collider*>& solids) {
    const btTransform to(from.getBasis(), from.getOrigin() + ToBullet(motion));
    Obstacle obstacle;
    obstacle.direction = Normalized(motion);
    for (const Collider* solid : solids) {
        if (ColliderShape* const other = solid->Shape()) {
            btCollisionWorld::objectQuerySingle(&shape, from, to, &other->placed, other->solid.get(),
                                                other->placed.getWorldTransform(), obstacle, 0);
        }
    }
    return obstacle;
}

}  // namespace

VYR_DESCRIBE(CharacterController) {
    type.Property("center", &CharacterController::Center, &CharacterController::SetCenter)
        .Property("radius", &CharacterController::Radius, &CharacterController::SetRadius)
        .Property("height", &CharacterController::Height, &CharacterController::SetHeight)
        .Field("slopeLimit", &CharacterController::mSlopeLimit);
}

void CharacterController::Move(Vector3 motion) {
    const ColliderShape* const shape = IsRunning() ? Shape() : nullptr;
    if (!shape || !std::isfinite(Length(motion))) return;
    Transform& transform = GetTransform();
    std::vector<Collider*> solids = PhysicsScene::SolidsIn(Padded(WorldBounds(), Length(motion) + 2 * kSkin));
    std::erase_if(solids, [&](const Collider* solid) { return solid->GetTransform().IsChildOf(transform); });

    const float least_ground_y = std::cos(mSlopeLimit * kDegToRad);
    btTransform pose = shape->placed.getWorldTransform();
    Vector3 moved;
    mGrounded = false;
    for (int slide = 0; slide < kMaxSlides && Normalized(motion) != Vector3(); ++slide) {
        // Looks a little further than it goes, so that standing on the ground counts as meeting it.
        const Vector3 direction = Normalized(motion);
        const float distance = Length(motion), reach = distance + kSkin;
        const Obstacle obstacle =
            Sweep(static_cast<const btConvexShape&>(*shape->solid), pose, direction * reach, solids);
        const Vector3 step = direction * Clamp(reach * obstacle.m_closestHitFraction - kSkin, 0.0f, distance);
        pose.getOrigin() += ToBullet(step);
        moved += step;
        if (!obstacle.hasHit()) break;

        motion -= step;
        Vector3 normal = obstacle.normal;
        if (normal.y >= least_ground_y) {
            mGrounded = true;
            motion.y = std::max(motion.y, 0.0f);  // Gravity does not pull it down a slope that it can walk.
        } else if (normal.y > 0 && motion.y >= 0) {
            normal = Normalized(Vector3(normal.x, 0, normal.z));  // Nor does walking climb a wall.
        }
        motion -= normal * std::min(Dot(motion, normal), 0.0f);
    }
    transform.SetPosition(transform.Position() + moved);
    mVelocity = Time::DeltaTime() > 0 ? moved / Time::DeltaTime() : Vector3();
}

void CharacterController::SetCenter(Vector3 center) {
    mCenter = center;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    mRadius = std::max(kShapeMargin, radius);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    mHeight = std::max(0.0f, height);
    ShapeChanged();
}

Bounds CharacterController::LocalBounds() const {
    return {mCenter, {mRadius, std::max(mHeight / 2, mRadius), mRadius}};
}

std::unique_ptr<ColliderShape> CharacterController::BuildShape(Vector3 scale) const {
    // The largest capsule that fits into the scaled bounds.
    const Vector3 extents = LocalBounds().extents * scale;
    const float radius = std::min({std::abs(extents.x), std::abs(extents.y), std::abs(extents.z)});
    return std::make_unique<ColliderShape>(std::make_shared<btCapsuleShape>(radius, 2 * (std::abs(extents.y) - radius)),
                                           mCenter);
}

}  // namespace vyr
