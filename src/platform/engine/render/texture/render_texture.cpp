/*
 * Gives textures a device surface to draw into and lends temporary ones from a shared pool. A loan
 * reuses a spare that matches in size, format and depth, or makes a new texture. Releasing it puts
 * it back stamped with the frame number, and trimming destroys spares that have waited too long.
 * GetSurface builds the surface on the texture's own device name when first needed, and a changed
 * sample count drops both, so the next use builds them again.
 */
#include "platform/engine/render/texture/render_texture.h"

#include <algorithm>

#include "platform/base/immortal.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/gl/surface.h"
#include "platform/engine/render/scene/frame_renderer.h"

namespace vyr {
namespace {

constexpr int kIdleFrames = 30;
/// What every OpenGL ES 3 device can do.
constexpr int kMaxSamples = 4;

struct Spare {
    Ref<RenderTexture> texture;
    int released_frame;
};

std::vector<Spare>& Spares() {
    return Immortal<std::vector<Spare>>();
}

Handle<RenderTexture> sActive;

}  // namespace

VYR_DESCRIBE(RenderTexture) {}

RenderTexture::RenderTexture(int width, int height, int depth_bits, RenderTextureFormat format)
    : Texture({width, height}, false), mFormat(format), mHasDepth(depth_bits > 0) {
    SetWrap(TextureWrap::Clamp);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::OnDestroy() {
    mSurface.reset();
    Texture::OnDestroy();
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth_bits, RenderTextureFormat format) {
    const auto found = std::ranges::find_if(Spares(), [&](const Spare& spare) {
        const RenderTexture* held = spare.texture;
        return held && held->mWidth == width && held->mHeight == height && held->mFormat == format &&
               held->mHasDepth == (depth_bits > 0);
    });
    Ref<RenderTexture> texture;
    if (found == Spares().end()) {
        texture = MakeAsset<RenderTexture>(width, height, depth_bits, format);
        texture->SetName("Temporary");
    } else {
        // Taken out before the erase, which destroys the entry. The sample count is no part of the
        // match, so a spare last used with 4 samples loses its surface when it is set back to 1
        // below.
        texture = std::move(found->texture);
        Spares().erase(found);
        texture->SetFilter(FilterMode::Bilinear);
        texture->SetWrap(TextureWrap::Clamp);
        texture->SetAntiAliasing(1);
    }
    texture->mOnLoan = true;
    return texture;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    // Clearing the loan flag makes a second release do nothing, so one loan cannot enter the pool
    // twice.
    if (!texture || !std::exchange(texture->mOnLoan, false)) return;
    Spares().push_back({texture, Time::FrameCount()});
    FrameRenderer::Start();
}

void RenderTexture::TrimPool() {
    // A texture released at frame 100 is kept through frame 130 and destroyed by a trim at frame
    // 131.
    std::erase_if(Spares(), [](const Spare& spare) {
        // Destroyed outright, since the materials of past blits still refer to it.
        if (Time::FrameCount() - spare.released_frame > kIdleFrames) DestroyNow(spare.texture);
        return !spare.texture;
    });
}

RenderTexture* RenderTexture::Active() {
    return sActive;
}

void RenderTexture::SetActive(RenderTexture* texture) {
    sActive = texture;
}

void RenderTexture::SetAntiAliasing(int samples) {
    samples = Clamp(samples, 1, kMaxSamples);
    // Compared after clamping, so asking for 8 on a texture that has 4 keeps its picture.
    if (std::exchange(mSamples, samples) == samples) return;
    mSurface.reset();
    DropStorage();
}

Image RenderTexture::Read() {
    return GetSurface().Read(GetSurface().Whole());
}

size_t RenderTexture::MemorySize() const {
    const size_t color = mFormat == RenderTextureFormat::RGB565 ? 2 : 4;
    // Multisampling stores colour and depth for each sample plus one resolved colour. ARGB32 with
    // depth takes 8 bytes a pixel at 1 sample, and (4 + 4) * 4 + 4 = 36 at 4 samples.
    const size_t per_pixel = (color + (mHasDepth ? 4 : 0)) * mSamples + (mSamples > 1 ? color : 0);
    return per_pixel * mWidth * mHeight;
}

gl::Surface& RenderTexture::GetSurface() {
    Display::EnsureOpen();
    if (!mSurface) {
        const gl::Surface::Format format{mWidth, mHeight, mFormat, mHasDepth, mSamples};
        mSurface = std::make_unique<gl::Surface>(format, mTexture.Get());
    }
    return *mSurface;
}

void RenderTexture::Upload() {
    GetSurface().Resolve();
}

}  // namespace vyr
