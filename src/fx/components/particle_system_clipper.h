#pragma once

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Renderer;
class Shader;
class UIPanel;

/// On the object of a soft-clipping panel: keeps the particles and meshes below it inside the panel's area. In every
/// frame it gives their own materials a clipping shader and that area.
///
/// The widgets, which lie in a lower layer, add it by name and send it "UpdateClip" (a flag) and "SetParticleClip"
/// (a `Vector4`).
class ParticleSystemClipper final : public Component {
    VYR_CLASS(ParticleSystemClipper, Component);

public:
    static constexpr char kShaderName[] = "S5/Particles/UVScroll/AdditiveMeshRenderer";

    /// Nothing is kept from one clip to the next, so each is as good as a forced one.
    void UpdateClip(bool force);
    /// Stores the four factors, which no shader reads, and clips.
    void SetParticleClip(Vector4 factors);

private:
    void OnStart() override;
    void OnLateUpdate() override { UpdateClip(true); }
    /// In the world: the least x and y, then the greatest.
    Vector4 ClipArea() const;
    void Clip(Renderer& renderer, Vector4 area) const;

    Handle<UIPanel> m_targetPanel;
    Ref<Shader> particle_shader;
    Vector4 mFactors{0.5f};
};

}  // namespace vyr
