#pragma once

#include "platform/engine/render/texture/image.h"
#include "platform/engine/render/texture/texture.h"

namespace vyr {

/// What becomes of the copy in main memory once a texture has gone to the graphics device.
enum class ReadableCopy { Keep, Release };

/// A texture whose pixels come from main memory. Change them, then `Apply`.
/// Whatever touches pixels throws `Error` once the readable copy is released.
class Texture2D final : public Texture {
    VYR_CLASS(Texture2D, Texture);

public:
    /// All zeros.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
    explicit Texture2D(Image image, bool mipmaps = false);
    /// From a PNG or JPEG file. Throws `Error` for a damaged one.
    static Ref<Texture2D> Decode(std::string_view file, bool mipmaps = false);

    // Shared textures of one pixel.
    static Texture2D& White();
    static Texture2D& Black();
    static Texture2D& Gray();
    static Texture2D& Clear();

    TextureFormat Format() const { return mFormat; }
    int MipCount() const;
    bool IsReadable() const { return mReadable; }
    size_t MemorySize() const override;

    const Image& GetImage() const;
    /// Takes the image's size and format too, and applies it.
    void SetImage(Image image);
    /// `SetImage` from a PNG or JPEG file. False, and no change, for a damaged one.
    bool LoadImage(std::string_view file);
    /// Takes the pixels, bottom row first, from the start of `bytes`. Throws `Error` when there are too few.
    void LoadRawData(std::string_view bytes);
    /// Coordinates outside the texture follow its wrap mode.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Paste(const Image& source, int x, int y);
    /// Copies `area` of the active render texture, or of the screen, to (x, y).
    void ReadPixels(Rect area, int x, int y);
    void Apply(ReadableCopy copy = ReadableCopy::Keep);

    Bytes EncodePng() const { return GetImage().EncodePng(); }
    Bytes EncodeJpeg(int quality = 75) const { return GetImage().EncodeJpeg(quality); }

private:
    Image& EditRows(int first, int count);
    void Upload() override;
    void OnDestroy() override;

    Image mImage;
    TextureFormat mFormat;
    bool mReadable = true;
    bool mHasStorage = false;
    bool mApplied = false;
    // The rows that differ from the device's copy.
    int mChangedBegin = 0;
    int mChangedEnd = 0;
};

}  // namespace vyr
