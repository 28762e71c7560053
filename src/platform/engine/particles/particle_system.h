#pragma once

#include <span>

#include "platform/engine/particles/particle_settings.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class ParticleRenderer;

struct Particle {
    /// In the world or in the object's space, as the system's settings say. So are its velocity and size.
    Vector3 position;
    /// From 0 at birth to 1 at death.
    float age = 0;
    Vector3 velocity;
    /// 1 over its lifetime.
    float aging = 0;
    float size = 0;
    /// At birth, in turns.
    float rotation = 0;
};

/// Emits particles and moves them, in game time, after the frame's updates. The `ParticleRenderer` beside it draws
/// them. Each call concerns this system alone, not those of child objects. Disabling it stops and clears it.
/// The object's scale applies to the whole effect. Fields: those of `ParticleSettings`.
class ParticleSystem final : public Component, private ParticleSettings {
    VYR_CLASS(ParticleSystem, Component);

public:
    /// No system holds more, whatever its settings.
    static constexpr int kParticleLimit = 100'000;

    /// Goes on after a pause; otherwise begins a new pass unless one is under way. Live particles stay.
    void Play();
    /// Freezes the emission and the particles, which are still drawn.
    void Pause();
    /// Ends the emission; the particles live out their time.
    void Stop();
    /// Removes the particles. A pass that is under way begins again.
    void Clear();
    /// Whether it is emitting or has live particles, and is not paused.
    bool IsPlaying() const { return !mPaused && (mEmitting || !mParticles.empty()); }
    bool IsPaused() const { return mPaused; }
    /// Moves it on by that much time, as each frame does.
    void Advance(float seconds);

    /// While off, time passes as usual but nothing is born.
    bool EmissionEnabled() const { return emission; }
    void SetEmissionEnabled(bool enabled) { emission = enabled; }
    bool Loop() const { return loop; }
    void SetLoop(bool looping) { loop = looping; }
    float StartSize() const { return startSize; }
    void SetStartSize(float size) { startSize = size; }
    /// No particle lives longer.
    float StartLifetime() const { return startLifetime; }
    float Duration() const { return duration; }
    const ParticleSettings& Settings() const { return *this; }
    ParticleSettings& EditSettings() { return *this; }

    int ParticleCount() const { return static_cast<int>(mParticles.size()); }
    /// Oldest first.
    std::span<const Particle> Particles() const { return mParticles; }
    /// Around the particles' squares, in their own space.
    const Bounds& ParticleBounds() const { return mBounds; }
    /// The largest of its object's scales, which is what sizes are multiplied by.
    float WorldScale() const;
    /// The renderer on its object, which is added when there is none.
    ParticleRenderer& GetRenderer();

private:
    class Step;

    void Rewind();
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    std::vector<Particle> mParticles;
    Bounds mBounds;
    /// Within the pass; negative during the start delay.
    float mTime = 0;
    /// The share of a particle that the rate still owes.
    float mOwed = 0;
    bool mEmitting = false;
    bool mPaused = false;
};

}  // namespace vyr
