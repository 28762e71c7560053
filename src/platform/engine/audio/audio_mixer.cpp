/*
 * Plays audio sources through OpenAL. Each source that plays or is paused has one voice, and
 * voices of the same clip share a buffer. The output is opened by the first Play; from then on
 * Update copies the scene's state to the voices every frame, renders the sound itself if there is
 * no card, and drops voices that have run out. Close ends everything at shutdown.
 */
#include "platform/engine/audio/audio_mixer.h"

#include <algorithm>

#include <AL/alext.h>

#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/audio/audio_output.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/transform.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// After a longer stall the sounds fall behind, so that one frame never has an unbounded amount to mix.
constexpr double kMaxMixSeconds = 10;

/// The mixer's space is right-handed.
Vector3 Mirrored(Vector3 v) {
    return {v.x, v.y, -v.z};
}

// Runs at Play and again in every Update with a voice unpaused, so changes to a source are heard
// while it plays. A source that is not spatial sits at the origin relative to the listener, and so
// on the ears.
void CopySettings(const AudioSource& source, ALuint voice) {
    const Vector3 position = source.Spatial() ? Mirrored(source.GetTransform().Position()) : Vector3();
    alSourcef(voice, AL_GAIN, source.Volume());
    alSourcef(voice, AL_PITCH, source.Pitch());
    alSourcei(voice, AL_LOOPING, source.Loop());
    alSourcei(voice, AL_SOURCE_RELATIVE, !source.Spatial());
    alSourcei(voice, AL_SOURCE_SPATIALIZE_SOFT, source.Spatial());
    alSourcef(voice, AL_REFERENCE_DISTANCE, source.MinDistance());
    // Never below the reference distance: a minimum of 5 with a maximum of 3 gives 5.
    alSourcef(voice, AL_MAX_DISTANCE, std::max(source.MinDistance(), source.MaxDistance()));
    alSource3f(voice, AL_POSITION, position.x, position.y, position.z);
}

bool HasRunOut(ALuint voice) {
    // If the query fails, this value stays and the voice counts as run out.
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

}  // namespace

AudioMixer& AudioMixer::Get() {
    // Never deleted, so clips and listeners that go late in the program's exit can still call it.
    static AudioMixer* const mixer = new AudioMixer();
    return *mixer;
}

AudioMixer::AudioMixer() {
    FrameLoop::Add(FramePhase::Simulate, [this] { Update(); });
    FrameLoop::Add(FramePhase::Shutdown, [this] { Close(); });
}

AudioMixer::~AudioMixer() = default;

// Deletes the OpenAL source together with its record. Pointers from FindVoice or NewVoice must not
// be used after this, as erasing can move the voices.
template <class Predicate>
void AudioMixer::EndVoices(Predicate ends) {
    std::erase_if(mVoices, [&](const Voice& voice) {
        if (!ends(voice)) return false;
        alDeleteSources(1, &voice.name);
        return true;
    });
}

// The output has to exist before the first OpenAL call. A source that has a voice keeps it:
// alSourcePlay resumes a paused one and restarts a playing one.
void AudioMixer::Play(const AudioSource& source) {
    if (mClosed) return;
    if (!mOutput) mOutput = std::make_unique<AudioOutput>(mWantsCard);
    Voice* voice = FindVoice(source);
    if (!voice) voice = NewVoice(source);
    if (!voice) return EngineLog::Warning("There is no room to play the sound {0}", source.Clip()->Name());
    voice->paused = false;
    // Places the listener and the voice now, so that the sound does not start with stale settings
    // before the next Update.
    PlaceListener();
    CopySettings(source, voice->name);
    alSourcePlay(voice->name);
}

void AudioMixer::Pause(const AudioSource& source) {
    if (Voice* const voice = FindVoice(source)) {
        alSourcePause(voice->name);
        voice->paused = true;
    }
}

