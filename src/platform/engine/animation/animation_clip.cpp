/*
 * Stores keyed tracks and timed events, and puts them in order or rejects them on the way in. A
 * track is checked channel by channel and may push the clip's length out, while events are put in
 * their place one at a time. ClipState walks the events in the stored order and does not sort them
 * again.
 */
#include "platform/engine/animation/animation_clip.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/engine/object/describe.h"

namespace vyr {
namespace {

/// Gives the time of the last key.
template <class T>
float Validate(const KeyChannel<T>& channel, const std::string& path) {
    const size_t values_per_key = channel.interpolation == KeyInterpolation::Cubic ? 3 : 1;
    if (channel.values.size() != channel.times.size() * values_per_key) {
        throw Error("The track '{0}' has {1} values for {2} keys", path, channel.values.size(), channel.times.size());
    }
    const auto is_finite = [](float time) { return std::isfinite(time); };
    // Finiteness is tested first, as comparisons with NaN are false and would slip past the order
    // check. Equal times pass.
    if (!std::ranges::all_of(channel.times, is_finite) || !std::ranges::is_sorted(channel.times)) {
        throw Error("The keys of the track '{0}' are not in order of time", path);
    }
    return channel.Empty() ? 0 : channel.times.back();
}

template <class T>
size_t SizeOf(const KeyChannel<T>& channel) {
    return channel.times.size() * sizeof(float) + channel.values.size() * sizeof(T);
}

}  // namespace

VYR_DESCRIBE(AnimationClip) {
    type.Property("length", &AnimationClip::Length, &AnimationClip::SetLength)
        .Field("wrapMode", &AnimationClip::mWrapMode)
        .Property("events", &AnimationClip::Events, &AnimationClip::SetEvents);
}

void AnimationClip::AddTrack(AnimationTrack track) {
    // Assigned only once all three channels have passed, so a bad track leaves the clip as it was.
    // The length never shrinks here: 3 s stays 3 s when the last key is at 2 s.
    mLength = std::max({mLength, Validate(track.position, track.path), Validate(track.rotation, track.path),
                        Validate(track.scale, track.path)});
    mTracks.push_back(std::move(track));
}

void AnimationClip::SetLength(float seconds) {
    mLength = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Negated so that NaN becomes 0 too, since the search below needs times that compare.
    if (!(event.time > 0)) event.time = 0;
    const auto place = std::ranges::upper_bound(mEvents, event.time, {}, &AnimationEvent::time);
    mEvents.insert(place, std::move(event));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    mEvents.clear();
    for (AnimationEvent& event : events) AddEvent(std::move(event));
}

size_t AnimationClip::MemorySize() const {
    size_t size = Asset::MemorySize();
    for (const AnimationTrack& track : mTracks) {
        size += sizeof(track) + SizeOf(track.position) + SizeOf(track.rotation) + SizeOf(track.scale);
    }
    return size;
}

void AnimationClip::OnDestroy() {
    mTracks = {};
    mEvents = {};
}

}  // namespace vyr
