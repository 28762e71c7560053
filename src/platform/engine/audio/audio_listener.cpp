/*
 * Enters the component in the mixer's list of listeners while it is enabled, and takes it out
 * afterwards.
 */
#include "platform/engine/audio/audio_listener.h"

#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/object/describe.h"

namespace vyr {

VYR_DESCRIBE(AudioListener) {}

void AudioListener::OnEnable() {
    AudioMixer::Get().AddListener(*this);
}

void AudioListener::OnDisable() {
    AudioMixer::Get().RemoveListener(*this);
}

}  // namespace vyr
