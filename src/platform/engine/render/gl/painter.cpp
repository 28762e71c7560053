/*
 * Turns draw calls into uniforms, render state and OpenGL draw commands. `Draw` binds the mesh,
 * picks the shader variant and fills the bone block once, then `DrawPass` sends the values of the
 * material, the view and the object and issues the command for each pass. A painter remembers its
 * last program and material to avoid sending the same values again, and its serial tells a program
 * whether it has this view's values yet. The `Cover` methods draw a quad along the same path. The
 * target is bound only in the constructor, so the use of two painters must not interleave.
 */
#include "platform/engine/render/gl/painter.h"

#include <algorithm>

#include <GLES3/gl3.h>
#include <glm/common.hpp>

#include "platform/base/immortal.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/builtin_asset.h"
#include "platform/engine/render/display/quality_settings.h"
#include "platform/engine/render/gl/mesh_buffers.h"
#include "platform/engine/render/gl/program.h"
#include "platform/engine/render/gl/state.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/light.h"
#include "platform/engine/render/scene/render_settings.h"
#include "platform/engine/scene/transform.h"

namespace vyr::gl {
namespace {

// Must not be less than the most that `QualitySettings::LightsPerObject` returns, which is 4.
constexpr int kMaxLights = 4;

uint64_t sLastSerial = 0;
RenderStats sStats;

void Send(int location, const Matrix4x4& matrix) {
    glUniformMatrix4fv(location, 1, GL_FALSE, &matrix[0].x);
}

void Send(int location, Color color) {
    glUniform3f(location, color.r, color.g, color.b);
}

uint32_t VariantOf(const DrawCall& call) {
    const Mesh& mesh = *call.geometry->mesh;
    uint32_t variant = call.lightmap ? ShaderSource::kLightmap : 0;
    // Skinning needs both bones from the geometry and weights from the mesh; with either missing,
    // the mesh is drawn rigid.
    if (!call.geometry->bones.empty() && mesh.Has(mesh.BoneWeights())) variant |= ShaderSource::kSkinned;
    const auto& keywords = call.shader->Source().keywords;
    for (size_t i = 0; i < keywords.size(); ++i) {
        // A keyword's bit follows from its place in the source's list, so the list's order is part
        // of the variant's meaning.
        if (call.material->IsKeywordEnabled(keywords[i])) variant |= ShaderSource::kFirstKeyword << i;
    }
    return variant;
}

/// The prelude's `uFog`.
Vector4 FogFactors(const RenderSettings& settings) {
    if (!settings.fog) return {0, 1, 0, 0};
    if (settings.fogMode == FogMode::Exponential) return {0, 1, settings.fogDensity, 0};
    if (settings.fogMode == FogMode::ExponentialSquared) return {0, 1, 0, settings.fogDensity};
    // The lower bound keeps the divisions finite when the end is not beyond the start. A start of
    // 10 and an end of 60 give -0.02 and 1.2, and -0.02 * d + 1.2 is 1 at distance 10 and 0 at 60.
    const float span = std::max(settings.fogEndDistance - settings.fogStartDistance, 1e-3f);
    return {-1 / span, settings.fogEndDistance / span, 0, 0};
}

/// How much a light matters to an object; 0 when it does not reach it. Directional lights come before all others.
float Importance(const Light& light, const DrawCall& call) {
    constexpr float kDirectionalBonus = 1000;
    if (!(light.cullingMask & call.layer) || !(light.intensity > 0)) return 0;
    if (light.type == LightType::Directional) return kDirectionalBonus + light.intensity;
    const Vector3 place = light.GetTransform().Position();
    // Measured to the nearest point of the object's box, so it is 0 for a light inside. At
    // distance 4, a light of range 10 and intensity 2 counts 2 * (1 - 0.4) = 1.2. A range of 0
    // never passes the test below, so nothing is divided by it.
    const float distance = Distance(place, glm::clamp(place, call.bounds.Min(), call.bounds.Max()));
    return distance < light.range ? light.intensity * (1 - distance / light.range) : 0;
}

void SendLights(const Program& program, const DrawCall& call) {
    // The most important first.
    std::pair<float, const Light*> chosen[kMaxLights] = {};
    for (const Light* light : Light::All()) {
        std::pair candidate{Importance(*light, call), light};
        for (auto& held : chosen) {
            // The light that is pushed out moves on to the next place. With 5, 3, 0, 0 held, a 4
            // gives 5, 4, 3, 0. Empty places hold 0 and the comparison is strict, so lights that
            // do not reach the object stay out.
            if (candidate.first > held.first) std::swap(candidate, held);
        }
    }

    Vector4 places[kMaxLights];
    Vector3 colors[kMaxLights];
    int count = 0;
    // The limit is tested before the array is read, so `count` cannot index past its end.
    for (; count < QualitySettings::LightsPerObject() && chosen[count].second; ++count) {
        const Light& light = *chosen[count].second;
        // The fourth component tells the kinds apart: 0 for a direction towards the light, one
        // over the range for a position.
        places[count] = light.type == LightType::Directional
                            ? Vector4(-light.GetTransform().Forward(), 0)
                            : Vector4(light.GetTransform().Position(), 1 / light.range);
        colors[count] = Vector3(light.color.r, light.color.g, light.color.b) * light.intensity;
    }
    glUniform1i(program.Location(EngineUniform::LightCount), count);
    glUniform4fv(program.Location(EngineUniform::LightPlace), count, &places[0].x);
    glUniform3fv(program.Location(EngineUniform::LightColor), count, &colors[0].x);
}

/// Fills the prelude's block of bones, the only block there is, with the top three rows of each. The buffer takes the
/// whole block's size, but only the palette's slots are copied: the vertices name no others.
void SendBones(std::span<const Matrix4x4> bones, const std::vector<int32_t>& palette) {
    // Static because 256 bones of 48 bytes make 12 KiB, a lot for the stack.
    static float rows[MeshBuffers::kMaxBones][3][4];
    for (size_t slot = 0; slot < palette.size(); ++slot) {
        const auto index = static_cast<size_t>(palette[slot]);
        // An index outside the bones, negative ones included since they wrap to huge values, falls
        // back on the first bone. There must be at least one, which `VariantOf` ensures.
        const Matrix4x4& bone = bones[index < bones.size() ? index : 0];
        for (int row = 0; row < 3; ++row) {
            // Matrices are indexed by column first, so this also transposes.
            for (int column = 0; column < 4; ++column) rows[slot][row][column] = bone[column][row];
        }
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, Immortal<Name<Kind::Buffer>>().Get());
    // Fresh storage for each call lets the driver keep the old bones for draws that it has not
    // finished.
    glBufferData(GL_UNIFORM_BUFFER, sizeof rows, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(palette.size() * sizeof rows[0]), rows);
}

void SendObject(const Program& program, const DrawCall& call) {
    Send(program.Location(EngineUniform::Model), call.geometry->to_world);
    if (call.projector) Send(program.Location(EngineUniform::Projector), *call.projector);
    // A location is negative when the program does not use the uniform, which saves choosing
    // lights for unlit shaders.
    if (program.Location(EngineUniform::LightCount) >= 0) SendLights(program, call);
    if (call.lightmap) {
        glUniform4fv(program.Location(EngineUniform::LightmapPlacement), 1, &call.lightmap_placement.x);
        glActiveTexture(GL_TEXTURE0 + Program::kLightmapUnit);
        call.lightmap->Bind();
    }
    if (const int location = program.Location(EngineUniform::BonesPerVertex); location >= 0) {
        const int own = call.geometry->bones_per_vertex;
        glUniform1i(location, own > 0 ? own : QualitySettings::BonesPerVertex());
    }
}

/// Whether the geometry's triangles come out with their corners in the other order.
bool IsMirrored(const Geometry& geometry) {
    // Two mirrorings cancel out, hence the inequality. The first bone speaks for the whole
    // skeleton.
    return Mirrors(geometry.to_world) != (!geometry.bones.empty() && Mirrors(geometry.bones[0]));
}

}  // namespace

Painter::Painter(Surface& target, Area area, const Matrix4x4& view, const Matrix4x4& projection)
    : mSerial(++sLastSerial), mSize(area.width, area.height), mView(view), mViewProjection(projection * view) {
    target.Bind(area);
}

// The projection maps 0..1 to OpenGL's -1..1: 0.25 becomes 2 * 0.25 - 1 = -0.5.
Painter::Painter(Surface& target, Area area) : Painter(target, area, {}, Compose({-1, -1, 0}, {}, {2, 2, 1})) {
    mFlat = true;
}

RenderStats Painter::TakeStats() {
    return std::exchange(sStats, {});
}

void Painter::Draw(const DrawCall& call, int pass) {
    Mesh& mesh = *call.geometry->mesh;
    // Comes before the palette is read below, since binding may rebuild it.
    mesh.Buffers().Bind(mesh);
    const uint32_t variant = VariantOf(call);
    if (variant & ShaderSource::kSkinned) SendBones(call.geometry->bones, mesh.Buffers().Palette());

    if (pass != Graphics::kAllPasses) return DrawPass(call, pass, variant);
    for (int each = 0; each < call.shader->PassCount(); ++each) DrawPass(call, each, variant);
}

void Painter::DrawPass(const DrawCall& call, int pass, uint32_t variant) {
    Program& program = call.shader->GetProgram(pass, variant);
    // Materials are compared by address, so a change to a material's values between two draws of
    // one painter goes unseen unless `mMaterial` is reset.
    if (&program != mProgram || call.material != mMaterial) {
        program.Use(call.material->Values());
        mProgram = &program;
        mMaterial = call.material;
    }
    // Uniform calls act on the program in use, so this and `SendObject` must follow `Use`.
    if (program.EnterView(mSerial)) SendView(program);
    SendObject(program, call);

    RenderState state = call.shader->Source().passes[pass].state;
    if (mFlat) {
        state.depth_test = DepthTest::Always;
        state.depth_write = false;
        state.cull = CullMode::Off;
    } else if (state.cull != CullMode::Off && IsMirrored(*call.geometry)) {
        // Mirroring reverses the corners' order, which turns front faces into back faces; culling
        // the other side keeps the visible ones.
        state.cull = state.cull == CullMode::Back ? CullMode::Front : CullMode::Back;
    }
    Apply(state);

    ++sStats.draw_calls;
    if (call.lines) return glDrawArrays(GL_LINES, call.range.first, call.range.count);
    sStats.triangles += call.range.count / 3;
    // OpenGL wants the start in bytes within the bound index buffer: first index 6 is byte 24.
    glDrawElements(GL_TRIANGLES, call.range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(call.range.first * sizeof(uint32_t)));
}

void Painter::SendView(const Program& program) const {
    const RenderSettings& settings = RenderSettings::Current();
    // The last column of the inverse view matrix is the camera's position.
    const Vector3 camera = Inverse(mView)[3];
    const Vector4 fog = FogFactors(settings);
    Send(program.Location(EngineUniform::View), mView);
    Send(program.Location(EngineUniform::ViewProjection), mViewProjection);
    Send(program.Location(EngineUniform::Ambient), settings.ambientLight);
    Send(program.Location(EngineUniform::FogColor), settings.fogColor);
    glUniform4fv(program.Location(EngineUniform::Fog), 1, &fog.x);
    glUniform3fv(program.Location(EngineUniform::CameraPosition), 1, &camera.x);
    glUniform2fv(program.Location(EngineUniform::ViewportSize), 1, &mSize.x);
    glUniform1f(program.Location(EngineUniform::Time), Time::GameTime());
}

void Painter::Cover(const Material& material, int pass) {
    Mesh& quad = BuiltinAsset([] { return Mesh::Quad(); });
    // Shifts the quad by half its side, from around the origin to the 0..1 area of a flat painter.
    const Geometry geometry{.mesh = &quad, .to_world = Compose({0.5f, 0.5f, 0}, {}, Vector3(1))};
    Draw({.material = &material, .shader = material.GetShader(), .geometry = &geometry, .range = quad.SubMeshes()[0]},
         pass);
}

void Painter::Cover(Texture* texture) {
    Material& copy = BuiltinAsset([] { return MakeAsset<Material>(); });
    copy.SetShader(&Shader::Copy());
    copy.SetMainTexture(texture);
    // The shared material keeps its address while its texture changes. Without this, a second
    // `Cover` by the same painter would skip `Use` and draw the earlier texture.
    mMaterial = nullptr;
    Cover(copy);
    // The shared material outlives this call and must not go on referring to the caller's texture.
    copy.SetMainTexture(nullptr);
}

}  // namespace vyr::gl