void AudioMixer::Stop(const AudioSource& source) {
    EndVoices([&](const Voice& voice) { return voice.source == &source; });
}

bool AudioMixer::IsPlaying(const AudioSource& source) {
    const Voice* const voice = FindVoice(source);
    // A voice that has run out still counts until the next Update removes it.
    return voice && !voice->paused;
}

void AudioMixer::Forget(const AudioClip& clip) {
    // The voices go first, because OpenAL does not delete a buffer that a source still uses.
    EndVoices([&](const Voice& voice) { return voice.clip == &clip; });
    if (const auto buffer = mBuffers.extract(clip.Id())) alDeleteBuffers(1, &buffer.mapped());
}

AudioMixer::Voice* AudioMixer::FindVoice(const AudioSource& source) {
    const auto found = std::ranges::find(mVoices, &source, &Voice::source);
    return found == mVoices.end() ? nullptr : &*found;
}

AudioMixer::Voice* AudioMixer::NewVoice(const AudioSource& source) {
    const ALuint buffer = BufferOf(*source.Clip());
    ALuint name = 0;
    alGenSources(1, &name);
    // OpenAL leaves the name at 0 when it has no source to give. The clip's buffer stays for the
    // next try.
    if (name == 0) return nullptr;
    alSourcei(name, AL_BUFFER, static_cast<ALint>(buffer));
    return &mVoices.emplace_back(Voice{&source, source.Clip(), name});
}

unsigned AudioMixer::BufferOf(AudioClip& clip) {
    // A clip seen for the first time gets a 0 here, which is never the name of a real buffer.
    ALuint& buffer = mBuffers[clip.Id()];
    if (buffer == 0) {
        // Takes the samples out of the clip. alBufferData copies them, so they are freed at the
        // end of this block and the clip is not held in memory twice.
        const std::vector<int16_t> samples = std::exchange(clip.mSamples, {});
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(sizeof(int16_t)) * clip.SampleCount() * clip.Channels(), clip.Frequency());
    }
    return buffer;
}

void AudioMixer::PlaceListener() const {
    // Without a listener the voices play on in silence, so they are at the right place when one
    // appears.
    alListenerf(AL_GAIN, mListeners.empty() ? 0 : 1);
    if (mListeners.empty()) return;
    const Transform& ears = mListeners.back()->GetTransform();
    const Vector3 position = Mirrored(ears.Position());
    const Vector3 forward = Mirrored(ears.Forward());
    const Vector3 up = Mirrored(ears.Up());
    const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioMixer::Update() {
    mMix.clear();
    // Also true with no voices at all. Past this line there is a voice, so Play has made mOutput.
    if (std::ranges::all_of(mVoices, &Voice::paused)) return;
    PlaceListener();
    for (const Voice& voice : mVoices) CopySettings(*voice.source, voice.name);
    if (!mOutput->HasCard()) {
        mSamplesOwed += std::min<double>(Time::UnscaledDeltaTime(), kMaxMixSeconds) * AudioOutput::kFrequency;
        // Only whole samples can be rendered, and the fraction is carried over: of 735.6 owed, 735
        // are rendered now and 0.6 waits for the next frame.
        const auto count = static_cast<size_t>(mSamplesOwed);
        mSamplesOwed -= static_cast<double>(count);
        mMix.resize(count * AudioOutput::kChannels);
        mOutput->Render(mMix);
    }
    // Comes after the rendering, which may bring voices to their end. Paused voices are not
    // stopped and stay.
    EndVoices([](const Voice& voice) { return HasRunOut(voice.name); });
}

// Voices, buffers and output go in this order, since the sources use the buffers and both need the
// open output. mClosed then keeps a late Play from opening a new one.
void AudioMixer::Close() {
    EndVoices([](const Voice&) { return true; });
    for (const auto& [clip, buffer] : std::exchange(mBuffers, {})) alDeleteBuffers(1, &buffer);
    mOutput.reset();
    mClosed = true;
}

}  // namespace vyr
