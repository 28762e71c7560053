#pragma once

#include <optional>

#include "platform/packages/camera_path/path_curve.h"

namespace vyr {

/// A curve through control points, with orientations, tilts, events, fields of view and speeds set along it.
/// A `CameraPathAnimator` on the same object flies it. Described fields: "interpolation", "loop", "nextPath", "points".
class CameraPath final : public Component {
    VYR_CLASS(CameraPath, Component);

public:
    PathInterpolation Interpolation() const { return mInterpolation; }
    void SetInterpolation(PathInterpolation interpolation) { mInterpolation = interpolation, mStale = true; }
    /// Whether the curve runs on from the last control point to the first.
    bool Loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop, mStale = true; }
    /// The path whose animator takes the animated object over when this one's has finished.
    CameraPath* NextPath() const { return mNextPath; }
    void SetNextPath(CameraPath* path) { mNextPath = path; }

    /// With every list in order, and all that the path works out filled in.
    const PathPoints& Points() const;
    /// For clearing, adding to and changing the lists. Ask again after anything else of the path has been used.
    PathPoints& EditPoints();
    void SetPoints(PathPoints points) { EditPoints() = std::move(points); }

    /// In the space of the path's object.
    const PathCurve& Curve() const;

    // At a percentage, in the world.
    Vector3 PositionAt(float percentage) const;
    Vector3 DirectionAt(float percentage) const;
    // Eased from one point of the list to the next; nothing when the list is empty.
    std::optional<Quaternion> OrientationAt(float percentage) const;
    std::optional<float> TiltAt(float percentage) const;
    std::optional<float> FieldOfViewAt(float percentage) const;
    std::optional<float> SpeedAt(float percentage) const;

private:
    void Recompute() const;
    template <class Point>
    void Place(std::vector<Point>& points) const;
    float PercentageOf(const PathPoint& point) const;
    std::optional<float> ValueAt(const std::vector<PathValuePoint>& points, float percentage) const;

    PathInterpolation mInterpolation = PathInterpolation::Bezier;
    bool mLoop = false;
    Handle<CameraPath> mNextPath;

    mutable PathPoints mPoints;
    mutable PathCurve mCurve;
    mutable bool mStale = true;
    mutable uint32_t mTransformVersion = 0;
};

}  // namespace vyr
