#pragma once

#include <vector>

#include "platform/base/math.h"

namespace vyr {

/// Extra particles, all at once, at a time within each pass of the system's duration.
struct ParticleBurst {
    float time = 0;
    int count = 0;

    void VisitFields(auto&& visit) { visit("time", time), visit("count", count); }
};

/// Where particles are born and which way they fly, in the space of the system's object.
struct EmitterShape {
    enum class Kind {
        Cone = 0,    ///< On a disc of `radius` about +Y, leaning outwards by up to `angle`.
        Sphere = 1,  ///< Within `radius`, flying outwards.
        Box = 2,     ///< Within `size`, flying along +Y.
        Ring = 3,    ///< On the circle of `radius` about +Y, leaning outwards by exactly `angle`.
    };

    Kind kind = Kind::Cone;
    float radius = 0;
    float angle = 25;
    Vector3 size{1};

    void VisitFields(auto&& visit) {
        visit("kind", kind), visit("radius", radius), visit("angle", angle), visit("size", size);
    }
};

/// How far each particle may fall short of a start value, as a share of it: 0 makes all alike.
struct ParticleVariation {
    float lifetime = 0;
    float speed = 0;
    float size = 0;
    /// Of a whole turn, for the angle at birth.
    float rotation = 0;

    void VisitFields(auto&& visit) {
        visit("lifetime", lifetime), visit("speed", speed), visit("size", size), visit("rotation", rotation);
    }
};

/// Everything that content says about a particle system, under the names of its fields. Times are seconds.
struct ParticleSettings {
    /// One pass of emission.
    float duration = 5;
    bool loop = true;
    /// Starts playing whenever it is enabled.
    bool playOnEnable = true;
    float startDelay = 0;
    /// Particles stay where they are when the object moves.
    bool worldSpace = false;
    int maxParticles = 1000;

    bool emission = true;
    /// Particles a second.
    float rate = 10;
    std::vector<ParticleBurst> bursts;
    EmitterShape shape;

    float startLifetime = 5;
    float startSpeed = 5;
    /// The side of a particle's square.
    float startSize = 1;
    Color startColor = kWhite;
    ParticleVariation variation;

    /// Along the world's axes.
    Vector3 acceleration;
    /// How fast the speed dies away: it falls to about a third in 1 / drag seconds.
    float drag = 0;
    /// Degrees a second, clockwise.
    float spin = 0;
    // Factors, evenly spaced over a particle's life.
    std::vector<Color> colorOverLife;
    std::vector<float> sizeOverLife;
};

}  // namespace vyr
