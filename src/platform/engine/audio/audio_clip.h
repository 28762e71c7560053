#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/object/asset.h"

namespace vyr {

/// A decoded sound, mono or stereo.
class AudioClip final : public Asset {
    VYR_CLASS(AudioClip, Asset);

public:
    /// From the bytes of a WAV or Ogg file. Throws `Error` for anything else, and for a damaged or absurdly long one.
    static Ref<AudioClip> Decode(std::string_view file);
    /// `samples` are interleaved.
    AudioClip(std::vector<int16_t> samples, int channels, int frequency);

    int Channels() const { return mChannels; }
    int Frequency() const { return mFrequency; }
    /// For one channel.
    int SampleCount() const { return mSampleCount; }
    /// In seconds.
    float Length() const { return static_cast<float>(mSampleCount) / static_cast<float>(mFrequency); }
    size_t MemorySize() const override;

private:
    friend class AudioMixer;

    void OnDestroy() override;

    std::vector<int16_t> mSamples;  ///< Handed over to the mixer at the first play.
    int mChannels;
    int mFrequency;
    int mSampleCount;
};

}  // namespace vyr
