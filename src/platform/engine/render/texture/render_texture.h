#pragma once

#include <memory>

#include "platform/engine/render/texture/image.h"
#include "platform/engine/render/texture/texture.h"

namespace vyr {

namespace gl {
class Surface;
}

enum class RenderTextureFormat { ARGB32 = 0, RGB565 = 4 };

/// A texture that cameras and blits draw into. It starts transparent black, clamped and without mipmaps.
class RenderTexture final : public Texture {
    VYR_CLASS(RenderTexture, Texture);

public:
    /// Any `depth_bits` above 0 gives a depth buffer. Throws `Error` for a size that no `Image` may have.
    RenderTexture(int width, int height, int depth_bits = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    /// One from the pool, with whatever it last held. The pool frees those that lie unused for a while.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depth_bits = 0,
                                           RenderTextureFormat format = RenderTextureFormat::ARGB32);
    /// Ignores null, and a texture that is not on loan from the pool.
    static void ReleaseTemporary(RenderTexture* texture);
    /// The renderer calls it once a frame.
    static void TrimPool();

    /// Where lines are drawn and pixels are read; null is the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

    RenderTextureFormat Format() const { return mFormat; }
    bool HasDepth() const { return mHasDepth; }
    /// Samples to a pixel, 1 unless set. Changing it loses the picture.
    int AntiAliasing() const { return mSamples; }
    void SetAntiAliasing(int samples);
    /// The picture, in RGBA32.
    Image Read();
    size_t MemorySize() const override;

    /// For the renderer. Opens the display.
    gl::Surface& GetSurface();

private:
    void Upload() override;
    void OnDestroy() override;

    const RenderTextureFormat mFormat;
    const bool mHasDepth;
    int mSamples = 1;
    bool mOnLoan = false;
    std::unique_ptr<gl::Surface> mSurface;
};

}  // namespace vyr
