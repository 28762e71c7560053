/*
 * Simulates a particle system: each Advance hands the elapsed time to a Step, which ages and moves
 * the live particles, then walks through the emission passes that the time covers and adds the
 * newborn. Play, Pause, Stop and Clear only change the state that the next Advance reads.
 * Particles live in world or object space by the worldSpace setting, and Step converts scale,
 * acceleration and launches to match. While stepping, it also gathers the extent from which the
 * bounds are made.
 */
#include "platform/engine/particles/particle_system.h"

#include <algorithm>
#include <limits>

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/particles/particle_renderer.h"
#include "platform/engine/particles/tick_order.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/random.h"

namespace vyr {
namespace {

// Limits that keep a step's work finite, whatever content says.
constexpr float kShortestPass = 0.01f;
constexpr float kLongestTime = 1e5f;
constexpr float kHighestRate = 1e6f;

/// From the middle of a square of side 1 to its corner, rounded up.
constexpr float kCornerReach = 0.71f;

/// A start value, less a random part of its `variation`.
float Varied(float value, float variation) {
    // The variation only ever lowers the value: 4 with a variation of 0.25 gives something between
    // 3 and 4.
    return variation > 0 ? value * (1 - Clamp01(variation) * Random::Value()) : value;
}

/// A birthplace, and the unit direction of flight from it.
Ray Launch(const EmitterShape& shape) {
    // `share` sets both the distance from the axis and the lean. With an angle of 25, a cone
    // particle born halfway out leans by 12.5 degrees, and one at the centre flies straight up.
    const auto leaning = [&](Vector2 outwards, float share) {
        const Vector3 level(outwards.x, 0, outwards.y);
        const float angle = shape.angle * share * kDegToRad;
        return Ray{level * (shape.radius * share), kUp * std::cos(angle) + level * std::sin(angle)};
    };
    const Vector2 spot = Random::InsideUnitCircle();
    switch (shape.kind) {
        case EmitterShape::Kind::Sphere: {
            const Vector3 direction = Random::OnUnitSphere();
            // The cube root spreads births evenly through the volume: the inner half of the radius
            // holds an eighth of it, and the cube root of 0.125 is 0.5.
            return {direction * (shape.radius * std::cbrt(Random::Value())), direction};
        }
        case EmitterShape::Kind::Box:
            return {(Vector3{Random::Value(), Random::Value(), Random::Value()} - 0.5f) * shape.size, kUp};
        case EmitterShape::Kind::Ring: return leaning(Normalized(spot), 1);
        // Any value outside the enum is treated as a cone.
        default: return leaning(Normalized(spot), Length(spot));
    }
}

}  // namespace

/// The work of one `Advance`.
class ParticleSystem::Step {
public:
    explicit Step(ParticleSystem& system)
        : mSystem(system),
          mSettings(system.Settings()),
          mTransform(system.GetTransform()),
          mScale(mSettings.worldSpace ? system.WorldScale() : 1),
          mAcceleration(mSettings.worldSpace ? mSettings.acceleration * mScale
                                             : mTransform.InverseTransformDirection(mSettings.acceleration)),
          mCapacity(Clamp(mSettings.maxParticles, 0, kParticleLimit)) {}

    // The live particles must move before the emission, because Emit moves each newborn by its own
    // age and a later MoveAll would move it again. MoveAll also starts the extent afresh, and Emit
    // then adds to it.
    void Run(float seconds) {
        MoveAll(seconds);
        for (float left = seconds; left > 0 && mSystem.mEmitting;) left = ContinuePass(left);
        // Sizes between two factors are interpolated, so none exceeds the largest factor. Absolute
        // values are taken because a negative factor still gives a square of that size.
        float growth = mSettings.sizeOverLife.empty() ? 1 : 0;
        for (const float factor : mSettings.sizeOverLife) growth = std::max(growth, std::abs(factor));
        const float reach = mExtent.size * growth * kCornerReach;
        // With no particles the extent is still inside out, so it must not become bounds.
        mSystem.mBounds =
            mSystem.mParticles.empty() ? Bounds() : Bounds::FromMinMax(mExtent.low - reach, mExtent.high + reach);
    }

private:
    /// What a stretch of time does to any particle.
    struct Motion {
        /// Whether the particle is still alive.
        bool Move(Particle& particle) const {
            const Vector3 before = particle.velocity;
            particle.velocity = (before + gain) * damping;
            // The mean of the old and new velocity is exact for steady acceleration without drag:
            // from rest, one second at 10 ends at speed 10 and moves the particle by 5, however
            // many steps it takes.
            particle.position += (before + particle.velocity) * (seconds / 2);
            particle.age += particle.aging * seconds;
            return particle.age < 1;
        }

