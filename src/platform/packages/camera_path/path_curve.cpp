/*
 * Turns control points into cubic segments and measures the result. The constructor brings every
 * interpolation to end points and tangents, then adds up the distances between evenly spaced
 * samples. `Position` and `Direction` work from the segments, while the conversions between
 * percentage and length search that table. With fewer than two points there are no segments and
 * the length is 0, so the curve is a single place.
 */
#include "platform/packages/camera_path/path_curve.h"

#include <algorithm>

#include "platform/engine/animation/animation_curve.h"

namespace vyr {
namespace {

constexpr int kSamplesPerSegment = 64;

/// The tangent at one end of the segment `from`-`to`, where `before` and `after` are the points around that end.
Vector3 Tangent(PathInterpolation interpolation, Vector3 from, Vector3 to, Vector3 before, Vector3 end, Vector3 after) {
    if (interpolation == PathInterpolation::Linear) return to - from;
    if (interpolation == PathInterpolation::SmoothStep) return {};
    if (interpolation == PathInterpolation::CatmullRom) return (after - before) * 0.5f;
    // Weights the neighbours' span by this segment's share of both stretches: 10 beside 30 gives
    // 0.25, where Catmull-Rom has 0.5. Points that all coincide would divide by zero, hence the
    // zero tangent.
    const float both_stretches = Distance(before, end) + Distance(end, after);
    return both_stretches > 0 ? (after - before) * (Distance(from, to) / both_stretches) : Vector3();
}

/// An index below `count` and the fraction beyond it.
std::pair<size_t, float> Locate(float percentage, size_t count) {
    const float place = Clamp01(percentage) * static_cast<float>(count);
    // A percentage of 1 belongs to the last segment at fraction 1: with three segments the place
    // is 3, and the index is held at 2. `count` must not be 0.
    const size_t index = std::min(static_cast<size_t>(place), count - 1);
    return {index, place - static_cast<float>(index)};
}

}  // namespace

PathCurve::PathCurve(std::span<const PathControlPoint> points, PathInterpolation interpolation, bool loop) {
    if (!points.empty()) mStart = points[0].localPosition;
    const int count = static_cast<int>(points.size());
    if (count < 2) return;

    const auto at = [&](int i) -> auto& {
        // Neighbours are asked for from -1 up. A loop adds `count` first because `%` keeps the
        // sign in C++; an open path repeats its end points.
        return points[loop ? (i + count) % count : Clamp(i, 0, count - 1)];
    };
    for (int i = 0; i < (loop ? count : count - 1); ++i) {
        const Vector3 from = at(i).localPosition, to = at(i + 1).localPosition;
        if (interpolation == PathInterpolation::Bezier) {
            // A cubic Bezier leaves its end points with three times the handle. An unsplit
            // backward handle is the negated forward one, so -3 times it equals the outgoing
            // tangent and the path passes the point without a kink.
            const Vector3 backward = at(i + 1).splitHandles ? at(i + 1).backwardHandle : -at(i + 1).forwardHandle;
            mSegments.push_back({from, at(i).forwardHandle * 3.0f, to, backward * -3.0f});
        } else {
            mSegments.push_back({from, Tangent(interpolation, from, to, at(i - 1).localPosition, from, to), to,
                                 Tangent(interpolation, from, to, from, to, at(i + 2).localPosition)});
        }
    }

    // One entry more than the intervals, for the start at 0: two segments give 129.
    // `SamplePercentage` divides by this size, so it is set before the loop.
    mLengths.resize(mSegments.size() * kSamplesPerSegment + 1);
    Vector3 last = mStart;
    for (size_t i = 1; i < mLengths.size(); ++i) {
        const Vector3 position = Position(SamplePercentage(static_cast<float>(i)));
        mLengths[i] = mLengths[i - 1] + Distance(std::exchange(last, position), position);
    }
}

Vector3 PathCurve::Position(float percentage) const {
    if (mSegments.empty()) return mStart;
    const auto [index, t] = Locate(percentage, mSegments.size());
    const Segment& segment = mSegments[index];
    return Hermite(segment.from, segment.outTangent, segment.to, segment.inTangent, t);
}

Vector3 PathCurve::Direction(float percentage) const {
    if (mSegments.empty()) return {};
    const auto [index, fraction] = Locate(percentage, mSegments.size());
    // Just inside the ends, where an eased segment stands still.
    const float t = Clamp(fraction, 1e-3f, 1 - 1e-3f);
    const Segment& segment = mSegments[index];
    // The derivative of the Hermite form by `t`; only its direction is kept.
    return Normalized((segment.to - segment.from) * (6 * t * (1 - t)) + segment.outTangent * ((3 * t - 1) * (t - 1)) +
                      segment.inTangent * (t * (3 * t - 2)));
}

float PathCurve::ToNormalised(float percentage) const {
    if (!(Length() > 0)) return Clamp01(percentage);
    const auto [index, t] = Locate(percentage, mLengths.size() - 1);
    return std::lerp(mLengths[index], mLengths[index + 1], t) / Length();
}

float PathCurve::FromNormalised(float normalised) const {
    if (!(Length() > 0)) return Clamp01(normalised);
    const float length = Clamp01(normalised) * Length();
    // Finds the first sample beyond `length`, so the two samples around it differ and the
    // interpolation has no zero divisor. For lengths 0, 1, 3 and a normalised 0.5, 1.5 lies a
    // quarter into the second interval: 1.25 of 2, or 0.625.
    const auto next = std::upper_bound(mLengths.begin(), mLengths.end(), length);
    if (next == mLengths.end()) return 1;
    return SamplePercentage(static_cast<float>(next - mLengths.begin() - 1) + InverseLerp(next[-1], *next, length));
}

// Projects the point onto the chord between each two samples, so the answer is approximate but not
// bound to the samples. Of equally near places the first wins.
float PathCurve::Nearest(Vector3 point) const {
    float nearest = 0, least_distance = Distance(mStart, point);
    Vector3 from = mStart;
    for (size_t i = 1; i < mLengths.size(); ++i) {
        const Vector3 to = Position(SamplePercentage(static_cast<float>(i)));
        const float t = Clamp01(Dot(point - from, to - from) / LengthSquared(to - from));
        if (const float distance = Distance(Lerp(from, to, t), point); distance < least_distance) {
            least_distance = distance;
            nearest = SamplePercentage(static_cast<float>(i - 1) + t);
        }
        from = to;
    }
    return nearest;
}

}  // namespace vyr
