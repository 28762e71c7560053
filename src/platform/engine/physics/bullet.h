#pragma once

// What the sources of this folder share about the solver. No header outside it includes this one.

#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/base/math.h"

namespace vyr {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform({rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// The solver's own default is as thick as small things are.
inline constexpr float kShapeMargin = 0.005f;

struct ColliderShape {
    /// Scaled for the world. Shared, so that the simulation may let go of it a step after the collider has.
    std::shared_ptr<btCollisionShape> solid;
    /// Where the solid's origin lies in the collider's object.
    Vector3 center;

    // Kept up to date by the collider.
    Vector3 scale;
    btCollisionObject placed;
};

}  // namespace vyr
