#pragma once

#include <vector>

#include "platform/base/shared_object.h"
#include "platform/engine/animation/wrap_mode.h"

namespace vyr {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes, in value per unit of time. An infinite one makes its segment a step.
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
    void VisitFields(auto&& visit) {
        visit("time", time), visit("value", value), visit("inTangent", inTangent), visit("outTangent", outTangent);
    }
};

/// The cubic Hermite segment at `t` in 0..1. The tangents are per whole segment.
template <class T>
T Hermite(const T& from, const T& out_tangent, const T& to, const T& in_tangent, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return from * (2 * t3 - 3 * t2 + 1) + out_tangent * (t3 - 2 * t2 + t) + to * (3 * t2 - 2 * t3) +
           in_tangent * (t3 - t2);
}

/// A number over time, as Hermite segments between keys. A copyable value; scripts hold one through a `shared_ptr`.
class AnimationCurve : public SharedObject {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float start_time, float start_value, float end_time, float end_value);
    static AnimationCurve EaseInOut(float start_time, float start_value, float end_time, float end_value);

    /// 0 without keys.
    float Evaluate(float time) const;

    /// In order of time.
    const std::vector<Keyframe>& Keys() const { return mKeys; }
    void SetKeys(std::vector<Keyframe> keys);
    bool Empty() const { return mKeys.empty(); }
    /// The new key's index, or -1 when there is one at that time already.
    int AddKey(const Keyframe& key);
    /// The same, with the tangents of the key and of its neighbours smoothed.
    int AddKey(float time, float value);

    // These throw `Error` for an index out of range.
    /// Replaces a key and gives its new index. It keeps its old time when another key has the new one.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);
    /// Gives the key the mean slope of its segments.
    void SmoothTangents(int index);

    WrapMode PreWrapMode() const { return mPreWrapMode; }
    void SetPreWrapMode(WrapMode mode) { mPreWrapMode = mode; }
    WrapMode PostWrapMode() const { return mPostWrapMode; }
    void SetPostWrapMode(WrapMode mode) { mPostWrapMode = mode; }

    void VisitFields(auto&& visit) {
        visit("keys", mKeys), visit("preWrapMode", mPreWrapMode), visit("postWrapMode", mPostWrapMode);
        SortKeys();
    }

private:
    void SortKeys();
    Keyframe& KeyAt(int index);

    std::vector<Keyframe> mKeys;
    WrapMode mPreWrapMode = WrapMode::ClampForever;
    WrapMode mPostWrapMode = WrapMode::ClampForever;
};

}  // namespace vyr
