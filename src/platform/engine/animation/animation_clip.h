#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/animation/wrap_mode.h"
#include "platform/engine/object/asset.h"

namespace vyr {

enum class KeyInterpolation { Linear, Step, Cubic };

/// One part of a pose over time. Without keys it leaves that part alone.
template <class T>
struct KeyChannel {
    /// Seconds, rising.
    std::vector<float> times;
    /// One for each time; for `Cubic` three: the incoming slope, the value, the outgoing slope.
    std::vector<T> values;
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    bool Empty() const { return times.empty(); }
};

/// The local pose of one transform over time.
struct AnimationTrack {
    /// From the object that plays the clip, as in "hips/spine"; "" is that object itself.
    std::string path;
    KeyChannel<Vector3> position;
    KeyChannel<Quaternion> rotation;
    KeyChannel<Vector3> scale;
};

/// A message that is sent to the playing object each time the clip passes a point.
struct AnimationEvent {
    float time = 0;  ///< Seconds. Kept within the clip.
    std::string message;
    std::string argument;
    /// Whether it is an error that no component receives the message.
    bool requireReceiver = false;

    void VisitFields(auto&& visit) {
        visit("time", time), visit("message", message), visit("argument", argument);
        visit("requireReceiver", requireReceiver);
    }
};

/// Keyed motion for a tree of transforms, shared by everything that plays it.
/// Described fields: "length", "wrapMode", "events".
class AnimationClip final : public Asset {
    VYR_CLASS(AnimationClip, Asset);

public:
    /// Throws `Error` when a channel's times do not rise or its values do not match them.
    void AddTrack(AnimationTrack track);
    const std::vector<AnimationTrack>& Tracks() const { return mTracks; }

    /// Seconds: the time of the last key, unless set.
    float Length() const { return mLength; }
    void SetLength(float seconds);
    WrapMode GetWrapMode() const { return mWrapMode; }
    void SetWrapMode(WrapMode mode) { mWrapMode = mode; }

    /// Safe from an event's handler.
    void AddEvent(AnimationEvent event);
    /// In order of time, and within it of addition.
    const std::vector<AnimationEvent>& Events() const { return mEvents; }
    void SetEvents(std::vector<AnimationEvent> events);

    size_t MemorySize() const override;

private:
    void OnDestroy() override;

    std::vector<AnimationTrack> mTracks;
    std::vector<AnimationEvent> mEvents;
    float mLength = 0;
    WrapMode mWrapMode = WrapMode::Default;
};

}  // namespace vyr
