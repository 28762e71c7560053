/*
 * Holds pixels in one block and copies or converts them between formats. Conversion passes through
 * `Color32`: `Load` widens a pixel to it and `Store` narrows it again, and `Converted` is a paste
 * into a new image. `Pixel`, `SetPixel` and `Paste` clip to the image, while `Row` leaves the
 * range to its caller.
 */
#include "platform/engine/render/texture/image.h"

#include <algorithm>
#include <cstring>

#include "platform/base/error.h"

namespace vyr {
namespace {

/// Widens a channel of `bits` bits to 8, so that its largest value gives 255.
uint8_t Widen(unsigned value, int bits) {
    // Callers shift the packed pixel but do not mask it, so the higher channels are cut off here.
    value &= (1u << bits) - 1;
    // Repeats the top bits in the freed low ones: with 5 bits, 31 gives 248 + 7 = 255 and 16 gives
    // 128 + 4 = 132.
    return static_cast<uint8_t>(value << (8 - bits) | value >> (2 * bits - 8));
}

Color32 Load(const uint8_t* pixel, TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return {pixel[0], pixel[0], pixel[0], pixel[0]};
        case TextureFormat::RGB24: return {pixel[0], pixel[1], pixel[2], 255};
        case TextureFormat::RGBA32: return {pixel[0], pixel[1], pixel[2], pixel[3]};
        case TextureFormat::RGB565: break;
    }
    uint16_t packed;
    std::memcpy(&packed, pixel, sizeof packed);
    return {Widen(packed >> 11, 5), Widen(packed >> 5, 6), Widen(packed, 5), 255};
}

void Store(uint8_t* pixel, TextureFormat format, Color32 color) {
    // Dropping the low bits undoes `Widen` exactly: 132 >> 3 is 16 again, so RGB565 survives a
    // round trip.
    const auto packed = static_cast<uint16_t>((color.r >> 3) << 11 | (color.g >> 2) << 5 | color.b >> 3);
    switch (format) {
        // Only alpha counts, so an opaque source such as RGB24 turns into 255 throughout.
        case TextureFormat::Alpha8: pixel[0] = color.a; break;
        // Relies on `Color32` keeping red, green and blue in its first three bytes.
        case TextureFormat::RGB24: std::memcpy(pixel, &color, 3); break;
        case TextureFormat::RGBA32: std::memcpy(pixel, &color, 4); break;
        case TextureFormat::RGB565: std::memcpy(pixel, &packed, 2); break;
    }
}

}  // namespace

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return 1;
        case TextureFormat::RGB565: return 2;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::RGBA32: return 4;
    }
    throw Error("{0} is not a texture format", static_cast<int>(format));
}

std::string ToText(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return "Alpha8";
        case TextureFormat::RGB565: return "RGB565";
        case TextureFormat::RGB24: return "RGB24";
        case TextureFormat::RGBA32: return "RGBA32";
    }
    return std::to_string(static_cast<int>(format));
}

Image::Image(int width, int height, TextureFormat format) : mWidth(width), mHeight(height), mFormat(format) {
    CheckSize(width, height);
    // `RowSize` needs the width and format set above, and the size check comes before the
    // allocation.
    mPixels.resize(RowSize() * height);
}

void Image::CheckSize(int64_t width, int64_t height) {
    // The sides are tested first, which keeps the product small enough not to overflow. 8192 x
    // 8192 passes that test but exceeds `kMaxPixels`.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        static_cast<size_t>(width * height) > kMaxPixels) {
        throw Error("an image cannot be {0} x {1} pixels", width, height);
    }
}

Color32 Image::Pixel(int x, int y) const {
    return Holds(x, y) ? Load(Row(y) + x * BytesPerPixel(mFormat), mFormat) : Color32{};
}

void Image::SetPixel(int x, int y, Color32 color) {
    if (Holds(x, y)) Store(Row(y) + x * BytesPerPixel(mFormat), mFormat, color);
}

void Image::Fill(Color32 color) {
    const size_t step = BytesPerPixel(mFormat);
    uint8_t* const pixels = Row(0);
    for (size_t offset = 0; offset < mPixels.size(); offset += step) Store(pixels + offset, mFormat, color);
}

void Image::Paste(const Image& source, int x, int y) {
    if (x >= mWidth || y >= mHeight || x <= -source.mWidth || y <= -source.mHeight) return;
    const int left = std::max(x, 0);
    // A source 10 wide pasted at x = -3 into an image 8 wide gives left 0 and 7 columns, read from
    // source column 3 on.
    const int columns = std::min(x + source.mWidth, mWidth) - left;
    const int from_step = BytesPerPixel(source.mFormat);
    const int to_step = BytesPerPixel(mFormat);
    for (int row = std::max(y, 0); row < std::min(y + source.mHeight, mHeight); ++row) {
        const uint8_t* from = source.Row(row - y) + (left - x) * from_step;
        uint8_t* to = Row(row) + left * to_step;
        if (source.mFormat == mFormat) {
            std::memmove(to, from, columns * to_step);
            continue;
        }
        for (int i = 0; i < columns; ++i) Store(to + i * to_step, mFormat, Load(from + i * from_step, source.mFormat));
    }
}

Image Image::Converted(TextureFormat format) const {
    Image result(mWidth, mHeight, format);
    result.Paste(*this, 0, 0);
    return result;
}

}  // namespace vyr
