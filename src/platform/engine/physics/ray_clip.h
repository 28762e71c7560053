#pragma once

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/base/math.h"

namespace vyr {

/// The stretch of a ray's line that lies in a box, in multiples of the ray's direction.
struct RaySpan {
    float enter = -std::numeric_limits<float>::infinity();  ///< Below 0 when the ray starts inside.
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = 0;
};

/// Nothing when the ray does not reach the box within `max_distance`. The box may be flat.
inline std::optional<RaySpan> ClipRay(const Ray& ray, float max_distance, const Bounds& box) {
    RaySpan span;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = box.center[axis] - ray.origin[axis], direction = ray.direction[axis];
        if (direction == 0) {
            if (!(std::abs(offset) <= box.extents[axis])) return std::nullopt;
            continue;
        }
        const float reach = std::copysign(box.extents[axis], direction);
        const float enter = (offset - reach) / direction;
        if (!(enter <= span.enter)) span.enter = enter, span.enterAxis = axis;
        span.leave = std::min((offset + reach) / direction, span.leave);
        if (!(span.enter <= span.leave && span.enter <= max_distance && span.leave >= 0)) return std::nullopt;
    }
    return span;
}

/// A box with room for rounding, for tests that must not miss what it holds.
inline Bounds Padded(const Bounds& box, float padding = 1e-3f) {
    return {box.center, box.extents * 1.001f + padding};
}

/// Distances along the result are the same as along `ray`.
inline Ray Transformed(const Ray& ray, const Matrix4x4& matrix) {
    return {TransformPoint(matrix, ray.origin), TransformVector(matrix, ray.direction)};
}

/// Takes a surface's normal out of the space that `world_to_local` leads into.
inline Vector3 NormalToWorld(const Matrix4x4& world_to_local, Vector3 normal) {
    const Vector3 world = Vector4(normal, 0) * world_to_local;
    return world / Length(world);
}

}  // namespace vyr
