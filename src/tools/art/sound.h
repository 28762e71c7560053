#pragma once

#include <vector>

#include "platform/base/text.h"

namespace vyr::art {

enum class Wave {
    Sine,
    Triangle,
    /// A sine with a few overtones that die sooner than it does.
    Pluck,
    /// A hiss; the pitch is how bright it is.
    Noise,
};

struct Note {
    Wave wave = Wave::Sine;
    float start = 0;
    /// It rises for `attack` seconds, then fades to nothing at the end.
    float seconds = 1;
    float hertz = 440;
    float volume = 0.3f;
    /// The factor by which its pitch has changed at the end.
    float slide = 1;
    float attack = 0.005f;
};

/// The pitch that many semitones above middle C.
float Pitch(int semitones);

/// A mono sound being mixed. Whatever runs past its end comes in again at its start, so music loops without a seam.
class Sound {
public:
    static constexpr int kRate = 22050;

    explicit Sound(float seconds);

    Sound& Add(const Note& note);
    /// Adds a few repeats of everything so far, each `delay` seconds later and fainter by `share`.
    Sound& Echo(float delay, float share);

    /// A 16-bit WAV file; peaks are clipped. Throws `Error`.
    Bytes Wav() const;

private:
    std::vector<float> mSamples;
};

}  // namespace vyr::art
