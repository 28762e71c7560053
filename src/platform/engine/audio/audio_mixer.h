#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/engine/object/object.h"

namespace vyr {

class AudioClip;
class AudioListener;
class AudioOutput;
class AudioSource;

/// Mixes what the sources play. Its output opens at the first sound and closes at quit. Main thread only.
class AudioMixer {
public:
    static AudioMixer& Get();

    /// Asks for the sound card; call it before the first sound. Without one, sounds run by the engine's clock.
    void UseSoundCard() { mWantsCard = true; }
    /// Without a card, what the last frame sounded like: left and right in turn. Empty when nothing was playing.
    std::span<const float> LastMix() const { return mMix; }

private:
    friend class AudioClip;
    friend class AudioListener;
    friend class AudioSource;

    /// A source that is playing or paused. It ends before its source or its clip does.
    struct Voice {
        const AudioSource* source;
        const AudioClip* clip;
        unsigned name;
        bool paused = false;
    };

    AudioMixer();
    ~AudioMixer();

    void Play(const AudioSource& source);
    void Pause(const AudioSource& source);
    void Stop(const AudioSource& source);
    bool IsPlaying(const AudioSource& source);
    /// Stops the clip's voices and frees its samples.
    void Forget(const AudioClip& clip);
    void AddListener(const AudioListener& listener) { mListeners.push_back(&listener); }
    void RemoveListener(const AudioListener& listener) { std::erase(mListeners, &listener); }

    Voice* FindVoice(const AudioSource& source);
    Voice* NewVoice(const AudioSource& source);
    unsigned BufferOf(AudioClip& clip);
    template <class Predicate>
    void EndVoices(Predicate ends);
    void PlaceListener() const;
    void Update();
    void Close();

    std::unique_ptr<AudioOutput> mOutput;
    std::vector<Voice> mVoices;
    std::unordered_map<ObjectId, unsigned> mBuffers;
    std::vector<const AudioListener*> mListeners;
    std::vector<float> mMix;
    double mSamplesOwed = 0;  ///< The fraction of a sample that the last frame left over.
    bool mWantsCard = false;
    bool mClosed = false;
};

}  // namespace vyr
