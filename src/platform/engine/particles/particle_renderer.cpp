/*
 * Turns the live particles of the system on the same object into a mesh of world-space squares,
 * rebuilt for the camera at hand. BuildMesh picks the axes for the facing, and WriteSquares does
 * the shared work of size, colour, corners and texture coordinates. Particles may be kept in world
 * or object space, so positions, velocities and bounds go through ParticlesToWorld first.
 */
#include "platform/engine/particles/particle_renderer.h"

#include <algorithm>

#include "platform/engine/object/describe.h"
#include "platform/engine/particles/facing.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// From the middle of a square to its right and upper edges.
struct Axes {
    // Turns clockwise as seen with `right` to the right: a quarter turn takes `right` to -`up` and
    // `up` to `right`.
    Axes Turned(float turns) const {
        const float sine = std::sin(turns * 2 * kPi), cosine = std::cos(turns * 2 * kPi);
        return {right * cosine - up * sine, up * cosine + right * sine};
    }

    Vector3 right;
    Vector3 up;
};

/// Evenly spaced values from 0 to 1, joined by straight lines.
template <class T>
class Ramp {
public:
    // Keeps a pointer to the stops, which must outlive the ramp, but a copy of the end value,
    // since `otherwise` may be a temporary.
    Ramp(const std::vector<T>& stops, const T& otherwise)
        : mStops(stops.data()),
          mLast(static_cast<int>(stops.size()) - 1),
          mEnd(stops.empty() ? otherwise : stops.back()) {}

    /// `t` is not negative.
    T At(float t) const {
        const float place = t * static_cast<float>(mLast);
        const int index = static_cast<int>(place);
        // Covers the end and the short lists too: one stop gives mLast 0 and none gives -1, so
        // index 0 already returns mEnd. With three stops, t = 0.75 gives place 1.5, halfway
        // between the last two.
        if (index >= mLast) return mEnd;
        return mStops[index] + (mStops[index + 1] - mStops[index]) * (place - static_cast<float>(index));
    }

private:
    const T* mStops;
    int mLast;
    T mEnd;
};

Matrix4x4 ParticlesToWorld(const ParticleSystem& system) {
    return system.Settings().worldSpace ? Matrix4x4(1) : system.GetTransform().LocalToWorld();
}

/// `axes_of(particle, world position, half its size in its own space)` turns each square.
template <class F>
void WriteSquares(const ParticleSystem& system, Mesh& mesh, F axes_of) {
    const ParticleSettings& settings = system.Settings();
    const Matrix4x4 to_world = ParticlesToWorld(system);
    const Ramp sizes(settings.sizeOverLife, 1.0f);
    const Ramp colors(settings.colorOverLife, kWhite);
    const Color start_color = settings.startColor;
    const size_t vertices = 4 * system.Particles().size();
    mesh.EditPositions().resize(vertices);
    mesh.EditColors().resize(vertices);
    Vector3* corner = mesh.EditPositions().data();
    Color32* color = mesh.EditColors().data();

    for (const Particle& particle : system.Particles()) {
        const Vector3 center = TransformPoint(to_world, particle.position);
        const float half = particle.size / 2 * sizes.At(particle.age);
        const Color32 tint = ToColor32(start_color * colors.At(particle.age));
        const auto [right, up] = axes_of(particle, center, half);
        *corner++ = center - right - up;
        *corner++ = center - right + up;
        *corner++ = center + right + up;
        *corner++ = center + right - up;
        color = std::fill_n(color, 4, tint);
    }

    // The same four coordinates repeat for every square, in the order of the corners above, so
    // those from an earlier build stay valid and only growth needs new ones.
    std::vector<Vector2>& uvs = mesh.EditUvs();
    while (uvs.size() < vertices) uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    uvs.resize(vertices);
    mesh.SetQuads(system.ParticleCount());
}

void WriteFlatSquares(const ParticleSystem& system, Mesh& mesh, Axes unit) {
    const float turns_a_second = system.Settings().spin / 360;
    WriteSquares(system, mesh, [=](const Particle& particle, Vector3, float half) {
        const Axes axes{unit.right * half, unit.up * half};
        if (turns_a_second == 0 && particle.rotation == 0) return axes;
        // Age over aging is the seconds since birth. At a spin of 90, a particle of age 0.5 and a
        // lifetime of 4 seconds has turned for 2 seconds, which is half a turn.
        return axes.Turned(particle.rotation + turns_a_second * particle.age / particle.aging);
    });
}

}  // namespace

VYR_DESCRIBE(ParticleRenderer) {
    type.Field("facing", &ParticleRenderer::mFacing).Field("stretch", &ParticleRenderer::mStretch);
}

ParticleRenderer::ParticleRenderer() = default;
ParticleRenderer::~ParticleRenderer() = default;

// A system without particles counts as none, so callers have a single empty case.
const ParticleSystem* ParticleRenderer::System() const {
    const auto* system = GetSceneObject().GetComponent<ParticleSystem>();
    return system && system->ParticleCount() > 0 ? system : nullptr;
}

Bounds ParticleRenderer::WorldBounds() const {
    const ParticleSystem* system = System();
    if (!system) return {GetTransform().Position()};
    Bounds bounds = system->ParticleBounds();
    if (mFacing == ParticleFacing::Velocity) {
        float fastest = 0;
        for (const Particle& particle : system->Particles())
            fastest = std::max(fastest, LengthSquared(particle.velocity));
        // BuildMesh lengthens a square by half the stretch at either end. At speed 10 and a
        // stretch of 0.05 that is 0.25, added on every axis because the flight may point anywhere.
        bounds.extents += std::sqrt(fastest) * std::abs(mStretch) / 2;
    }
    return bounds.Transformed(ParticlesToWorld(*system));
}

Mesh* ParticleRenderer::BuildMesh(const Camera& camera) {
    const ParticleSystem* system = System();
    if (!system) return nullptr;
    // One mesh serves every call, so a result holds only until the next build, even one for
    // another camera.
    if (!mMesh) (mMesh = MakeAsset<Mesh>())->MarkDynamic();

    const Matrix4x4 to_world = ParticlesToWorld(*system);
    // World-space particles got the object's scale in their size at birth; the others get it here.
    const float scale = system->Settings().worldSpace ? 1 : system->WorldScale();
    const Axes screen{camera.GetTransform().Right() * scale, camera.GetTransform().Up() * scale};
    if (mFacing == ParticleFacing::Velocity) {
        WriteSquares(*system, *mMesh, [&](const Particle& particle, Vector3 center, float half) {
            const Vector3 velocity = TransformVector(to_world, particle.velocity), ahead = Normalized(velocity);
            const Vector3 right = Normalized(Cross(DirectionToEye(camera, center), ahead));
            // A particle at rest, or one flying along the line to the eye, gives no sideways
            // direction, so its square faces the screen instead.
            if (right == Vector3()) return Axes{screen.right * half, screen.up * half};
            // The velocity is in world units already and takes no further scale. Size 1 at speed
            // 10 with a stretch of 0.05 gives a length of 1 + 0.5.
            return Axes{right * (half * scale), ahead * (half * scale) + velocity * (mStretch / 2)};
        });
    } else {
        // The matrix rows carry the object's scale in their lengths, so they are not multiplied by
        // `scale`.
        WriteFlatSquares(*system, *mMesh, mFacing == ParticleFacing::Up ? Axes{to_world[0], to_world[2]} : screen);
    }
    return mMesh;
}

Geometry ParticleRenderer::PrepareGeometry(const Camera& camera) {
    return {.mesh = BuildMesh(camera)};
}

}  // namespace vyr
