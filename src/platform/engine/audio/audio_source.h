#pragma once

#include "platform/base/math.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Plays one clip at a time. Disabling the source, or destroying its clip, stops it.
class AudioSource final : public Component {
    VYR_CLASS(AudioSource, Component);

public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 10;

    /// Resumes a paused source and starts any other from the beginning.
    /// Does nothing without a clip, or while the source is disabled or its object inactive.
    void Play();
    /// Does nothing unless it is playing.
    void Pause();
    void Stop();
    /// False while paused, and from the end of the frame in which the clip ran out.
    bool IsPlaying() const;

    const Ref<AudioClip>& Clip() const { return mClip; }
    /// Another clip stops the source.
    void SetClip(Ref<AudioClip> clip);
    bool Loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    /// Kept within 0..1.
    float Volume() const { return mVolume; }
    void SetVolume(float volume) { mVolume = Clamp01(volume); }
    /// The speed, 1 being the clip's own.
    float Pitch() const { return mPitch; }
    void SetPitch(float pitch) { mPitch = Clamp(pitch, kMinPitch, kMaxPitch); }
    /// Whether it starts by itself each time it is enabled. Off unless set.
    bool PlayOnEnable() const { return mPlayOnEnable; }
    void SetPlayOnEnable(bool play) { mPlayOnEnable = play; }

    /// Whether the sound comes from the object's place. Off, as at first, it is the same wherever the listener is.
    bool Spatial() const { return mSpatial; }
    void SetSpatial(bool spatial) { mSpatial = spatial; }
    // A spatial sound has its full volume up to the first distance, and halves with each doubling up to the second.
    float MinDistance() const { return mMinDistance; }
    float MaxDistance() const { return mMaxDistance; }
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    Ref<AudioClip> mClip;
    float mVolume = 1;
    float mPitch = 1;
    float mMinDistance = 1;
    float mMaxDistance = 500;
    bool mLoop = false;
    bool mPlayOnEnable = false;
    bool mSpatial = false;
};

}  // namespace vyr