        float seconds;
        Vector3 gain;
        float damping;
    };

    struct Extent {
        void Include(const Particle& particle) {
            const Vector3 at = particle.position;
            low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
            size = std::max(size, particle.size);
        }

        // Starts inside out, so that the first particle included sets both corners.
        Vector3 low{std::numeric_limits<float>::max()};
        Vector3 high{std::numeric_limits<float>::lowest()};
        float size = 0;
    };

    Motion MotionOver(float seconds) const {
        return {seconds, mAcceleration * seconds, std::exp(-mSettings.drag * seconds)};
    }

    void MoveAll(float seconds) {
        const Motion motion = MotionOver(seconds);
        Extent extent;
        auto kept = mSystem.mParticles.begin();
        // Works on a copy, so a survivor can be written back at `kept`, which never runs ahead of
        // the reading. Closing the gaps this way keeps the particles' order.
        for (Particle particle : mSystem.mParticles) {
            if (!motion.Move(particle)) continue;
            extent.Include(particle);
            *kept++ = particle;
        }
        mSystem.mParticles.erase(kept, mSystem.mParticles.end());
        mExtent = extent;
    }

    /// Goes on until the time or the pass is over, and returns the time that is then left.
    float ContinuePass(float left) {
        const float from = mSystem.mTime;
        // Includes what is left of a start delay, as mTime is then negative. The lower bound of 0
        // covers a duration that was cut below the time already reached.
        const float until_end = std::max(0.0f, Clamp(mSettings.duration, kShortestPass, kLongestTime) - from);
        const float span = std::min(left, until_end);
        left -= span;
        mSystem.mTime += span;
        // `left` is now the time after this stretch, by which its newborn are older still. With
        // duration 5, time 4.5 and 2 seconds to go, 0.5 is spent here and 1.5 is passed on.
        if (mSettings.emission) EmitBetween(std::max(from, 0.0f), mSystem.mTime, left);
        // The comparison is exact because std::min returned one of the two values. The next pass
        // starts at 0 and not through Rewind, so the start delay is not repeated.
        if (span == until_end) mSystem.mTime = 0, mSystem.mEmitting = mSettings.loop;
        return left;
    }

    /// Each particle is born at its own moment, so that a stream does not come in clumps, one for each frame.
    void EmitBetween(float from, float to, float time_after) {
        if (to <= from) return;
        for (const ParticleBurst& burst : mSettings.bursts) {
            // The start is included and the end is not, so a burst on the border of two frames
            // fires once.
            if (burst.time < from || burst.time >= to) continue;
            for (int i = std::min(burst.count, Room()); i > 0; --i) Emit(to - burst.time + time_after);
        }
        const float rate = Clamp(mSettings.rate, 0.0f, kHighestRate);
        // With 0.4 owed, a rate of 10 over 0.25 seconds makes 2.9: two are due and 0.9 stays owed.
        // They were born 0.19 and 0.09 seconds before the end. What is due leaves the debt even
        // when there is no room, so missed births are not made up later. At rate 0 nothing is due,
        // and the division by the rate is not reached.
        const float owed = mSystem.mOwed + rate * (to - from), due = std::floor(owed);
        mSystem.mOwed = owed - due;
        // Where there is no room for all, the youngest are born.
        for (int later = static_cast<int>(std::min<float>(due, Room())) - 1; later >= 0; --later) {
            Emit((mSystem.mOwed + static_cast<float>(later)) / rate + time_after);
        }
    }

    int Room() const { return std::max(0, mCapacity - mSystem.ParticleCount()); }

