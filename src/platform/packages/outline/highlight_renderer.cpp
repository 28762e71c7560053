/*
 * Draws glowing outlines over a camera's picture in three steps. The renderers below each active
 * highlighter are first drawn as flat colour into a silhouette texture. That is then blurred into
 * half-size textures, across and then down, so that colour spills over the edges. The last pass
 * lays the spilled colour over the picture wherever there is no silhouette. Textures come from a
 * pool for one call, while the two materials are kept from frame to frame.
 */
#include "platform/packages/outline/highlight_renderer.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/packages/outline/highlighter.h"

namespace vyr {
namespace {

// Silhouettes and their blurred copy hold colours that are multiplied by their alpha.
constexpr std::string_view kSilhouetteShader = R"(
@shader "Outline/Silhouette"
@color _Color
@ztest Always
@zwrite Off
@cull Off
@fragment
void main() { fragColor = vec4(_Color.rgb * _Color.a, _Color.a); }
)";

// The first pass averages five taps, at -1, -0.5, 0, 0.5 and 1 times `_Reach`. The second leaves
// the inside of a silhouette as it was. Outside, a blurred alpha of 0.2 gives a cover of 0.5, and
// from 0.4 on the cover is full. Dividing by alpha takes back the multiplication done in the
// silhouettes, and the 0.004 keeps that from dividing by zero.
constexpr std::string_view kGlowShader = R"(
@shader "Outline/Glow"
@texture _MainTex
@texture _Silhouettes clear
@texture _Blurred clear
@vector _Reach
@pass
@fragment
void main() {
    fragColor = vec4(0.0);
    for (float tap = -1.0; tap <= 1.0; tap += 0.5) fragColor += texture(_MainTex, vUv + tap * _Reach.xy) / 5.0;
}
@pass
@fragment
void main() {
    vec4 glow = texture(_Blurred, vUv);
    // Blurring leaves half of the alpha at a straight edge.
    float cover = texture(_Silhouettes, vUv).a > 0.0 ? 0.0 : min(glow.a * 2.5, 1.0);
    fragColor = mix(texture(_MainTex, vUv), vec4(glow.rgb / max(glow.a, 0.004), 1.0), cover);
}
)";
// These are the positions of the `@pass` blocks in the glow shader, so they must change along with
// their order.
constexpr int kBlurPass = 0;
constexpr int kComposePass = 1;

/// A render texture from the pool, for as long as this lives.
struct Temporary {
    Temporary(int width, int height) : texture(RenderTexture::GetTemporary(width, height)) {}
    // A copy would release the same texture a second time.
    Temporary(const Temporary&) = delete;
    ~Temporary() { RenderTexture::ReleaseTemporary(texture); }

    const Ref<RenderTexture> texture;
};

// Builds the material on first use, and again if it has lost its shader, then keeps it in the
// member that was passed in.
Material& MaterialOf(Ref<Material>& material, std::string_view shader) {
    if (!material || !material->GetShader()) material = MakeAsset<Material>(Shader::Parse(shader)[0].Get());
    return *material;
}

/// Skins and opaque meshes. The shadows and effects that hang on a model are no part of its shape.
bool HasOutline(Renderer& renderer) {
    const Material* material = renderer.SharedMaterial();
    if (!renderer.IsVisible() || !material) return false;
    return Cast<SkinnedMeshRenderer>(&renderer) ||
           (Cast<MeshRenderer>(&renderer) && material->RenderQueue() <= kLastOpaqueQueue);
}

// A renderer below two active highlighters is listed once for each, in the order of
// `Highlighter::All`.
std::vector<std::pair<Renderer*, Color>> HighlightsSeenBy(const Camera& camera) {
    std::vector<std::pair<Renderer*, Color>> highlights;
    for (const Highlighter* highlighter : Highlighter::All()) {
        const std::optional<Color> color = highlighter->CurrentColor();
        if (!color) continue;
        for (Renderer* renderer : highlighter->GetSceneObject().GetComponentsInChildren<Renderer>()) {
            const bool seen = Layers::Mask(renderer->GetSceneObject().Layer()) & camera.CullingMask();
            if (seen && HasOutline(*renderer)) highlights.emplace_back(renderer, *color);
        }
    }
    return highlights;
}

}  // namespace

VYR_DESCRIBE(HighlightRenderer) {
    type.Field("width", &HighlightRenderer::mWidth);
}

HighlightRenderer::HighlightRenderer() = default;
HighlightRenderer::~HighlightRenderer() = default;

void HighlightRenderer::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    const Camera& camera = *GetSceneObject().GetComponent<Camera>();
    const auto highlights = HighlightsSeenBy(camera);
    // The picture still has to reach `destination` when there is nothing to outline.
    if (highlights.empty()) return Graphics::Blit(&source, &destination);

    const int width = source.Width(), height = source.Height();
    const Temporary silhouettes(width, height);
    RenderTexture* was_active = RenderTexture::Active();
    RenderTexture::SetActive(silhouettes.texture);
    // A pooled texture can hold an earlier picture, and the compose pass takes any alpha above 0
    // for a silhouette.
    Graphics::Clear(kTransparent);
    Material& flat = MaterialOf(mSilhouette, kSilhouetteShader);
    for (const auto& [renderer, color] : highlights) {
        flat.SetMainColor(color);
        Graphics::DrawRenderer(*renderer, flat, camera);
    }
    RenderTexture::SetActive(was_active);

    // Rounding up keeps a side of 1 pixel from becoming 0.
    const Temporary across((width + 1) / 2, (height + 1) / 2), blurred((width + 1) / 2, (height + 1) / 2);
    Material& glow = MaterialOf(mGlow, kGlowShader);
    // Last frame's blurred texture went back to the pool and may now be one of the targets, so it
    // must not stay bound as an input while they are drawn.
    glow.SetTexture("_Blurred", nullptr);
    // Turns pixels into texture coordinates: a width of 4 puts the taps at -4, -2, 0, 2 and 4
    // source pixels.
    glow.SetVector("_Reach", {mWidth / static_cast<float>(width), 0, 0, 0});
    Graphics::Blit(silhouettes.texture, across.texture, &glow, kBlurPass);
    glow.SetVector("_Reach", {0, mWidth / static_cast<float>(height), 0, 0});
    Graphics::Blit(across.texture, blurred.texture, &glow, kBlurPass);
    glow.SetTexture("_Silhouettes", silhouettes.texture);
    glow.SetTexture("_Blurred", blurred.texture);
    Graphics::Blit(&source, &destination, &glow, kComposePass);
}

}  // namespace vyr
