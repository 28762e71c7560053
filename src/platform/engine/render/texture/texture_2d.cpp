/*
 * Holds a picture in main memory and copies it to the graphics device when the texture is bound.
 * Edits go through EditRows, which records the span of changed rows; Apply allows that span to be
 * sent, and Upload sends it at the next Bind. The first upload after creation or SetImage sends
 * the whole image, applied or not. Releasing the readable copy makes pixel access throw at once,
 * while the memory goes with the next upload.
 */
#include "platform/engine/render/texture/texture_2d.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <GLES3/gl3.h>

#include "platform/base/error.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/builtin_asset.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/gl/surface.h"

namespace vyr {
namespace {

struct DeviceFormat {
    GLint storage;
    GLenum layout;
    GLenum type = GL_UNSIGNED_BYTE;
};

DeviceFormat ToDevice(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return {GL_R8, GL_RED};
        case TextureFormat::RGB24: return {GL_RGB8, GL_RGB};
        case TextureFormat::RGB565: return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case TextureFormat::RGBA32: break;
    }
    return {GL_RGBA8, GL_RGBA};
}

Ref<Texture2D> OnePixel(std::string name, Color color) {
    const auto texture = MakeAsset<Texture2D>(1, 1);
    texture->SetName(std::move(name));
    // Needs no Apply, since the first upload sends the whole image.
    texture->SetPixel(0, 0, color);
    return texture;
}

int Wrapped(int coordinate, int size, TextureWrap wrap) {
    // For size 4, coordinate -1 repeats to (-1 + 4) % 4 = 3 and clamps to 0. Adding the size is
    // needed because % keeps the sign of a negative coordinate.
    return wrap == TextureWrap::Clamp ? Clamp(coordinate, 0, size - 1) : (coordinate % size + size) % size;
}

}  // namespace

VYR_DESCRIBE(Texture2D) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : Texture2D(Image(width, height, format), mipmaps) {}

// The order matters: the base class reads the size before the image is moved away, and the format
// is then read from the member that received it.
Texture2D::Texture2D(Image image, bool mipmaps)
    : Texture({image.Width(), image.Height()}, mipmaps), mImage(std::move(image)), mFormat(mImage.Format()) {}

void Texture2D::OnDestroy() {
    Texture::OnDestroy();
    mReadable = false;
    std::exchange(mImage, {});
}

Ref<Texture2D> Texture2D::Decode(std::string_view file, bool mipmaps) {
    return MakeAsset<Texture2D>(Image::Decode(file), mipmaps);
}

Texture2D& Texture2D::White() {
    return BuiltinAsset([] { return OnePixel("White", kWhite); });
}

Texture2D& Texture2D::Black() {
    return BuiltinAsset([] { return OnePixel("Black", kBlack); });
}

Texture2D& Texture2D::Gray() {
    return BuiltinAsset([] { return OnePixel("Gray", {0.5f, 0.5f, 0.5f, 1}); });
}

Texture2D& Texture2D::Clear() {
    return BuiltinAsset([] { return OnePixel("Clear", kTransparent); });
}

int Texture2D::MipCount() const {
    // Counts the halvings down to one pixel: a 256 by 64 texture has 9 levels, from 256 to 1.
    return mMipmaps ? std::bit_width(static_cast<unsigned>(std::max(mWidth, mHeight))) : 1;
}

size_t Texture2D::MemorySize() const {
    const size_t top_level = static_cast<size_t>(mWidth) * mHeight * BytesPerPixel(mFormat);
    // Each level has a quarter of the pixels of the one above, so the smaller levels together add
    // about a third.
    const size_t on_device = mHasStorage ? top_level + (mMipmaps ? top_level / 3 : 0) : 0;
    return mImage.Pixels().size() + on_device;
}

const Image& Texture2D::GetImage() const {
    if (!mReadable) throw Error("Texture '{0}' is not readable", Name());
    return mImage;
}

