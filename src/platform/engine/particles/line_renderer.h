#pragma once

#include "platform/engine/particles/ribbon_renderer.h"

namespace vyr {

/// A band through given points; fewer than two draw nothing. Fields: "positions", "useWorldSpace".
class LineRenderer final : public RibbonRenderer {
    VYR_CLASS(LineRenderer, RibbonRenderer);

public:
    int PointCount() const { return static_cast<int>(mPositions.size()); }
    /// New points are zero. A negative count is 0.
    void SetPointCount(int count);
    const std::vector<Vector3>& Positions() const { return mPositions; }
    /// Throws `Error` for an index out of range.
    void SetPosition(int index, Vector3 position);

    /// Whether the points are in the world, or else in the object's space.
    bool UseWorldSpace() const { return mUseWorldSpace; }
    void SetUseWorldSpace(bool use) { mUseWorldSpace = use; }

private:
    void CollectPoints(std::vector<Point>& points) const override;

    std::vector<Vector3> mPositions;
    bool mUseWorldSpace = true;
};

}  // namespace vyr
