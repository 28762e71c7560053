#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vyr {

/// Turns JPEG files into texture pixels, in buffers of the caller's. Any thread.
///
/// Transparency travels as a second, grey JPEG, which is resampled when its size differs from the colour image's.
/// Rows run from the bottom up, as textures take them. Every call throws `Error` for a damaged JPEG, a colour image
/// that is not `width` by `height`, or a buffer that is too small.
class ktxconvert {
public:
    struct Size {
        int width = 0;
        int height = 0;

        bool operator==(const Size&) const = default;
    };

    /// Reads only the header. No bytes at all give a size of 0.
    static Size GetJPGRect(std::string_view jpeg);

    /// Two bytes a pixel: a little-endian word with red in its top five bits.
    static void ConvertRGB565(std::string_view color, std::span<char> out_rgb, int width, int height);
    /// The same and, with `has_alpha`, one byte a pixel in `out_alpha`.
    static void ConvertRGB565AndAlpha8(std::string_view color, std::string_view alpha, std::span<char> out_rgb,
                                       std::span<char> out_alpha, int width, int height, bool has_alpha);
    /// Four bytes a pixel: red, green, blue and alpha. Opaque without `has_alpha`.
    static void GeneratePngFrom2Jpg(std::string_view color, std::string_view alpha, int width, int height,
                                    bool has_alpha, std::span<char> out);
};

}  // namespace vyr
