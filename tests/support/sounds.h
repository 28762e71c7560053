#pragma once

#include <cmath>

#include "platform/base/math.h"
#include "platform/base/text.h"
#include "platform/engine/audio/audio_mixer.h"

namespace vyr {

/// A mono WAV file: a sine wave at half of full scale.
inline Bytes ToneWav(float seconds, float hertz = 450) {
    constexpr uint32_t kRate = 22050;
    const auto samples = static_cast<uint32_t>(seconds * kRate);
    Bytes file;
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> 8 * i);
    };
    file += "RIFF", put(36 + 2 * samples, 4);
    file += "WAVEfmt ", put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(2 * kRate, 4), put(2, 2), put(16, 2);
    file += "data", put(2 * samples, 4);
    for (uint32_t i = 0; i < samples; ++i) put(static_cast<int>(16384 * std::sin(2.0 * kPi * hertz * i / kRate)), 2);
    return file;
}

/// The peaks of the last frame's sound: x is the left channel and y the right.
inline Vector2 Loudness() {
    Vector2 peak;
    int channel = 0;
    for (const float sample : AudioMixer::Get().LastMix()) {
        peak[channel] = std::fmax(peak[channel], std::abs(sample));
        channel ^= 1;
    }
    return peak;
}

}  // namespace vyr
