/*
 * Gives the collider base a box: its bounds, a solver shape with a least thickness, and a ray test
 * of its own. The ray test works in the box's local space, so it also handles flat and sheared
 * boxes.
 */
#include "platform/engine/physics/box_collider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <glm/common.hpp>

#include "platform/engine/object/describe.h"
#include "platform/engine/physics/bullet.h"
#include "platform/engine/physics/ray_clip.h"
#include "platform/engine/scene/transform.h"

namespace vyr {

VYR_DESCRIBE(BoxCollider) {
    type.Property("center", &BoxCollider::Center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

void BoxCollider::SetCenter(Vector3 center) {
    // Setting the same value again keeps the cached shape, and with it the solver's contacts.
    if (std::exchange(mCenter, center) != center) ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    if (std::exchange(mSize, size) != size) ShapeChanged();
}

Bounds BoxCollider::LocalBounds() const {
    return {mCenter, glm::abs(mSize) * 0.5f};
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(Vector3 scale) const {
    // A flat axis gets a half extent of 0.005. The margin below is half of that, so the inner box
    // keeps a positive size.
    const Vector3 extents = glm::max(glm::abs(mSize * scale) * 0.5f, kShapeMargin);
    auto box = std::make_shared<btBoxShape>(ToBullet(extents));
    box->setMargin(kShapeMargin / 2);
    return std::make_unique<ColliderShape>(std::move(box), mCenter);
}

// Exact, where the solver's shape has a least thickness and cannot be sheared.
bool BoxCollider::Intersect(const Ray& ray, float max_distance, RaycastHit& hit) const {
    Bounds box = LocalBounds();
    Matrix4x4 to_world = GetTransform().LocalToWorld();
    for (int axis = 0; axis < 3; ++axis) {
        // An unrotated scale of (2, 0, 3) has a zero Y column; Z cross X replaces it with (0, 6,
        // 0).
        if (Vector3(to_world[axis]) != Vector3()) continue;
        // Scaled flat: the same as a flat box in a space that can be inverted.
        to_world[axis] = Vector4(Cross(to_world[(axis + 1) % 3], to_world[(axis + 2) % 3]), 0);
        box.center[axis] = box.extents[axis] = 0;
    }
    const Matrix4x4 to_local = Inverse(to_world);
    const Ray local = Transformed(ray, to_local);
    const auto span = ClipRay(local, max_distance, box);
    // A negative entry means that the ray starts inside the box, which is no hit.
    if (!span || span->enter < 0) return false;

    Vector3 normal;
    // The face that was entered looks against the ray.
    normal[span->enterAxis] = local.direction[span->enterAxis] > 0 ? -1 : 1;
    hit.normal = NormalToWorld(to_local, normal);
    hit.distance = span->enter;
    return true;
}

}  // namespace vyr