    void Emit(float seconds_ago) {
        const float lifetime = Varied(mSettings.startLifetime, mSettings.variation.lifetime);
        // Written as a negation so that a NaN is refused as well. It also keeps the division for
        // `aging` away from zero.
        if (!(lifetime > 0)) return;
        const Ray launch = Launch(mSettings.shape);
        Particle particle{.position = launch.origin,
                          .velocity = launch.direction * Varied(mSettings.startSpeed, mSettings.variation.speed),
                          .aging = 1 / lifetime,
                          .size = std::abs(Varied(mSettings.startSize, mSettings.variation.size)) * mScale,
                          .rotation = 1 - Varied(1, mSettings.variation.rotation)};
        if (mSettings.worldSpace) {
            particle.position = mTransform.TransformPoint(particle.position);
            particle.velocity = TransformVector(mTransform.LocalToWorld(), particle.velocity);
        }
        // Must follow the change to world space, since the acceleration is in the particles'
        // space. A particle whose life would already be over is dropped.
        if (!MotionOver(seconds_ago).Move(particle)) return;
        mExtent.Include(particle);
        mSystem.mParticles.push_back(particle);
    }

    ParticleSystem& mSystem;
    const ParticleSettings& mSettings;
    const Transform& mTransform;
    /// From the settings' units to those of the particles' space.
    const float mScale;
    // Computed from mSettings, mTransform and mScale, so it must stay declared after them.
    const Vector3 mAcceleration;
    const int mCapacity;
    Extent mExtent;
};

VYR_DESCRIBE(ParticleSystem) {
    type.TickOrder(kAfterMovement)
        .Field("duration", &ParticleSettings::duration)
        .Field("loop", &ParticleSettings::loop)
        .Field("playOnEnable", &ParticleSettings::playOnEnable)
        .Field("startDelay", &ParticleSettings::startDelay)
        .Field("worldSpace", &ParticleSettings::worldSpace)
        .Field("maxParticles", &ParticleSettings::maxParticles)
        .Field("emission", &ParticleSettings::emission)
        .Field("rate", &ParticleSettings::rate)
        .Field("bursts", &ParticleSettings::bursts)
        .Field("shape", &ParticleSettings::shape)
        .Field("startLifetime", &ParticleSettings::startLifetime)
        .Field("startSpeed", &ParticleSettings::startSpeed)
        .Field("startSize", &ParticleSettings::startSize)
        .Field("startColor", &ParticleSettings::startColor)
        .Field("variation", &ParticleSettings::variation)
        .Field("acceleration", &ParticleSettings::acceleration)
        .Field("drag", &ParticleSettings::drag)
        .Field("spin", &ParticleSettings::spin)
        .Field("colorOverLife", &ParticleSettings::colorOverLife)
        .Field("sizeOverLife", &ParticleSettings::sizeOverLife);
}

void ParticleSystem::Play() {
    // The pause is lifted before anything else is tested. If only leftover particles were paused,
    // they go on and no new pass begins.
    if (std::exchange(mPaused, false) || mEmitting) return;
    mEmitting = true;
    Rewind();
}

void ParticleSystem::Pause() {
    if (IsPlaying()) mPaused = true;
}

void ParticleSystem::Stop() {
    mEmitting = mPaused = false;
}

void ParticleSystem::Clear() {
    mParticles.clear();
    mBounds = {};
    // With the emission over and the particles gone, a pause has nothing left to hold. Were it
    // kept, the next Play would merely lift it and begin no pass.
    mPaused = mPaused && mEmitting;
    Rewind();
}

void ParticleSystem::Rewind() {
    // Counting up from a negative time makes the delay part of the first pass, where EmitBetween
    // gives birth to nothing before 0.
    mTime = -Clamp(startDelay, 0.0f, kLongestTime);
    mOwed = 0;
}

void ParticleSystem::Advance(float seconds) {
    if (IsPlaying() && seconds > 0) Step(*this).Run(std::min(seconds, kLongestTime));
}

float ParticleSystem::WorldScale() const {
    const Matrix4x4& to_world = GetTransform().LocalToWorld();
    // The first three rows are the object's axes in the world, so their lengths are its scales: 1,
    // 3 and 2 give 3.
    return std::max({Length(Vector3(to_world[0])), Length(Vector3(to_world[1])), Length(Vector3(to_world[2]))});
}

ParticleRenderer& ParticleSystem::GetRenderer() {
    return *GetSceneObject().GetOrAddComponent<ParticleRenderer>();
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnLateUpdate() {
    Advance(Time::DeltaTime());
}

// Leaves neither particles nor a pass, so a later Play starts from the delay again.
void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

}  // namespace vyr
