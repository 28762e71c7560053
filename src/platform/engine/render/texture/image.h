#pragma once

#include <string_view>

#include "platform/base/math.h"
#include "platform/base/text.h"

namespace vyr {

/// Channels lie in memory in the order of their letters. An RGB565 pixel is a native 16-bit number with red in its top
/// bits. An Alpha8 pixel reads as its value in all four channels.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, RGB565 = 7 };

/// Throws `Error` for a number that is no format.
int BytesPerPixel(TextureFormat format);
std::string ToText(TextureFormat format);

/// Pixels in main memory. Any thread.
///
/// Everywhere in the engine **rows run from the bottom up**, without padding: pixel (0, 0) and texture coordinate
/// (0, 0) are the bottom left corner of the picture.
class Image {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr size_t kMaxPixels = size_t{8192} * 4096;

    Image() = default;
    /// All zeros. Throws `Error` for a size below 1 or beyond the limits.
    Image(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    /// Reads a PNG or JPEG file into RGBA32 if it has transparency, else RGB24. Throws `Error` for a damaged file.
    static Image Decode(std::string_view file);
    Bytes EncodePng() const;
    /// `quality` is kept within 1..100.
    Bytes EncodeJpeg(int quality = 75) const;
    /// Throws `Error` unless an image may have this size.
    static void CheckSize(int64_t width, int64_t height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    TextureFormat Format() const { return mFormat; }
    bool IsEmpty() const { return mPixels.empty(); }
    size_t RowSize() const { return static_cast<size_t>(mWidth) * BytesPerPixel(mFormat); }
    std::string_view Pixels() const { return mPixels; }
    uint8_t* Row(int y) { return reinterpret_cast<uint8_t*>(mPixels.data()) + y * RowSize(); }
    const uint8_t* Row(int y) const { return reinterpret_cast<const uint8_t*>(mPixels.data()) + y * RowSize(); }

    /// Transparent black outside the image.
    Color32 Pixel(int x, int y) const;
    /// Does nothing outside the image.
    void SetPixel(int x, int y, Color32 color);
    void Fill(Color32 color);
    /// Copies `source` with its bottom left corner at (x, y), converting it and leaving out what does not fit.
    void Paste(const Image& source, int x, int y);
    Image Converted(TextureFormat format) const;

private:
    bool Holds(int x, int y) const { return x >= 0 && x < mWidth && y >= 0 && y < mHeight; }

    int mWidth = 0;
    int mHeight = 0;
    TextureFormat mFormat = TextureFormat::RGBA32;
    Bytes mPixels;
};

}  // namespace vyr
