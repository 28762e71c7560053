/*
 * Opens one OpenAL device and context, on the default sound card or as a loopback device that
 * mixes only when Render asks. Both routes go through Open, which leaves nothing behind when it
 * fails, so the loopback attempt can follow a failed card.
 */
#include "platform/engine/audio/audio_output.h"

#include <utility>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "platform/base/error.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

AudioOutput::AudioOutput(bool wants_card) {
    if (wants_card) {
        mHasCard = Open(alcOpenDevice(nullptr), nullptr);
        if (mHasCard) return;
        EngineLog::Warning("No sound card can be opened; the game stays silent");
    }
    // clang-format off
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                             ALC_FREQUENCY, kFrequency,
                             ALC_HRTF_SOFT, ALC_FALSE, 0};
    // clang-format on
    if (!Open(alcLoopbackOpenDeviceSOFT(nullptr), format)) throw Error("Cannot start the sound mixer");
}

void AudioOutput::Render(std::span<float> samples) {
    // 1470 floats are 735 stereo frames, a sixtieth of a second at 44100 Hz.
    if (!samples.empty())
        alcRenderSamplesSOFT(mDevice, samples.data(), static_cast<ALCsizei>(samples.size() / kChannels));
}

bool AudioOutput::Open(ALCdevice* device, const int* attributes) {
    mDevice = device;
    mContext = device ? alcCreateContext(device, attributes) : nullptr;
    if (mContext && alcMakeContextCurrent(mContext)) return true;
    // Also covers a device that opened without getting a usable context.
    Close();
    return false;
}

void AudioOutput::Close() {
    if (mContext) {
        // The context has to be released before it is destroyed, and destroyed before its device
        // closes.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(std::exchange(mContext, nullptr));
    }
    if (mDevice) alcCloseDevice(std::exchange(mDevice, nullptr));
}

}  // namespace vyr
