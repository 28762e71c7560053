/*
 * Holds the settings of one sound and passes itself to the shared mixer for each request. No
 * playing state is kept here; IsPlaying asks the mixer as well.
 */
#include "platform/engine/audio/audio_source.h"

#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/object/describe.h"

namespace vyr {
namespace {

float ValidDistance(float distance) {
    return Clamp(distance, 0.01f, 1e6f);
}

}  // namespace

VYR_DESCRIBE(AudioSource) {
    // Properties write through the setters, so described values are clamped like those set in
    // code.
    type.Field("clip", &AudioSource::mClip)
        .Field("loop", &AudioSource::mLoop)
        .Field("playOnEnable", &AudioSource::mPlayOnEnable)
        .Field("spatial", &AudioSource::mSpatial)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Property("minDistance", &AudioSource::MinDistance, &AudioSource::SetMinDistance)
        .Property("maxDistance", &AudioSource::MaxDistance, &AudioSource::SetMaxDistance);
}

void AudioSource::Play() {
    if (mClip && IsRunning()) AudioMixer::Get().Play(*this);
}

void AudioSource::Pause() {
    AudioMixer::Get().Pause(*this);
}

void AudioSource::Stop() {
    AudioMixer::Get().Stop(*this);
}

bool AudioSource::IsPlaying() const {
    return AudioMixer::Get().IsPlaying(*this);
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    // A voice refers to its clip by raw pointer, so it ends before the clip is replaced. Setting
    // the same clip again lets the sound play on.
    if (clip != mClip) Stop();
    mClip = std::move(clip);
}

void AudioSource::SetMinDistance(float distance) {
    mMinDistance = ValidDistance(distance);
}

void AudioSource::SetMaxDistance(float distance) {
    mMaxDistance = ValidDistance(distance);
}

void AudioSource::OnEnable() {
    if (mPlayOnEnable) Play();
}

}  // namespace vyr
