#pragma once

#include <span>

#include "platform/base/math.h"

namespace vyr {

class Camera;
class Material;
class Renderer;
class RenderTexture;
class Texture;

/// What the last whole frame drew.
struct RenderStats {
    int draw_calls = 0;
    int triangles = 0;
};

/// Drawing outside any camera's list. Each call opens the display if it is closed.
class Graphics {
public:
    static constexpr int kAllPasses = -1;

    /// Stretches `source` over `destination` (null is the screen). The active render texture stays as it was.
    static void Blit(Texture* source, RenderTexture* destination);
    /// The same through a material, whose "_MainTex" becomes `source`. Depth is neither tested nor written.
    /// Without a material or its shader it only copies; a pass that does not exist throws `Error`.
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int pass = kAllPasses);

    /// Fills the active render texture, or the screen, and clears its depth.
    static void Clear(Color color);
    /// One line for each pair of points, over everything in the active render texture or on the screen. Coordinates
    /// run from 0 to 1, from the bottom left. `color` is the vertex colour; see `Shader::VertexColor`.
    static void DrawLines(Material& material, std::span<const Vector2> points, Color color);
    /// Draws a renderer as `camera` sees it, but with this material, on the whole active render texture or screen.
    static void DrawRenderer(Renderer& renderer, Material& material, const Camera& camera);

    static RenderStats Stats();
};

}  // namespace vyr
