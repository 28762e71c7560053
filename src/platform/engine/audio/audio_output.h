#pragma once

#include <span>

#include <AL/alc.h>

namespace vyr {

/// Where the mix goes: to a sound card, or into memory at the pace of the engine's clock. Private to the mixer.
class AudioOutput {
public:
    /// Of the mix in memory, which is stereo.
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    /// Mixes into memory unless a card is wanted and opens. Throws `Error` when that fails too.
    explicit AudioOutput(bool wants_card);
    ~AudioOutput() { Close(); }
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasCard() const { return mHasCard; }
    /// Without a card: advances every sound by as much as fills `samples`, left and right in turn.
    void Render(std::span<float> samples);

private:
    bool Open(ALCdevice* device, const int* attributes);
    void Close();

    ALCdevice* mDevice = nullptr;
    ALCcontext* mContext = nullptr;
    bool mHasCard = false;
};

}  // namespace vyr
