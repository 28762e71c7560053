#pragma once

#include <span>

#include "platform/packages/camera_path/path_points.h"

namespace vyr {

enum class PathInterpolation {
    Linear,
    SmoothStep,  ///< Straight, and slowing down at each point.
    CatmullRom,
    Hermite,  ///< Like `CatmullRom`, with tangents scaled so that short stretches do not overshoot.
    Bezier,
};

/// The line through some control points, in their space. Percentages are clamped to 0..1.
class PathCurve {
public:
    PathCurve() = default;
    PathCurve(std::span<const PathControlPoint> points, PathInterpolation interpolation, bool loop);

    int SegmentCount() const { return static_cast<int>(mSegments.size()); }
    float Length() const { return mLengths.back(); }
    Vector3 Position(float percentage) const;
    /// Of length 1, or zero where the curve goes nowhere.
    Vector3 Direction(float percentage) const;
    float ToNormalised(float percentage) const;
    float FromNormalised(float normalised) const;
    /// The percentage of the place that is nearest to `point`.
    float Nearest(Vector3 point) const;

private:
    /// Every interpolation comes down to a Hermite segment.
    struct Segment {
        Vector3 from, outTangent, to, inTangent;
    };

    float SamplePercentage(float sample) const { return sample / static_cast<float>(mLengths.size() - 1); }

    Vector3 mStart;
    std::vector<Segment> mSegments;
    /// The length up to evenly spaced percentages.
    std::vector<float> mLengths{0};
};

}  // namespace vyr
