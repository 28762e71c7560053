/*
 * Binds a texture for sampling and keeps its device state in step with the filter and wrap
 * settings. Setters only mark the sampling as stale; Bind lets the subclass update the storage,
 * then sends the settings if the mark is up.
 */
#include "platform/engine/render/texture/texture.h"

#include <GLES3/gl3.h>

#include "platform/engine/object/describe.h"
#include "platform/engine/render/texture/image.h"

namespace vyr {

VYR_DESCRIBE(Texture) {
    type.Property("filterMode", &Texture::Filter, &Texture::SetFilter)
        .Property("wrapMode", &Texture::Wrap, &Texture::SetWrap);
}

Texture::Texture(Size size, bool mipmaps) : mWidth(size.width), mHeight(size.height), mMipmaps(mipmaps) {}

Texture::Size::Size(int width, int height) : width(width), height(height) {
    Image::CheckSize(width, height);
}

void Texture::OnDestroy() {
    DropStorage();
}

void Texture::DropStorage() {
    mTexture = {};
    // A new device name starts with OpenGL's default sampling, so the settings must be sent again.
    mSamplingStale = true;
}

void Texture::Bind() {
    glBindTexture(GL_TEXTURE_2D, mTexture.Get());
    // Comes after the binding because Upload works on the bound texture.
    Upload();
    if (!std::exchange(mSamplingStale, false)) return;

    const bool point = mFilter == FilterMode::Point;
    const GLint magnify = point ? GL_NEAREST : GL_LINEAR;
    const GLint smooth_mipmaps = mFilter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    // A mipmap filter on a texture without mipmaps would leave it incomplete, so Trilinear then
    // acts as Bilinear.
    const GLint minify = !mMipmaps ? magnify : point ? GL_NEAREST_MIPMAP_NEAREST : smooth_mipmaps;
    const GLint wrap = mWrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace vyr
