/*
 * Exposes what plays over time to Lua: animation clips with their players, animators, particle
 * systems and audio sources. Three private functions register one area each, and PlaybackWrap runs
 * them in turn. State that results from playing, such as `isPlaying`, has no setter; scripts
 * change it through methods such as Play and Stop. Short forms of a method are lambdas that leave
 * trailing arguments to the C++ defaults.
 */
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"

namespace vyr {
namespace {

void ClipsWrap(lua::State& lua) {
    lua.Class<AnimationClip>("AnimationClip").Property("length", &AnimationClip::Length);

    // The position in a clip can be set in two ways, through `time` or through `normalizedTime`,
    // and each has its own engine setter. Name, clip and length are read-only. No constructor is
    // registered, so scripts do not create states through this entry.
    lua.Class<ClipState>("ClipState")
        .Property("name", &ClipState::Name)
        .Property("clip", &ClipState::Clip)
        .Property("length", &ClipState::Length)
        .Property("time", &ClipState::Time, &ClipState::SetTime)
        .Property("normalizedTime", &ClipState::NormalizedTime, &ClipState::SetNormalizedTime)
        .Property("speed", &ClipState::Speed, &ClipState::SetSpeed)
        .Property("wrapMode", &ClipState::GetWrapMode, &ClipState::SetWrapMode)
        .Property("isPlaying", &ClipState::IsPlaying);

    using Player = AnimationPlayer;
    // Play, Stop and IsPlaying come with and without a name, and the lambdas choose the engine
    // call by their arguments. The lambdas for Play, CrossFade and IsPlaying return the engine's
    // answer, while those for AddClip and Stop return nothing to the script. `&Player::CrossFade`
    // relies on the method having a single overload; adding a second in C++ would make the pointer
    // ambiguous.
    lua.Class<Player>("AnimationPlayer")
        .Property("clip", &Player::DefaultClip, &Player::SetDefaultClip)
        .Property("wrapMode", &Player::GetWrapMode, &Player::SetWrapMode)
        .Property("states", &Player::States)
        .Method("State(name)", &Player::State)
        .Method("AddClip(clip)", [](Player& player, AnimationClip* clip) { player.AddClip(clip); })
        .Method("AddClip(clip, name)",
                [](Player& player, AnimationClip* clip, std::string name) { player.AddClip(clip, name); })
        .Method("RemoveClip(name)", &Player::RemoveClip)
        .Method("Play", [](Player& player) { return player.Play(); })
        .Method("Play(name)", [](Player& player, std::string_view name) { return player.Play(name); })
        .Method("CrossFade(name)", [](Player& player, std::string_view name) { return player.CrossFade(name); })
        .Method("CrossFade(name, seconds)", &Player::CrossFade)
        .Method("Stop", [](Player& player) { player.Stop(); })
        .Method("Stop(name)", [](Player& player, std::string_view name) { player.Stop(name); })
        .Method("IsPlaying", [](Player& player) { return player.IsPlaying(); })
        .Method("IsPlaying(name)", [](Player& player, std::string_view name) { return player.IsPlaying(name); });

    // The one-argument Play lets the engine supply its default for the normalized time; the
    // two-argument form binds the method directly, so both values come from the script.
    lua.Class<Animator>("Animator")
        .Property("currentStateLength", &Animator::CurrentStateLength)
        .Property("normalizedTime", &Animator::NormalizedTime)
        .Method("Play(state)", [](Animator& animator, std::string_view state) { return animator.Play(state); })
        .Method("Play(state, normalizedTime)", &Animator::Play)
        .Method("Replay(normalizedTime)", &Animator::Replay);
}

void ParticleSystemWrap(lua::State& lua) {
    // Emission, looping and start size can be changed by scripts, but `startLifetime` and
    // `duration` can just be read. Playing and paused are two separate flags, and both are changed
    // through the methods rather than by assignment.
    lua.Class<ParticleSystem>("ParticleSystem")
        .Property("emission", &ParticleSystem::EmissionEnabled, &ParticleSystem::SetEmissionEnabled)
        .Property("loop", &ParticleSystem::Loop, &ParticleSystem::SetLoop)
        .Property("startSize", &ParticleSystem::StartSize, &ParticleSystem::SetStartSize)
        .Property("startLifetime", &ParticleSystem::StartLifetime)
        .Property("duration", &ParticleSystem::Duration)
        .Property("particleCount", &ParticleSystem::ParticleCount)
        .Property("isPlaying", &ParticleSystem::IsPlaying)
        .Property("isPaused", &ParticleSystem::IsPaused)
        .Method("Play", &ParticleSystem::Play)
        .Method("Pause", &ParticleSystem::Pause)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

void AudioSourceWrap(lua::State& lua) {
    // A script can ask a clip for its length; playing it is the work of an AudioSource, which
    // receives the clip through its `clip` property.
    lua.Class<AudioClip>("AudioClip").Property("length", &AudioClip::Length);

    // Clip, loop, volume, pitch and spatial are writable through setters. `isPlaying` is
    // read-only, so assigning to it is not a way to start or stop the sound.
    lua.Class<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Property("spatial", &AudioSource::Spatial, &AudioSource::SetSpatial)
        .Property("isPlaying", &AudioSource::IsPlaying)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace

// AnimationCurveWrap calls this at its end, so these types are registered under its position in
// the glue list. A further playback type belongs in one of the three functions below or in a new
// one called from here.
void PlaybackWrap(lua::State& lua) {
    ClipsWrap(lua);
    ParticleSystemWrap(lua);
    AudioSourceWrap(lua);
}

}  // namespace vyr
