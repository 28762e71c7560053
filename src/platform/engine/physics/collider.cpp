/*
 * Keeps two lazy caches for a collider, its world bounds and its solver shape, and answers ray
 * queries from them. A subclass supplies LocalBounds() and BuildShape() and may replace
 * Intersect(). A ray passes from Raycast(), which normalizes it, through CastUnitRay(), which
 * tries the bounds first, to Intersect() for the exact test. The caches notice a changed transform
 * themselves, but a changed dimension only through ShapeChanged(). PhysicsScene knows the collider
 * from OnEnable() to OnDisable().
 */
#include "platform/engine/physics/collider.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/engine/object/describe.h"
#include "platform/engine/physics/bullet.h"
#include "platform/engine/physics/physics_scene.h"
#include "platform/engine/physics/ray_clip.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(Collider) {
    type.Field("isTrigger", &Collider::mIsTrigger);
}

Collider::Collider() = default;
Collider::~Collider() = default;

RigidBody* Collider::AttachedBody() const {
    return GetSceneObject().GetComponentInParents<RigidBody>();
}

const Bounds& Collider::WorldBounds() const {
    CheckSource();
    const Transform& transform = GetTransform();
    // Comparing versions spares the matrix work while the object stands still.
    if (!mBoundsValid || mBoundsVersion != transform.Version()) {
        mWorldBounds = LocalBounds().Transformed(transform.LocalToWorld());
        mBoundsVersion = transform.Version();
        mBoundsValid = true;
    }
    return mWorldBounds;
}

Vector3 Collider::ClosestPointOnBounds(Vector3 point) const {
    const Bounds& bounds = WorldBounds();
    return glm::clamp(point, bounds.Min(), bounds.Max());
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float max_distance) const {
    const Vector3 direction = Normalized(ray.direction);
    // A direction without length cannot be normalized and hits nothing.
    if (!IsRunning() || direction == Vector3()) return std::nullopt;
    return CastUnitRay({ray.origin, direction}, max_distance);
}

std::optional<RaycastHit> Collider::CastUnitRay(const Ray& ray, float max_distance) const {
    if (!ClipRay(ray, max_distance, Padded(WorldBounds()))) return std::nullopt;
    RaycastHit hit;
    // Written as a negation so that a distance that is not a number is refused too.
    if (!Intersect(ray, max_distance, hit) || !(hit.distance <= max_distance)) return std::nullopt;
    hit.collider = const_cast<Collider*>(this);
    hit.point = ray.At(hit.distance);
    return hit;
}

bool Collider::Intersect(const Ray& ray, float max_distance, RaycastHit& hit) const {
    ColliderShape* const shape = Shape();
    const auto span = ClipRay(ray, max_distance, Padded(WorldBounds(), 4 * kShapeMargin));
    if (!shape || !span) return false;

    // The solver works in fractions of a segment, so a short one is more exact.
    const float start = std::max(span->enter, 0.0f);
    const btTransform from = ToBullet(ray.At(start), {}), to = ToBullet(ray.At(span->leave), {});
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::rayTestSingle(from, to, &shape->placed, shape->solid.get(), shape->placed.getWorldTransform(),
                                    result);
    // The fraction runs from `start` to `leave`: with 2 and 6, a fraction of 0.25 is a distance of
    // 3.
    hit.distance = Lerp(start, span->leave, result.m_closestHitFraction);
    // A distance of 0 means that the ray began at or in the shape, which does not count as a hit.
    if (!result.hasHit() || hit.distance == 0) return false;
    hit.normal = FromBullet(result.m_hitNormalWorld);
    return true;
}

ColliderShape* Collider::Shape() const {
    // The solver is never shown numbers that it could spread to other bodies.
    const Bounds& bounds = WorldBounds();
    if (!std::isfinite(Length(bounds.center) + Length(bounds.extents))) return nullptr;
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.WorldScale();
    // The scale of a turning object wavers in its last digits.
    if (!mShape || !(Distance(scale, mShape->scale) <= 1e-4f * Length(scale))) {
        // An axis scaled to 0 leaves no volume to build, so callers must expect null.
        mShape = scale.x * scale.y * scale.z != 0 ? BuildShape(scale) : nullptr;
        if (!mShape) return nullptr;
        mShape->scale = scale;
        mShape->placed.setCollisionShape(mShape->solid.get());
    }
    // Placed anew on each call, because moving or turning the object does not rebuild the shape. A
    // caller that keeps the pointer does not see later movement until Shape() runs again.
    mShape->placed.setWorldTransform(ToBullet(transform.TransformPoint(mShape->center), transform.Rotation()));
    return mShape.get();
}

bool Collider::HasTriggerListener() const {
    // Components are only ever appended or removed, so these two numbers change with the list.
    const std::vector<Component*>& components = GetSceneObject().Components();
    // The list holds at least this collider, so back() is valid. The id catches one component
    // removed and another added, which leaves the count as it was.
    if (components.size() != mComponentCount || components.back()->Id() != mNewestComponent) {
        mComponentCount = components.size();
        mNewestComponent = components.back()->Id();
        mHasListener = std::ranges::any_of(components, [](const Component* component) {
            const ClassInfo& type = component->Class();
            return type.FindMessage(kTriggerEnter) || type.FindMessage(kTriggerStay) || type.FindMessage(kTriggerExit);
        });
    }
    return mHasListener;
}

void Collider::OnEnable() {
    PhysicsScene::Add(*this);
}

void Collider::OnDisable() {
    PhysicsScene::Remove(*this);
}

void Collider::OnDestroy() {
    ShapeChanged();
}

// Only drops the caches; the next query rebuilds them. Pointers from Shape() end here, while a
// simulation that shares the solid keeps it alive.
void Collider::ShapeChanged() const {
    mBoundsValid = false;
    mShape.reset();
}

}  // namespace vyr
