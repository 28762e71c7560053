/*
 * Evaluates a number over time from sorted keys. SetKeys, AddKey and MoveKey keep mKeys in order
 * of time and free of times that are not finite, and Evaluate depends on that for its binary
 * search. A time outside the keys is first wrapped by the mode of that side; then the keys around
 * it give a Hermite segment or a step.
 */
#include "platform/engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/base/error.h"

namespace vyr {
namespace {

float Slope(const Keyframe& from, const Keyframe& to) {
    // Keys at the same time count as flat, which avoids a division by zero.
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float start_time, float start_value, float end_time, float end_value) {
    const float slope = Slope({start_time, start_value}, {end_time, end_value});
    return AnimationCurve({{start_time, start_value, 0, slope}, {end_time, end_value, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float start_time, float start_value, float end_time, float end_value) {
    return AnimationCurve({{start_time, start_value}, {end_time, end_value}});
}

float AnimationCurve::Evaluate(float time) const {
    if (mKeys.empty()) return 0;
    const float start = mKeys.front().time, end = mKeys.back().time;
    if (time < start || time > end) {
        const WrapMode mode = time < start ? mPreWrapMode : mPostWrapMode;
        time = start + WrapTime(time - start, end - start, mode);
    }

    // Finds the first key after the time. Among keys at the same time the last one therefore
    // becomes `from`, and the span below is never 0.
    const auto next = std::ranges::upper_bound(mKeys, time, {}, &Keyframe::time);
    if (next == mKeys.begin()) return next->value;
    const Keyframe& from = next[-1];
    if (next == mKeys.end() || std::isinf(from.outTangent) || std::isinf(next->inTangent)) return from.value;
    const float span = next->time - from.time;
    // Hermite takes tangents per segment: a slope of 2 over a span of 0.5 becomes 1.
    return Hermite(from.value, from.outTangent * span, next->value, next->inTangent * span, (time - from.time) / span);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    mKeys = std::move(keys);
    SortKeys();
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto place = std::ranges::lower_bound(mKeys, key.time, {}, &Keyframe::time);
    if (!std::isfinite(key.time) || (place != mKeys.end() && place->time == key.time)) return -1;
    const int index = static_cast<int>(place - mKeys.begin());
    mKeys.insert(place, key);
    return index;
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey({time, value});
    if (index < 0) return index;
    for (int i = std::max(index - 1, 0); i <= index + 1 && i < std::ssize(mKeys); ++i) SmoothTangents(i);
    return index;
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    const float old_time = KeyAt(index).time;
    RemoveKey(index);
    if (const int moved = AddKey(key); moved >= 0) return moved;
    // The new time is taken or not finite, so the key goes back to its old index, where its old
    // time still fits the order.
    key.time = old_time;
    mKeys.insert(mKeys.begin() + index, key);
    return index;
}

void AnimationCurve::RemoveKey(int index) {
    KeyAt(index);
    mKeys.erase(mKeys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index) {
    Keyframe& key = KeyAt(index);
    const bool has_previous = index > 0, has_next = index + 1 < std::ssize(mKeys);
    // A key at either end has one neighbour and takes that slope whole. Between two, slopes of 1
    // and 3 give 2.
    const float sum = (has_previous ? Slope(mKeys[index - 1], key) : 0) + (has_next ? Slope(key, mKeys[index + 1]) : 0);
    key.inTangent = key.outTangent = has_previous && has_next ? sum / 2 : sum;
}

void AnimationCurve::SortKeys() {
    // Done before sorting, as NaN would break the ordering that the sort needs.
    std::erase_if(mKeys, [](const Keyframe& key) { return !std::isfinite(key.time); });
    std::ranges::stable_sort(mKeys, {}, &Keyframe::time);
}

Keyframe& AnimationCurve::KeyAt(int index) {
    if (index < 0 || index >= std::ssize(mKeys)) throw Error("The curve has no key {0}", index);
    return mKeys[index];
}

}  // namespace vyr
