#pragma once

#include <limits>
#include <vector>

#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/layers.h"

namespace vyr {

/// Queries against the running colliders, as they stand at the moment of the call.
///
/// Triggers are hit too. A ray does not hit a box or a convex collider that it starts in. Its direction may have any
/// length; a zero one hits nothing.
class Physics {
public:
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    /// The nearest hit.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance = kUnbounded,
                                             LayerMask layers = Layers::kAll);
    /// One hit for each collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance = kUnbounded,
                                              LayerMask layers = Layers::kAll);
    static std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to, LayerMask layers = Layers::kAll);
    static std::vector<RaycastHit> LinecastAll(Vector3 from, Vector3 to, LayerMask layers = Layers::kAll);

    /// (0, -9.81, 0) unless set.
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

private:
    /// `on_hit` returns how far the search still has to look.
    template <class F>
    static void CastRay(Ray ray, float max_distance, LayerMask layers, F on_hit);
};

}  // namespace vyr
