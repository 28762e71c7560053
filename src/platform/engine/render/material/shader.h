#pragma once

#include <memory>

#include "platform/engine/render/material/property_table.h"

namespace vyr {

namespace gl {
class Program;
}
struct ShaderSource;

// Render queues, drawn in rising order. Those above `kLastOpaqueQueue` are drawn from back to front.
inline constexpr int kBackgroundQueue = 1000;
inline constexpr int kGeometryQueue = 2000;
inline constexpr int kAlphaTestQueue = 2450;
inline constexpr int kLastOpaqueQueue = 2500;
inline constexpr int kTransparentQueue = 3000;
inline constexpr int kOverlayQueue = 4000;

/// A way to draw; docs/content.md describes the source format. Its `Name` is the one that its source declares,
/// whatever its bundle lists it under. Each variant of a pass is compiled when it is first drawn; one that does not
/// compile is logged once and draws magenta.
class Shader final : public Asset {
    VYR_CLASS(Shader, Asset);

public:
    explicit Shader(ShaderSource source);
    ~Shader() override;

    /// The shaders that a source file declares, in order: at least one. Throws `Error`, with the line, for a bad file.
    static std::vector<Ref<Shader>> Parse(std::string_view text);
    /// The newest live shader of that name, or a built-in one, or null.
    static Shader* Find(std::string_view name);

    // The built-in shaders. All are blended by alpha and ignore depth, but for `Copy`, which overwrites.
    /// "Engine/Copy": `_MainTex` as it is.
    static Shader& Copy();
    /// "Engine/Vertex Color": the vertex colour; it has a `_Color` for callers to keep one in.
    static Shader& VertexColor();
    /// "GUI/Text Shader": the vertex colour, with the alpha of `_MainTex`.
    static Shader& Text();

    /// The values of uniforms that a material neither sets nor gets from its shader's properties.
    static PropertyTable& Globals();

    int RenderQueue() const;
    int PassCount() const;
    /// Empty when there is no such tag.
    std::string_view Tag(std::string_view name) const;
    bool HasProperty(PropertyId id) const;
    /// Compiles the plain variant of each pass, opening the display, and tells whether they all work.
    bool IsSupported();
    size_t MemorySize() const override;

    // For the renderer.
    const ShaderSource& Source() const { return *mSource; }
    /// `variant` holds `ShaderSource`'s variant bits.
    gl::Program& GetProgram(int pass, uint32_t variant);

private:
    struct Compiled;
    void OnDestroy() override;

    std::unique_ptr<ShaderSource> mSource;
    std::vector<Compiled> mCompiled;
};

}  // namespace vyr
