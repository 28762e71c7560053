/*
 * Owns the framebuffers that pictures are drawn into, and moves pixels between them, images and
 * the window. Drawing goes to the multisampled framebuffer if there is one, else straight to the
 * resolved one; reading and copying use the resolved one, so samples have to be resolved first.
 * The static `sBound` remembers the current target, and operations that disturb GL's binding put
 * it back through `RestoreBinding`.
 */
#include "platform/engine/render/gl/surface.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/base/immortal.h"
#include "platform/base/number.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/gl/state.h"

namespace vyr::gl {

// The far edges are clamped to no less than the near ones, so sizes never go negative. On a target
// 100 wide, x -10 to 40 gives x 0 and width 40, while x 120 to 150 gives x 100 and width 0.
Area Area::Within(Rect pixels, int width, int height) {
    const int left = Clamp(RoundToInt(pixels.x), 0, width);
    const int bottom = Clamp(RoundToInt(pixels.y), 0, height);
    return {left, bottom, Clamp(RoundToInt(pixels.XMax()), left, width) - left,
            Clamp(RoundToInt(pixels.YMax()), bottom, height) - bottom};
}

Surface::Surface(const Format& format, uint32_t texture) : mFormat(format), mTexture(texture) {
    const GLenum storage = format.color == RenderTextureFormat::RGB565 ? GL_RGB565 : GL_RGBA8;
    glBindFramebuffer(GL_FRAMEBUFFER, mResolved.Get());
    if (texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        // This storage is immutable, so the texture must not have been given any before.
        glTexStorage2D(GL_TEXTURE_2D, 1, storage, format.width, format.height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    } else {
        Attach(mColor, GL_COLOR_ATTACHMENT0, storage, 0);
    }

    // GL takes 0 for an ordinary buffer, so a format with 1 sample asks for 0.
    const int samples = format.samples > 1 ? format.samples : 0;
    if (samples) {
        glBindFramebuffer(GL_FRAMEBUFFER, mSampled.Get());
        Attach(mSampledColor, GL_COLOR_ATTACHMENT0, storage, samples);
        // The clear below reaches only the samples; the texture gets it with the first resolve.
        mNeedsResolve = true;
    }
    // Goes to whichever framebuffer was bound last, the multisampled one if it exists, and must
    // have the same sample count as its colour.
    if (format.depth) Attach(mDepth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, samples);

    Apply(RenderState{});
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Making a surface must not change where drawing goes.
    RestoreBinding();
}

Surface::~Surface() {
    // Otherwise the next `RestoreBinding` would use a surface that is gone.
    if (sBound == this) sBound = nullptr;
}

void Surface::Attach(Name<Kind::Renderbuffer>& buffer, uint32_t attachment, uint32_t storage, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, mFormat.width, mFormat.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Get());
}

Surface& Surface::Of(RenderTexture* texture) {
    if (texture) return texture->GetSurface();

    // The screen is drawn off-screen too, so that a window and a headless run have the same pixels.
    Display::EnsureOpen();
    auto& screen = Immortal<std::optional<Surface>>();
    // A change of screen size replaces the surface in the same place, and its picture starts
    // afresh.
    if (!screen || screen->mFormat.width != Screen::Width() || screen->mFormat.height != Screen::Height()) {
        screen.emplace(Format{.width = Screen::Width(), .height = Screen::Height(), .depth = true}, 0);
    }
    return *screen;
}

bool Surface::IsTarget(const Texture& texture) {
    // The screen's surface has texture 0, which must not match a texture without a device name.
    return sBound && sBound->mTexture != 0 && sBound->mTexture == texture.DeviceName();
}

void Surface::Bind(Area viewport) {
    sBound = this;
    // Whatever is drawn from now on makes the resolved picture stale. With one sample there is
    // nothing to resolve.
    mNeedsResolve = static_cast<bool>(mSampled);
    RestoreBinding();
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void Surface::RestoreBinding() {
    glBindFramebuffer(GL_FRAMEBUFFER, sBound ? sBound->DrawFramebuffer() : 0);
}

void Surface::Clear(Area area, std::optional<Color> color) {
    Bind(area);
    Apply(RenderState{});  // Clearing heeds the write masks.
    // `glClear` ignores the viewport; only the scissor confines it to `area`.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

void Surface::Resolve() {
    // The flag is dropped first, so further calls do nothing until the next `Bind`. GL resolves
    // samples only between equal rectangles, hence no stretching here.
    if (std::exchange(mNeedsResolve, false)) Blit(mSampled.Get(), Whole(), mResolved.Get(), Whole());
}

Image Surface::Read(Area area) {
    Resolve();
    Image image(area.width, area.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mResolved.Get());
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, image.Row(0));
    return image;
}

void Surface::CopyTo(Area area, Surface& destination) {
    Resolve();
    Blit(mResolved.Get(), area, destination.mResolved.Get(), destination.Whole());
}

void Surface::CopyToWindow(int width, int height) {
    // Does not resolve; the picture is current for a surface with one sample, as the screen's is.
    Blit(mResolved.Get(), Whole(), 0, {0, 0, width, height});
}

void Surface::Blit(uint32_t source, Area from, uint32_t destination, Area to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // GL wants opposite corners, not sizes: {10, 20, 30, 40} runs from (10, 20) to (40, 60).
    glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                      to.y + to.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    RestoreBinding();
}

}  // namespace vyr::gl
