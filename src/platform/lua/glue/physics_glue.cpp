/*
 * Exposes ray and line queries, rigid bodies, colliders and the character controller to Lua.
 * Queries take optional limits, which are filled in here before the engine is called. Queries for
 * a single hit pass through Answer, which puts a flag in front of the hit; queries for several
 * hits return the engine's result as it is. Forms that take a Ray are unpacked and sent through
 * the same helpers as those with a separate origin and direction.
 */
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/character_controller.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/scene/transform.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"

namespace vyr {
namespace {

using Reach = std::optional<float>;
using Mask = std::optional<LayerMask>;

/// Whether there is a hit, and then the hit.
std::pair<bool, std::optional<RaycastHit>> Answer(const std::optional<RaycastHit>& hit) {
    // A miss gives false and an empty optional. The second part is filled exactly when the first
    // is true, so a script can test the flag alone.
    return {hit.has_value(), hit};
}

auto Raycast(Vector3 origin, Vector3 direction, Reach reach, Mask layers) {
    // An omitted reach means unbounded and an omitted mask means `Layers::kAll`. With a reach of
    // 10 and no mask, the ray is limited to 10 and tested against that full mask.
    return Answer(
        Physics::Raycast({origin, direction}, reach.value_or(Physics::kUnbounded), layers.value_or(Layers::kAll)));
}

auto RaycastAll(Vector3 origin, Vector3 direction, Reach reach, Mask layers) {
    // The defaults must match those of Raycast, so that the two queries cover the same range when
    // given the same arguments. There is no leading flag: the collection of hits itself shows
    // whether something was found.
    return Physics::RaycastAll({origin, direction}, reach.value_or(Physics::kUnbounded), layers.value_or(Layers::kAll));
}

}  // namespace

void PhysicsWrap(lua::State& lua) {
    // Argument count alone cannot tell the two forms of Raycast apart, since `(origin, direction,
    // reach)` and `(ray, reach, layers)` both have three; the type of the first argument, Vector3
    // or Ray, does. The same holds for RaycastAll.
    lua.Library("Physics")
        .Function("Raycast(origin, direction, reach, layers)", &Raycast)
        .Function("Raycast(ray, reach, layers)",
                  [](Ray ray, Reach reach, Mask layers) { return Raycast(ray.origin, ray.direction, reach, layers); })
        .Function("RaycastAll(origin, direction, reach, layers)", &RaycastAll)
        .Function(
            "RaycastAll(ray, reach, layers)",
            [](Ray ray, Reach reach, Mask layers) { return RaycastAll(ray.origin, ray.direction, reach, layers); })
        .Function("Linecast(from, to, layers)",
                  [](Vector3 from, Vector3 to, Mask layers) {
                      // The end points already bound the query, so there is no reach to default,
                      // just the layers. The result has the same shape as that of Raycast.
                      return Answer(Physics::Linecast(from, to, layers.value_or(Layers::kAll)));
                  })
        .Function("LinecastAll(from, to, layers)",
                  [](Vector3 from, Vector3 to, Mask layers) {
                      // Returns the hits without a flag, as RaycastAll does.
                      return Physics::LinecastAll(from, to, layers.value_or(Layers::kAll));
                  })
        .StaticProperty("gravity", &Physics::Gravity, &Physics::SetGravity);

    // The fields are read-only, as a hit is a result and not a handle for changing the scene.
    // `transform` is not stored in the hit but derived from the collider; the check keeps a hit
    // without a collider from being dereferenced and gives null instead.
    lua.Class<RaycastHit>("RaycastHit")
        .ReadOnlyField("collider", &RaycastHit::collider)
        .ReadOnlyField("point", &RaycastHit::point)
        .ReadOnlyField("normal", &RaycastHit::normal)
        .ReadOnlyField("distance", &RaycastHit::distance)
        .Property("transform",
                  [](const RaycastHit& hit) { return hit.collider ? &hit.collider->GetTransform() : nullptr; });
}

void RigidBodyWrap(lua::State& lua) {
    lua.Class<RigidBody>("RigidBody")
        .Method("AddForce(force, mode)",
                [](RigidBody& body, Vector3 force, std::optional<ForceMode> mode) {
                    // Without a mode the vector is applied as `ForceMode::Force`; for the other
                    // kinds a script passes a constant from the ForceMode library.
                    body.AddForce(force, mode.value_or(ForceMode::Force));
                })
        .Property("isKinematic", &RigidBody::IsKinematic, &RigidBody::SetKinematic)
        .Property("useGravity", &RigidBody::UseGravity, &RigidBody::SetUseGravity)
        .Property("detectCollisions", &RigidBody::DetectCollisions, &RigidBody::SetDetectCollisions)
        .Property("constraints", &RigidBody::Constraints, &RigidBody::SetConstraints)
        .Property("mass", &RigidBody::Mass, &RigidBody::SetMass)
        .Property("drag", &RigidBody::Drag, &RigidBody::SetDrag)
        .Property("angularDrag", &RigidBody::AngularDrag, &RigidBody::SetAngularDrag)
        .Property("velocity", &RigidBody::Velocity, &RigidBody::SetVelocity)
        .Property("angularVelocity", &RigidBody::AngularVelocity, &RigidBody::SetAngularVelocity)
        .Constant("FreezePositionX", RigidBody::kFreezePositionX)
        .Constant("FreezePositionY", RigidBody::kFreezePositionY)
        .Constant("FreezePositionZ", RigidBody::kFreezePositionZ)
        .Constant("FreezeRotationX", RigidBody::kFreezeRotationX)
        .Constant("FreezeRotationY", RigidBody::kFreezeRotationY)
        .Constant("FreezeRotationZ", RigidBody::kFreezeRotationZ)
        .Constant("FreezeRotation", RigidBody::kFreezeRotation);

    // The values for the optional `mode` of AddForce.
    lua.Library("ForceMode")
        .Constant("Force", ForceMode::Force)
        .Constant("Impulse", ForceMode::Impulse)
        .Constant("VelocityChange", ForceMode::VelocityChange)
        .Constant("Acceleration", ForceMode::Acceleration);
}

void ColliderWrap(lua::State& lua) {
    // The Freeze constants of RigidBody are found on the class itself, but a collider has no
    // constants of its own. `attachedBody` and `bounds` are read-only here.
    lua.Class<Collider>("Collider")
        .Method("ClosestPointOnBounds(point)", &Collider::ClosestPointOnBounds)
        .Method("Raycast(ray, reach)",
                [](const Collider& collider, Ray ray, Reach reach) {
                    // Tests this one collider, which is why there is no layer mask. Reach has the
                    // same default and the answer the same shape as in `Physics.Raycast`, so
                    // scripts can treat both results alike.
                    return Answer(collider.Raycast(ray, reach.value_or(Physics::kUnbounded)));
                })
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger)
        .Property("attachedBody", &Collider::AttachedBody)
        .Property("bounds", &Collider::WorldBounds);

    // Shares the glue list position of Collider. `velocity` has no setter, unlike that of
    // RigidBody: a script moves the controller by passing a motion to Move.
    lua.Class<CharacterController>("CharacterController")
        .Method("Move(motion)", &CharacterController::Move)
        .Property("isGrounded", &CharacterController::IsGrounded)
        .Property("velocity", &CharacterController::Velocity)
        .Property("center", &CharacterController::Center, &CharacterController::SetCenter)
        .Property("radius", &CharacterController::Radius, &CharacterController::SetRadius)
        .Property("height", &CharacterController::Height, &CharacterController::SetHeight)
        .Property("slopeLimit", &CharacterController::SlopeLimit, &CharacterController::SetSlopeLimit);
}

void BoxColliderWrap(lua::State& lua) {
    // Both properties are writable, in contrast to `bounds` of Collider, which scripts can just
    // read.
    lua.Class<BoxCollider>("BoxCollider")
        .Property("center", &BoxCollider::Center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

}  // namespace vyr
