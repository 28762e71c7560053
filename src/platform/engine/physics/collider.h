#pragma once

#include <memory>
#include <optional>

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Collider;
class RigidBody;
struct ColliderShape;

struct RaycastHit {
    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

/// A volume or surface that rays hit, bodies rest on and triggers sense. It costs next to nothing to move, resize or
/// toggle: its place in the world is worked out only when a query or a step asks for it.
///
/// Triggers. Two colliders touch when they overlap, one is a trigger, and one belongs to a `RigidBody` or is a
/// `CharacterController`. At each fixed step, the objects of both get the messages "OnTriggerEnter" (once),
/// "OnTriggerStay" (at each later step) and "OnTriggerExit", with the other `Collider*` as the argument:
///
///     type.Message("OnTriggerEnter", &Plate::OnTriggerEnter);  // void OnTriggerEnter(Collider* other)
///
/// A collider that is switched off leaves; one that is destroyed goes without a message.
/// Described field: "isTrigger".
class Collider : public Component {
    VYR_CLASS(Collider, Component);

public:
    /// A trigger stops nothing but rays.
    bool IsTrigger() const { return mIsTrigger; }
    void SetTrigger(bool is_trigger) { mIsTrigger = is_trigger; }
    /// The body on this object or on its nearest ancestor that has one; null when there is none.
    RigidBody* AttachedBody() const;

    const Bounds& WorldBounds() const;
    Vector3 ClosestPointOnBounds(Vector3 point) const;
    /// Against this collider alone, whatever its layer. One that is not running is never hit.
    std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance) const;

    /// For the physics module: the solver's form of the collider, up to date. Null when it has no extent.
    ColliderShape* Shape() const;
    /// Whether a component of its object takes any of the trigger messages.
    bool HasTriggerListener() const;

protected:
    Collider();
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// To be called whenever the results of the functions below change.
    void ShapeChanged() const;

    /// Called before anything cached is used, for shapes that depend on something that cannot tell them of changes.
    virtual void CheckSource() const {}
    virtual Bounds LocalBounds() const = 0;
    /// Null when there is nothing to collide with.
    virtual std::unique_ptr<ColliderShape> BuildShape(Vector3 scale) const = 0;
    /// `ray` has a direction of length 1. Fills the hit's distance and normal. Unless overridden, it asks the shape.
    virtual bool Intersect(const Ray& ray, float max_distance, RaycastHit& hit) const;

private:
    friend class Physics;
    friend class PhysicsScene;

    std::optional<RaycastHit> CastUnitRay(const Ray& ray, float max_distance) const;

    bool mIsTrigger = false;
    mutable bool mBoundsValid = false;
    mutable uint32_t mBoundsVersion = 0;
    mutable Bounds mWorldBounds;
    mutable std::unique_ptr<ColliderShape> mShape;
    int mSlot = -1;

    // The answer of `HasTriggerListener`, and the list of components that it holds for.
    mutable bool mHasListener = false;
    mutable size_t mComponentCount = 0;
    mutable ObjectId mNewestComponent = 0;
};

}  // namespace vyr
