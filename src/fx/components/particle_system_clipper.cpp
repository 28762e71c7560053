/*
 * Gives the renderers below a soft-clipping panel the clipping shader and the panel's area in
 * world coordinates. The start checks the panel and finds the shader, and each later clip works
 * the area out again and writes it to every material found, so moved panels and newly added
 * effects are picked up.
 */
#include "fx/components/particle_system_clipper.h"

#include "assets/shading/shader_manager.h"
#include "foundation/log/ylog.h"
#include "platform/base/error.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/particles/particle_renderer.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {

VYR_DESCRIBE(ParticleSystemClipper) {
    type.Message("UpdateClip", &ParticleSystemClipper::UpdateClip)
        .Message("SetParticleClip", &ParticleSystemClipper::SetParticleClip);
}

void ParticleSystemClipper::OnStart() {
    m_targetPanel = GetSceneObject().GetComponent<UIPanel>();
    if (!m_targetPanel) throw Error("Cann‘t find the right UIPanel");
    if (m_targetPanel->GetClipping() != UIPanel::Clipping::SoftClip) throw Error("Don‘t need to clip");

    particle_shader = Shader::Find(kShaderName);
    // The shader manager is asked only when the direct lookup finds nothing. If both fail, each
    // clip logs an error and changes no material.
    if (!particle_shader) particle_shader = ShaderManager::Instance().FindShader(kShaderName);
    if (!particle_shader) YLog::LogError("find shader error");
    UpdateClip(true);
}

void ParticleSystemClipper::SetParticleClip(Vector4 factors) {
    mFactors = factors;
    UpdateClip(true);
}

void ParticleSystemClipper::UpdateClip(bool /*force*/) {
    if (!particle_shader) return YLog::LogError("particle_shader  is null");
    if (!m_targetPanel) return;
    const Vector4 area = ClipArea();
    for (auto* mesh : GetSceneObject().GetComponentsInChildren<MeshRenderer>()) Clip(*mesh, area);
    for (auto* system : GetSceneObject().GetComponentsInChildren<ParticleSystem>()) Clip(system->GetRenderer(), area);
}

Vector4 ParticleSystemClipper::ClipArea() const {
    const Vector4 region = m_targetPanel->FinalClipRegion();
    // The region holds a centre and a full size. A region of (10, 0, 200, 100) has the corners
    // (-90, -50) and (110, 50) before they are transformed to the world.
    const Vector3 center(region.x, region.y, 0), half(region.z / 2, region.w / 2, 0);
    const Vector3 low = GetTransform().TransformPoint(center - half);
    const Vector3 high = GetTransform().TransformPoint(center + half);
    return {low.x, low.y, high.x, high.y};
}

void ParticleSystemClipper::Clip(Renderer& renderer, Vector4 area) const {
    static const PropertyId kFancy("_Fancy"), kArea("_Area");
    Material* material = renderer.OwnMaterial();
    if (!material) return;
    // Compared by name, so a material that already has the shader keeps its "_Fancy" value. The
    // area below is written in either case, since it may have changed since the last clip.
    if (!material->GetShader() || material->GetShader()->Name() != kShaderName) {
        material->SetShader(particle_shader);
        if (material->HasProperty(kFancy)) material->SetFloat(kFancy, 0);
    }
    material->SetVector(kArea, area);
}

}  // namespace vyr