Image& Texture2D::EditRows(int first, int count) {
    // Called only for its check, which throws when the readable copy is gone.
    GetImage();
    const int begin = Clamp(first, 0, mHeight);
    // Summed in 64 bits, so that a large row and count cannot overflow before the clamp.
    const auto end = static_cast<int>(Clamp<int64_t>(int64_t{first} + count, 0, mHeight));
    // One span covers all pending edits: changing row 2 and then row 10 gives begin 2 and end 11,
    // and the rows between are sent as well. An empty span takes the new start instead of merging
    // with the old one.
    mChangedBegin = mChangedBegin < mChangedEnd ? std::min(mChangedBegin, begin) : begin;
    mChangedEnd = std::max(mChangedEnd, end);
    return mImage;
}

void Texture2D::SetImage(Image image) {
    // Checked before anything changes, so a size that throws leaves the texture as it was.
    // LoadImage relies on this when it returns false.
    Image::CheckSize(image.Width(), image.Height());
    mImage = std::move(image);
    mWidth = mImage.Width();
    mHeight = mImage.Height();
    mFormat = mImage.Format();
    mReadable = true;
    // The size or format may differ, so the next upload has to allocate storage instead of
    // updating rows.
    mHasStorage = false;
    DropStorage();
}

bool Texture2D::LoadImage(std::string_view file) {
    try {
        SetImage(Image::Decode(file));
        return true;
    } catch (const Error&) {
        return false;
    }
}

void Texture2D::LoadRawData(std::string_view bytes) {
    const size_t size = GetImage().Pixels().size();
    if (bytes.size() < size) throw Error("Texture '{0}' needs {1} bytes, not {2}", Name(), size, bytes.size());
    // Moved rather than copied, so the bytes may overlap the image's own pixels. Bytes beyond the
    // image's size are ignored.
    std::memmove(EditRows(0, mHeight).Row(0), bytes.data(), size);
}

Color Texture2D::GetPixel(int x, int y) const {
    return ToColor(GetImage().Pixel(Wrapped(x, mWidth, Wrap()), Wrapped(y, mHeight, Wrap())));
}

void Texture2D::SetPixel(int x, int y, Color color) {
    EditRows(y, 1).SetPixel(x, y, ToColor32(color));
}

void Texture2D::Paste(const Image& source, int x, int y) {
    EditRows(y, source.Height()).Paste(source, x, y);
}

void Texture2D::ReadPixels(Rect area, int x, int y) {
    gl::Surface& source = gl::Surface::Of(RenderTexture::Active());
    const auto inside = gl::Area::Within(area, source.Whole().width, source.Whole().height);
    if (!inside.IsEmpty()) Paste(source.Read(inside), x, y);
}

void Texture2D::Apply(ReadableCopy copy) {
    // Until this is set, edits to a texture that already has storage stay in main memory, even
    // when it is bound.
    mApplied = true;
    if (copy == ReadableCopy::Keep) return;
    mReadable = false;
    // The upload frees the copy; without a display it has to wait for the first use.
    if (Display::IsOpen()) Bind();
}

void Texture2D::Upload() {
    const bool has_changes = mApplied && mChangedBegin < mChangedEnd;
    if (!mHasStorage || has_changes) {
        const DeviceFormat device = ToDevice(mFormat);
        if (mHasStorage) {
            // Sends full-width rows from the first changed one up to, but not including, the end
            // of the span.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, mChangedBegin, mWidth, mChangedEnd - mChangedBegin, device.layout,
                            device.type, mImage.Row(mChangedBegin));
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, device.storage, mWidth, mHeight, 0, device.layout, device.type,
                         mImage.Row(0));
        }
        // The device keeps the single channel as red. Pointing the other three at it makes an
        // alpha of 0.5 read as 0.5 in all four. The setting belongs to the device name, so it is
        // made once for each new storage.
        if (!mHasStorage && mFormat == TextureFormat::Alpha8) {
            for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
                glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
            }
        }
        if (mMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        mHasStorage = true;
        mChangedBegin = mChangedEnd = 0;
    }
    mApplied = false;
    // Exchanged, since assigning an empty string would keep the memory.
    if (!mReadable && !mImage.IsEmpty()) std::exchange(mImage, {});
}

}  // namespace vyr
