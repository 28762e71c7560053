/*
 * Evaluates a camera path: position and direction come from a curve over the control points, while
 * rotation, tilt, field of view and speed are blended between points placed along it. Places are
 * given as percentages from 0 to 1. Derived data is brought up to date lazily by the const
 * getters: `EditPoints` marks it stale, and the next `Points` or `Curve` rebuilds it.
 */
#include "platform/packages/camera_path/camera_path.h"

#include <algorithm>

#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/object/describe.h"

namespace vyr {
namespace {

// Refers into the vector of points, so it must not outlive a change to that vector.
template <class Point>
struct Between {
    const Point& from;
    const Point& to;
    float t;
};

/// The points on either side of `percentage`, of which there must be one at least. On a loop, the last leads to the
/// first; otherwise both hold to the ends of the path.
template <class Point>
Between<Point> Around(const std::vector<Point>& points, float percentage, bool loop) {
    // Needs points sorted by percentage, as `Place` leaves them. Finds the first one strictly
    // beyond.
    const auto next = std::ranges::upper_bound(points, percentage, {}, &Point::percentage);
    const bool is_before = next == points.begin(), is_after = next == points.end();
    const Point& from = !is_before ? next[-1] : loop ? points.back() : points.front();
    const Point& to = !is_after ? *next : loop ? points.front() : points.back();
    // The shift by 1 carries the gap across the seam of a loop. With points at 0.2 and 0.8, 0.9
    // lies a quarter of the way from 0.8 to 1.2, and 0.1 three quarters from -0.2 to 0.2. It also
    // keeps the range from being zero when both ends are the same point.
    const float t = InverseLerp(from.percentage - (is_before ? 1 : 0), to.percentage + (is_after ? 1 : 0), percentage);
    return {from, to, Hermite(0.0f, 0.0f, 1.0f, 0.0f, t)};
}

}  // namespace

VYR_DESCRIBE(CameraPath) {
    type.Property("interpolation", &CameraPath::Interpolation, &CameraPath::SetInterpolation)
        .Property("loop", &CameraPath::Loop, &CameraPath::SetLoop)
        .Field("nextPath", &CameraPath::mNextPath)
        .Property("points", &CameraPath::Points, &CameraPath::SetPoints);
}

const PathPoints& CameraPath::Points() const {
    // The placed points store world positions, so a moved transform outdates them even when the
    // path itself is unchanged.
    if (mStale || mTransformVersion != GetTransform().Version()) Recompute();
    return mPoints;
}

PathPoints& CameraPath::EditPoints() {
    // Marked before the caller writes. A reference kept across a later read is dangerous to reuse,
    // as that read clears the mark and further edits would go unnoticed.
    mStale = true;
    return mPoints;
}

const PathCurve& CameraPath::Curve() const {
    // The curve is in local space, so the transform's version does not matter here.
    if (mStale) Recompute();
    return mCurve;
}

Vector3 CameraPath::PositionAt(float percentage) const {
    return GetTransform().TransformPoint(Curve().Position(percentage));
}

Vector3 CameraPath::DirectionAt(float percentage) const {
    // Normalized after the transform, whose scale may change the length.
    return Normalized(TransformVector(GetTransform().LocalToWorld(), Curve().Direction(percentage)));
}

std::optional<Quaternion> CameraPath::OrientationAt(float percentage) const {
    // `Points` also refreshes `mPoints`, which the next line reads directly.
    if (Points().orientations.empty()) return std::nullopt;
    const auto [from, to, t] = Around(mPoints.orientations, percentage, mLoop);
    return Slerp(Normalized(from.rotation), Normalized(to.rotation), t);
}

std::optional<float> CameraPath::TiltAt(float percentage) const {
    return ValueAt(Points().tilts, percentage);
}

std::optional<float> CameraPath::FieldOfViewAt(float percentage) const {
    return ValueAt(Points().fieldsOfView, percentage);
}

std::optional<float> CameraPath::SpeedAt(float percentage) const {
    return ValueAt(Points().speeds, percentage);
}

std::optional<float> CameraPath::ValueAt(const std::vector<PathValuePoint>& points, float percentage) const {
    // `Around` needs at least one point.
    if (points.empty()) return std::nullopt;
    const auto [from, to, t] = Around(points, percentage, mLoop);
    return Lerp(from.value, to.value, t);
}

void CameraPath::Recompute() const {
    // The mark must be cleared first: `Place` gets back here through `PositionAt` and `Curve`, and
    // would recurse without end. When only the transform has changed, the curve is kept.
    if (std::exchange(mStale, false)) mCurve = PathCurve(mPoints.controls, mInterpolation, mLoop);
    mTransformVersion = GetTransform().Version();
    for (int index = 0; PathControlPoint & control : mPoints.controls) {
        control.index = index++;
        // With 3 segments, the control point of index 1 gets 1/3. The minimum of 1 avoids dividing
        // by zero on a curve without segments.
        control.percentage = static_cast<float>(control.index) / static_cast<float>(std::max(mCurve.SegmentCount(), 1));
        control.normalisedPercentage = mCurve.ToNormalised(control.percentage);
    }
    // Placing comes after the loop above, since `PercentageOf` reads the percentages of the
    // control points.
    Place(mPoints.orientations);
    Place(mPoints.tilts);
    Place(mPoints.events);
    Place(mPoints.fieldsOfView);
    Place(mPoints.speeds);
}

template <class Point>
void CameraPath::Place(std::vector<Point>& points) const {
    for (PathPoint& point : points) {
        point.percentage = Clamp01(PercentageOf(point));
        point.animationPercentage = mCurve.ToNormalised(point.percentage);
        point.worldPosition = PositionAt(point.percentage);
    }
    // A stable sort keeps points at equal percentages in their order, and the indices are then
    // renumbered to match.
    std::ranges::stable_sort(points, {}, &Point::percentage);
    for (int index = 0; PathPoint & point : points) point.index = index++;
}

float CameraPath::PercentageOf(const PathPoint& point) const {
    const std::vector<PathControlPoint>& controls = mPoints.controls;
    const auto exists = [&](int index) { return index >= 0 && index < std::ssize(controls); };
    if (point.positionMode == PathPointMode::FixedToPoint && exists(point.point))
        return controls[point.point].percentage;
    // A free point whose neighbours do not both exist keeps the percentage it had, as do points of
    // the remaining kinds.
    if (point.positionMode != PathPointMode::Free || !exists(point.pointA) || !exists(point.pointB))
        return point.percentage;
    // The first control point also ends a loop, where it counts as 1 instead of its own 0. From a
    // control at 0.75, a `curvePercentage` of 0.5 gives 0.875, not 0.375.
    const bool closes_loop = mLoop && point.pointB == 0 && point.pointA > 0;
    return Lerp(controls[point.pointA].percentage, closes_loop ? 1 : controls[point.pointB].percentage,
                point.curvePercentage);
}

}  // namespace vyr
