#pragma once

#include <string>

#include "platform/base/shared_object.h"
#include "platform/engine/animation/animation_clip.h"

namespace vyr {

/// How one player plays one of its clips. It may be held longer than the player lives; it then has no effect.
class ClipState : public SharedObject {
public:
    ClipState(std::string name, AnimationClip* clip) : mName(std::move(name)), mClip(clip) {}

    const std::string& Name() const { return mName; }
    /// Null once the clip is destroyed.
    AnimationClip* Clip() const { return mClip; }
    float Length() const { return mClip ? mClip->Length() : 0; }

    /// Seconds. It goes on growing over the passes of a loop, and returns to 0 when the clip stops.
    float Time() const { return static_cast<float>(mTime); }
    /// A jump: the events in between are skipped, and those at `seconds` itself are sent.
    void SetTime(float seconds);
    /// The time in clip lengths.
    float NormalizedTime() const { return Length() > 0 ? Time() / Length() : 0; }
    void SetNormalizedTime(float fraction) { SetTime(fraction * Length()); }

    /// 0 pauses; below 0 runs backwards.
    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = std::isfinite(speed) ? speed : 0; }
    WrapMode GetWrapMode() const { return mWrapMode; }
    void SetWrapMode(WrapMode mode) { mWrapMode = mode; }

    bool IsPlaying() const { return mPlaying; }
    /// Its share in the pose, 0..1.
    float Weight() const { return mWeight; }

private:
    friend class ClipMixer;

    /// Never `Default`.
    WrapMode EffectiveWrapMode() const;
    /// Moves the time on and appends the events that it passes. True when the clip has run out.
    bool Advance(float delta_time, std::vector<AnimationEvent>& passed);
    void CollectEvents(double pass, double from, bool ping_pong, std::vector<AnimationEvent>& passed) const;

    std::string mName;
    Ref<AnimationClip> mClip;
    double mTime = 0;
    float mSpeed = 1;
    WrapMode mWrapMode = WrapMode::Default;
    bool mPlaying = false;
    /// Whether the events at the present time are still to be sent.
    bool mJustPlaced = true;
    float mWeight = 0;
    float mWeightPerSecond = 0;
    bool mFadingOut = false;
    /// For each track of the clip, its place among the mixer's targets.
    std::vector<int> mTargets;
};

}  // namespace vyr
