/*
 * Holds a body's settings and velocities, and keeps it listed in PhysicsScene while it is enabled,
 * which is how the fixed step can find it. AddForce turns its input into a velocity change and
 * hands it to SetVelocity, which ignores kinematic bodies and non-finite values.
 */
#include "platform/engine/physics/rigid_body.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/physics_scene.h"

namespace vyr {

VYR_DESCRIBE(RigidBody) {
    type.Property("isKinematic", &RigidBody::IsKinematic, &RigidBody::SetKinematic)
        .Field("useGravity", &RigidBody::mUseGravity)
        .Field("detectCollisions", &RigidBody::mDetectCollisions)
        .Field("constraints", &RigidBody::mConstraints)
        .Property("mass", &RigidBody::Mass, &RigidBody::SetMass)
        .Field("drag", &RigidBody::mDrag)
        .Field("angularDrag", &RigidBody::mAngularDrag);
}

void RigidBody::SetKinematic(bool kinematic) {
    mKinematic = kinematic;
    // Written directly, since the setters refuse changes once the body is kinematic.
    if (kinematic) mVelocity = mAngularVelocity = {};
}

void RigidBody::SetMass(float mass) {
    // The lower limit keeps the mass above zero, as AddForce divides by it.
    mMass = Clamp(mass, 1e-6f, 1e9f);
}

void RigidBody::SetVelocity(Vector3 velocity) {
    if (!mKinematic && std::isfinite(Length(velocity))) mVelocity = velocity;
}

void RigidBody::SetAngularVelocity(Vector3 velocity) {
    if (!mKinematic && std::isfinite(Length(velocity))) mAngularVelocity = velocity;
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    // With mass 2, a step of 0.02 and an input of 10, Force adds 0.1 to the velocity, Impulse 5,
    // Acceleration 0.2 and VelocityChange 10.
    if (mode == ForceMode::Force || mode == ForceMode::Impulse) force /= mMass;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) force *= Time::FixedStep();
    SetVelocity(mVelocity + force);
}

void RigidBody::OnEnable() {
    PhysicsScene::Add(*this);
}

void RigidBody::OnDisable() {
    PhysicsScene::Remove(*this);
}

}  // namespace vyr
