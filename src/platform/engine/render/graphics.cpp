/*
 * Draws on request, outside the usual rendering of a frame. Most calls find a `Surface`, that of
 * the given or active render texture or else the screen's, and hand it to a `Painter` or to
 * `CameraRenderer`. A `Painter` here covers the whole surface.
 */
#include "platform/engine/render/graphics.h"

#include "platform/base/error.h"
#include "platform/engine/render/builtin_asset.h"
#include "platform/engine/render/gl/painter.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera_renderer.h"
#include "platform/engine/render/scene/frame_renderer.h"

namespace vyr {

void Graphics::Blit(Texture* source, RenderTexture* destination) {
    // A texture cannot be sampled while it is drawn into, and copying it onto itself would change
    // nothing. Two nulls do not count as the same texture.
    if (source && source == destination) return;
    gl::Surface& target = gl::Surface::Of(destination);
    gl::Painter(target, target.Whole()).Cover(source);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    if (!material || !material->GetShader()) return Blit(source, destination);
    // `kAllPasses` is -1, the lowest number let through. With two passes, -1, 0 and 1 are
    // accepted, while -2 and 2 throw.
    if (pass < kAllPasses || pass >= material->PassCount()) {
        throw Error("Shader '{0}' has no pass {1}", material->GetShader()->Name(), pass);
    }
    // This changes the caller's material, which keeps `source` as its main texture afterwards.
    material->SetMainTexture(source);
    gl::Surface& target = gl::Surface::Of(destination);
    gl::Painter(target, target.Whole()).Cover(*material, pass);
}

void Graphics::Clear(Color color) {
    gl::Surface& target = gl::Surface::Of(RenderTexture::Active());
    target.Clear(target.Whole(), color);
}

void Graphics::DrawLines(Material& material, std::span<const Vector2> points, Color color) {
    if (!material.GetShader() || points.size() < 2) return;
    Mesh& mesh = BuiltinAsset([] { return MakeAsset<Mesh>(); });
    mesh.MarkDynamic();
    // Each point needs a colour of its own, so the two arrays must end up equally long.
    mesh.EditColors().assign(points.size(), ToColor32(color));
    auto& positions = mesh.EditPositions();
    // The mesh may still hold the points of an earlier call.
    positions.clear();
    for (Vector2 point : points) positions.emplace_back(point, 0);

    const Geometry geometry{.mesh = &mesh};
    gl::Surface& target = gl::Surface::Of(RenderTexture::Active());
    gl::Painter(target, target.Whole())
        .Draw({.material = &material,
               .shader = material.GetShader(),
               .geometry = &geometry,
               .range = {0, static_cast<uint32_t>(points.size())},
               .lines = true});
}

void Graphics::DrawRenderer(Renderer& renderer, Material& material, const Camera& camera) {
    CameraRenderer::DrawAlone(renderer, material, camera, gl::Surface::Of(RenderTexture::Active()));
}

RenderStats Graphics::Stats() {
    return FrameRenderer::Stats();
}

}  // namespace vyr
