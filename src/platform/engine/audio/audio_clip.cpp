/*
 * Decodes WAV and Ogg files into 16-bit samples with libsndfile. Decode checks the signature,
 * opens the bytes through the MemoryFile callbacks, collects the samples and leaves the checks of
 * channels, frequency and length to the constructor. The mixer later takes the samples away, so
 * the sizes are kept apart from them.
 */
#include "platform/engine/audio/audio_clip.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <sndfile.h>

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/engine/assets/asset_kind.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/object/describe.h"

namespace vyr {
namespace {

/// About twelve minutes of stereo.
constexpr size_t kMaxSamples = size_t{1} << 26;
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 192'000;

/// Lets the decoder read bytes in memory as a file.
struct MemoryFile {
    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Size(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }
    // Keeps the position between 0 and the size, which Read relies on. In 100 bytes at position
    // 90, a step of 20 from the current place is cut to 10 and ends at 100.
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Size(self);
        return Of(self).position = origin + std::clamp(offset, -origin, Size(self) - origin);
    }
    static sf_count_t Read(void* out, sf_count_t count, void* self) {
        // Cut to what is left. At the end this gives 0, which the decoder takes as the end of the
        // file.
        count = std::clamp<sf_count_t>(count, 0, Size(self) - Tell(self));
        std::memcpy(out, Of(self).bytes.data() + Tell(self), count);
        Of(self).position += count;
        return count;
    }

    std::string_view bytes;
    sf_count_t position = 0;
};

/// Grows with what is really there: the length in the header may be a lie.
std::vector<int16_t> ReadSamples(SNDFILE* sound) {
    std::vector<int16_t> samples;
    // The library wants a whole number of frames per read, and 4096 divides evenly for both mono
    // and stereo.
    float block[4096];
    for (sf_count_t count; (count = sf_read_float(sound, block, std::ssize(block))) > 0;) {
        if (samples.size() + count > kMaxSamples) throw Error("The sound is too long");
        // Grows first, then converts the block straight into the new tail. A value of 0.5 becomes
        // 16384.
        samples.resize(samples.size() + count);
        // Read as floats, since a lossy file can overshoot full scale.
        std::transform(block, block + count, samples.end() - count,
                       [](float value) { return ToInt<int16_t>(value * 32768.0); });
    }
    return samples;
}

const AssetKind kClipKind(AudioClip::StaticClass(),
                          [](AssetSource& source) -> Ref<Asset> { return AudioClip::Decode(source.Data()); });

}  // namespace

VYR_DESCRIBE(AudioClip) {}

Ref<AudioClip> AudioClip::Decode(std::string_view file) {
    if (!file.starts_with("RIFF") && !file.starts_with("OggS")) throw Error("The sound is neither WAV nor Ogg");
    // Declared before the sound, so that it is still there when sf_close runs.
    MemoryFile memory{file};
    SF_VIRTUAL_IO access{MemoryFile::Size, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> sound(sf_open_virtual(&access, SFM_READ, &info, &memory),
                                                            sf_close);
    // With a null handle, the library reports why the last open failed.
    if (!sound) throw Error("The sound is damaged: {0}", sf_strerror(nullptr));
    return MakeAsset<AudioClip>(ReadSamples(sound.get()), info.channels, info.samplerate);
}

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int frequency)
    : mSamples(std::move(samples)), mChannels(channels), mFrequency(frequency) {
    if (channels != 1 && channels != 2) throw Error("A sound must be mono or stereo, not of {0} channels", channels);
    if (frequency < kMinFrequency || frequency > kMaxFrequency) throw Error("A sound cannot have {0} Hz", frequency);
    // Counts per channel: 88,200 stereo samples make 44,100, or one second at 44,100 Hz.
    mSampleCount = static_cast<int>(mSamples.size()) / channels;
    if (mSampleCount == 0) throw Error("The sound has no samples");
}

// Reckons from the counts, since mSamples is empty once the mixer has the data.
size_t AudioClip::MemorySize() const {
    return Asset::MemorySize() + sizeof(int16_t) * mSampleCount * mChannels;
}

void AudioClip::OnDestroy() {
    // Ends the voices that play this clip and frees its buffer.
    AudioMixer::Get().Forget(*this);
    mSamples = std::vector<int16_t>();
}

}  // namespace vyr
