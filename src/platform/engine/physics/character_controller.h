#pragma once

#include "platform/engine/physics/collider.h"

namespace vyr {

/// A capsule along its object's Y axis that is moved by hand and slides along what it meets. No force acts on it.
/// Described fields: "center", "radius", "height", "slopeLimit".
class CharacterController final : public Collider {
    VYR_CLASS(CharacterController, Collider);

public:
    /// Moves the object by as much of `motion` as the solid colliders allow.
    void Move(Vector3 motion);
    /// Whether the last move ended on ground.
    bool IsGrounded() const { return mGrounded; }
    /// The way made by the last move, divided by its frame's time.
    Vector3 Velocity() const { return mVelocity; }

    Vector3 Center() const { return mCenter; }
    void SetCenter(Vector3 center);
    float Radius() const { return mRadius; }
    void SetRadius(float radius);
    /// From tip to tip.
    float Height() const { return mHeight; }
    void SetHeight(float height);
    /// Anything steeper, in degrees, is a wall.
    float SlopeLimit() const { return mSlopeLimit; }
    void SetSlopeLimit(float degrees) { mSlopeLimit = degrees; }

private:
    Bounds LocalBounds() const override;
    std::unique_ptr<ColliderShape> BuildShape(Vector3 scale) const override;

    Vector3 mCenter;
    float mRadius = 0.5f;
    float mHeight = 2;
    float mSlopeLimit = 45;
    bool mGrounded = false;
    Vector3 mVelocity;
};

}  // namespace vyr
