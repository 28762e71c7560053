#pragma once

#include <optional>

#include "platform/engine/render/gl/name.h"
#include "platform/engine/render/texture/render_texture.h"

namespace vyr::gl {

/// Whole pixels, from the bottom left.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;

    /// Rounds, and cuts off what lies beyond a target of that size.
    static Area Within(Rect pixels, int width, int height);
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

/// Something to draw into: the screen's picture, or that of a render texture. It starts transparent black.
/// Only `Bind` changes where drawing goes.
class Surface {
public:
    struct Format {
        int width = 1;
        int height = 1;
        RenderTextureFormat color = RenderTextureFormat::ARGB32;
        bool depth = false;
        int samples = 1;
    };

    /// Gives `texture`, which has none yet, the storage for the picture; with 0 it cannot be sampled.
    Surface(const Format& format, uint32_t texture);
    ~Surface();

    /// That of `texture`, or the screen's for null. Opens the display.
    static Surface& Of(RenderTexture* texture);
    /// Whether `texture` is being drawn into, and so must not be sampled.
    static bool IsTarget(const Texture& texture);

    Area Whole() const { return {0, 0, mFormat.width, mFormat.height}; }
    void Bind(Area viewport);
    /// Binds it, and clears the depth of `area` and, if there is one, its colour.
    void Clear(Area area, std::optional<Color> color);
    /// Brings the texture up to date with what was drawn.
    void Resolve();

    /// RGBA32. `area` must lie within the surface and not be empty.
    Image Read(Area area);
    /// Stretches `area` over all of `destination`, which must have one sample to a pixel.
    void CopyTo(Area area, Surface& destination);
    /// Stretches the picture over the window's own buffer.
    void CopyToWindow(int width, int height);

private:
    uint32_t DrawFramebuffer() { return mSampled ? mSampled.Get() : mResolved.Get(); }
    void Attach(Name<Kind::Renderbuffer>& buffer, uint32_t attachment, uint32_t storage, int samples);
    static void Blit(uint32_t source, Area from, uint32_t destination, Area to);
    static void RestoreBinding();

    static inline Surface* sBound = nullptr;

    const Format mFormat;
    const uint32_t mTexture;
    Name<Kind::Framebuffer> mResolved;
    Name<Kind::Framebuffer> mSampled;  ///< Only with several samples to a pixel.
    Name<Kind::Renderbuffer> mColor;
    Name<Kind::Renderbuffer> mSampledColor;
    Name<Kind::Renderbuffer> mDepth;
    bool mNeedsResolve = false;
};

}  // namespace vyr::gl
