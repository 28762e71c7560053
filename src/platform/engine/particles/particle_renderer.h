#pragma once

#include "platform/engine/render/scene/renderer.h"

namespace vyr {

class ParticleSystem;

/// How a particle's square is turned.
enum class ParticleFacing {
    Camera = 0,
    /// Its texture's V axis lies along its flight, and it grows longer with its speed.
    Velocity = 1,
    /// Flat in the XZ plane of the particles' space.
    Up = 2,
};

/// Draws the particles of the `ParticleSystem` on its object, oldest first, in one call. Their colours are the vertex
/// colours. Fields: "facing", "stretch".
class ParticleRenderer final : public Renderer {
    VYR_CLASS(ParticleRenderer, Renderer);

public:
    ParticleRenderer();
    ~ParticleRenderer() override;

    ParticleFacing Facing() const { return mFacing; }
    void SetFacing(ParticleFacing facing) { mFacing = facing; }
    /// When facing by velocity: the seconds of flight that are added to a particle's length.
    float Stretch() const { return mStretch; }
    void SetStretch(float seconds) { mStretch = seconds; }

    Bounds WorldBounds() const override;
    /// The particles' squares in the world, as `camera` sees them; null when there are none.
    Mesh* BuildMesh(const Camera& camera);

private:
    const ParticleSystem* System() const;
    Geometry PrepareGeometry(const Camera& camera) override;

    ParticleFacing mFacing = ParticleFacing::Camera;
    float mStretch = 0.05f;
    Ref<Mesh> mMesh;
};

}  // namespace vyr
