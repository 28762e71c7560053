/*
 * Mixes notes into a ring of float samples and encodes them as a WAV file in memory. `Add` and
 * `Echo` change the samples in place and return the sound, so calls chain, and their order
 * matters: `Echo` repeats only what was mixed before it. Levels may pass 1 until `Wav` clips them.
 */
#include "tools/art/sound.h"

#include <algorithm>

#include <sndfile.h>

#include "platform/base/error.h"
#include "tools/art/noise.h"

namespace vyr::art {
namespace {

constexpr float kMiddleC = 261.626f;
constexpr int kEchoes = 3;

size_t SamplesIn(float seconds) {
    return static_cast<size_t>(std::lround(seconds * Sound::kRate));
}

/// `left` falls from 1 to 0 over the note.
float Oscillate(Wave wave, double cycles, float left) {
    const auto phase = static_cast<float>(cycles - std::floor(cycles));
    const auto harmonic = [&](float number) { return std::sin(2 * kPi * number * phase); };
    switch (wave) {
        case Wave::Sine: return harmonic(1);
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Pluck: return 0.7f * harmonic(1) + left * left * (0.25f * harmonic(2) + 0.15f * left * harmonic(3));
        // Takes the running cycle count, as the phase alone would repeat the same hiss every
        // cycle.
        case Wave::Noise: return 2 * Noise({cycles, 0}) - 1;
    }
    return 0;
}

/// A file in memory, for the sound library to write.
struct MemoryFile {
    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Size(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).place; }
    static sf_count_t Seek(sf_count_t offset, int origin, void* self) {
        return Of(self).place = offset + (origin == SEEK_CUR ? Tell(self) : origin == SEEK_END ? Size(self) : 0);
    }
    static sf_count_t Write(const void* data, sf_count_t count, void* self) {
        MemoryFile& file = Of(self);
        // The library seeks back to rewrite the header, so a write may land inside the bytes: 44
        // at place 0 of 1044 leave the size at 1044.
        file.bytes.resize(std::max(Size(self), file.place + count));
        std::copy_n(static_cast<const char*>(data), count, file.bytes.begin() + file.place);
        file.place += count;
        return count;
    }

    Bytes bytes;
    sf_count_t place = 0;
};

}  // namespace

float Pitch(int semitones) {
    return kMiddleC * std::exp2(static_cast<float>(semitones) / 12);
}

// At least one sample, or the modulo in `Add` would divide by zero.
Sound::Sound(float seconds) : mSamples(std::max<size_t>(1, SamplesIn(seconds))) {}

Sound& Sound::Add(const Note& note) {
    const size_t first = SamplesIn(note.start), count = SamplesIn(note.seconds);
    double cycles = 0;
    for (size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kRate, left = 1 - time / note.seconds;
        const float envelope = SmoothStep(0, note.attack, time) * left * left;
        mSamples[(first + i) % mSamples.size()] += note.volume * envelope * Oscillate(note.wave, cycles, left);
        // Summing cycles keeps the wave unbroken while the pitch slides: 440 hertz with a slide of
        // 2 is about 622 halfway.
        cycles += note.hertz * std::pow(note.slide, 1 - left) / kRate;
    }
    return *this;
}

Sound& Sound::Echo(float delay, float share) {
    // A copy, so that no repeat picks up echoes already mixed in; a share of 0.5 gives volumes of
    // 0.5, 0.25 and 0.125.
    const std::vector<float> dry = mSamples;
    float volume = 1;
    for (int repeat = 1; repeat <= kEchoes; ++repeat) {
        volume *= share;
        const size_t offset = repeat * SamplesIn(delay);
        for (size_t i = 0; i < dry.size(); ++i) mSamples[(i + offset) % dry.size()] += dry[i] * volume;
    }
    return *this;
}

Bytes Sound::Wav() const {
    MemoryFile memory;
    SF_VIRTUAL_IO io{MemoryFile::Size, MemoryFile::Seek, nullptr, MemoryFile::Write, MemoryFile::Tell};
    SF_INFO format{.samplerate = kRate, .channels = 1, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &format, &memory);
    if (!file) throw Error("the sound cannot be written: {0}", sf_strerror(nullptr));
    // Without this, samples beyond full scale would wrap round in 16 bits.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_write_float(file, mSamples.data(), std::ssize(mSamples));
    // Closing completes the header, so it must come before the bytes are moved out.
    sf_close(file);
    return std::move(memory.bytes);
}

}  // namespace vyr::art
