#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

/// Makes one body of the colliders in its subtree. A kinematic body goes where its transform is put; any other is moved
/// by gravity, forces and contacts at each fixed step, and may still be placed through its transform.
/// Described fields: "isKinematic", "useGravity", "detectCollisions", "constraints", "mass", "drag", "angularDrag".
class RigidBody final : public Component {
    VYR_CLASS(RigidBody, Component);

public:
    /// The bits of `Constraints`, along and about the world's axes.
    enum Constraint {
        kFreezePositionX = 0x02,
        kFreezePositionY = 0x04,
        kFreezePositionZ = 0x08,
        kFreezeRotationX = 0x10,
        kFreezeRotationY = 0x20,
        kFreezeRotationZ = 0x40,
        kFreezeRotation = 0x70,
    };

    bool IsKinematic() const { return mKinematic; }
    /// Becoming kinematic ends all motion.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return mUseGravity; }
    void SetUseGravity(bool use) { mUseGravity = use; }
    /// Without it the body neither stops nor is stopped. Rays and triggers still find it.
    bool DetectCollisions() const { return mDetectCollisions; }
    void SetDetectCollisions(bool detect) { mDetectCollisions = detect; }
    int Constraints() const { return mConstraints; }
    void SetConstraints(int constraints) { mConstraints = constraints; }

    float Mass() const { return mMass; }
    void SetMass(float mass);
    /// The share of the speed that is lost per second.
    float Drag() const { return mDrag; }
    void SetDrag(float drag) { mDrag = drag; }
    float AngularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float drag) { mAngularDrag = drag; }

    // In world space. A kinematic body ignores the changes.
    Vector3 Velocity() const { return mVelocity; }
    void SetVelocity(Vector3 velocity);
    /// Radians per second.
    Vector3 AngularVelocity() const { return mAngularVelocity; }
    void SetAngularVelocity(Vector3 velocity);
    /// A force or an acceleration acts for one fixed step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

private:
    friend class PhysicsScene;

    void OnEnable() override;
    void OnDisable() override;

    bool mKinematic = false;
    bool mUseGravity = true;
    bool mDetectCollisions = true;
    int mConstraints = 0;
    float mMass = 1;
    float mDrag = 0;
    float mAngularDrag = 0.05f;
    Vector3 mVelocity;
    Vector3 mAngularVelocity;
    int mSlot = -1;
};

}  // namespace vyr
