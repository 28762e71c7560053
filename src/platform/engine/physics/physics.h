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
    /// Every layer but the one that is set aside for objects that rays ignore.
    static constexpr LayerMask kDefaultLayers = ~Layers::Mask(2);

    /// The nearest hit.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance = kUnbounded,
                                             LayerMask layers = kDefaultLayers);
    /// One hit for each collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance = kUnbounded,
                                              LayerMask layers = kDefaultLayers);
    static std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to, LayerMask layers = kDefaultLayers);
    static std::vector<RaycastHit> LinecastAll(Vector3 from, Vector3 to, LayerMask layers = kDefaultLayers);

    /// (0, -9.81, 0) unless set.
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
};

}  // namespace vyr
