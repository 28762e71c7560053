#pragma once

#include <algorithm>

#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animation_curve.h"

// Inline, because it runs for every bone of every model in every frame.

namespace vyr {

/// The key before `time`, which lies strictly between the first key and the last.
inline size_t FindKey(const std::vector<float>& times, float time) {
    // Exporters space keys evenly, so the guess is nearly always right.
    const int last_segment = static_cast<int>(times.size()) - 2;
    const float fraction = Clamp01((time - times.front()) / (times.back() - times.front()));
    const int guess = std::min(static_cast<int>(fraction * static_cast<float>(last_segment + 1)), last_segment);
    if (times[guess] <= time && time < times[guess + 1]) return guess;
    return std::upper_bound(times.begin(), times.end(), time) - times.begin() - 1;
}

inline Vector3 BetweenKeys(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}

inline Quaternion BetweenKeys(Quaternion from, Quaternion to, float t) {
    // Up to here (16 degrees) the straight way is within a hundredth of a degree of the round one.
    constexpr float kNearlyAlike = 0.99f;
    const float cosine = glm::dot(from, to);
    if (std::abs(cosine) < kNearlyAlike) return Slerp(from, to, t);
    return from * (1 - t) + to * (cosine < 0 ? -t : t);
}

/// The value of a channel that has keys. A rotation is not normalised.
template <class T>
inline T SampleChannel(const KeyChannel<T>& channel, float time) {
    const std::vector<float>& times = channel.times;
    const std::vector<T>& values = channel.values;
    const bool cubic = channel.interpolation == KeyInterpolation::Cubic;
    if (time <= times.front()) return values[cubic ? 1 : 0];
    if (time >= times.back()) return values[values.size() - (cubic ? 2 : 1)];

    const size_t key = FindKey(times, time);
    const float span = times[key + 1] - times[key];
    const float t = (time - times[key]) / span;
    if (channel.interpolation == KeyInterpolation::Linear) return BetweenKeys(values[key], values[key + 1], t);
    if (!cubic) return values[key];
    const T* const from = &values[key * 3 + 1];
    return Hermite<T>(from[0], from[1] * span, from[3], from[2] * span, t);
}

}  // namespace vyr
