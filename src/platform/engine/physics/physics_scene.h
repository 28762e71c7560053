#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/physics/collider.h"

namespace vyr {

/// The running colliders and bodies, in no order. It joins the fixed steps once there is one of either.
///
/// Transforms do not report their moves, so every search has to look at every collider once; a flat list is the
/// cheapest way to do that, and costs nothing to keep.
class PhysicsScene {
public:
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    static const std::vector<Collider*>& Colliders();
    /// The colliders that stop things and whose bounds meet `region`.
    static std::vector<Collider*> SolidsIn(const Bounds& region);

    static void Add(RigidBody& body);
    static void Remove(RigidBody& body);
    static const std::vector<RigidBody*>& Bodies();

private:
    template <class T>
    static void Enlist(T& member);
    template <class T>
    static void Delist(T& member);
};

inline bool Overlap(const Bounds& a, const Bounds& b) {
    const Vector3 gap = a.center - b.center, reach = a.extents + b.extents;
    return std::abs(gap.x) <= reach.x && std::abs(gap.y) <= reach.y && std::abs(gap.z) <= reach.z;
}

inline constexpr std::string_view kTriggerEnter = "OnTriggerEnter";
inline constexpr std::string_view kTriggerStay = "OnTriggerStay";
inline constexpr std::string_view kTriggerExit = "OnTriggerExit";

// The two halves of a fixed step.

/// Moves the bodies that are not kinematic.
void StepBodies(float delta_time);
/// Finds what touches, and sends the trigger messages.
void StepTriggers();

}  // namespace vyr
