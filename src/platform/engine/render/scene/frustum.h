#pragma once

#include <array>

#include "platform/base/math.h"

namespace vyr {

/// The space that a matrix brings into the cube from -1 to 1.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& to_cube) {
        const auto row = [&](int r) { return Vector4(to_cube[0][r], to_cube[1][r], to_cube[2][r], to_cube[3][r]); };
        for (int axis = 0; axis < 3; ++axis) {
            mPlanes[2 * axis] = row(3) + row(axis);
            mPlanes[2 * axis + 1] = row(3) - row(axis);
        }
    }

    /// May be true for a box that lies just outside a corner.
    bool Touches(const Bounds& box) const {
        for (const Vector4& plane : mPlanes) {
            if (!(Reach(plane, box) >= 0)) return false;
        }
        return true;
    }

    /// How far the box reaches beyond the plane, on the side of its normal.
    static float Reach(Vector4 plane, const Bounds& box) {
        float reach = plane.w;
        for (int axis = 0; axis < 3; ++axis) {
            reach += plane[axis] * box.center[axis] + std::abs(plane[axis] * box.extents[axis]);
        }
        return reach;
    }

private:
    std::array<Vector4, 6> mPlanes;
};

}  // namespace vyr
