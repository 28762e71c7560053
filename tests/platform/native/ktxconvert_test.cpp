/*
 * Converts small JPEGs made in memory and compares single pixels of the output with the colours
 * that were drawn. A colour picture, orange above blue, is paired with a grey one that serves as
 * alpha, and the results are read back as RGB565 words, alpha bytes or RGBA. Pictures are drawn
 * with row 0 at the top while the output starts with the bottom row, so the index constants count
 * from the bottom left. The last test passes bad input and expects Error.
 */
#include "platform/native/image/ktxconvert.h"

#include <cstring>

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "support/jpeg_files.h"

namespace vyr {
namespace {

// An odd width, so that rows are not word-aligned.
constexpr int kWidth = 33;
constexpr int kHeight = 64;
constexpr int kPixels = kWidth * kHeight;
// With 33 * 64 = 2112 pixels, the corners are 0 at bottom left, 32 at bottom right and 2111 at top
// right.
constexpr int kBottomLeft = 0;
constexpr int kBottomRight = kWidth - 1;
constexpr int kTopRight = kPixels - 1;

Bytes OrangeAboveBlue() {
    return MakeJpeg(JpegKind::Color, kWidth, kHeight, [](int, int y) {
        return y < kHeight / 2 ? Color32{252, 130, 4} : Color32{4, 2, 252};
    });
}

Bytes OpaqueAtTopRight(int width, int height) {
    return MakeJpeg(JpegKind::Grey, width, height, [=](int x, int y) {
        return Color32{static_cast<uint8_t>(x >= width / 2 && y < height / 2 ? 255 : 0)};
    });
}

uint16_t WordAt(const Bytes& pixels, int index) {
    uint16_t word;
    std::memcpy(&word, &pixels[2 * index], sizeof word);
    return word;
}

TEST(JpegConversion, GivesRgb565AndAlphaOfAnySizeBottomRowFirst) {
    EXPECT_EQ(ktxconvert::GetJPGRect(OrangeAboveBlue()), (ktxconvert::Size{kWidth, kHeight}));
    EXPECT_EQ(ktxconvert::GetJPGRect({}), ktxconvert::Size());

    // The alpha picture is tried at the size of the colour one, smaller and larger; the output
    // keeps the size of the colour picture.
    for (const auto [width, height] : {ktxconvert::Size{kWidth, kHeight}, {16, 16}, {256, 160}}) {
        SCOPED_TRACE(width);
        // One byte more than the 4224 and 2112 needed; its '#' must survive the conversion.
        Bytes rgb(2 * kPixels + 1, '#');
        Bytes alpha(kPixels + 1, '#');
        ktxconvert::ConvertRGB565AndAlpha8(OrangeAboveBlue(), OpaqueAtTopRight(width, height), rgb, alpha, kWidth,
                                           kHeight, true);
        // Each channel keeps its top bits: 252 >> 3 is 31, 130 >> 2 is 32, 4 >> 3 is 0. The drawn
        // values lie in the middle of their steps, so a small JPEG error does not change the word.
        EXPECT_EQ(WordAt(rgb, kBottomLeft), 0b00000'000000'11111);
        EXPECT_EQ(WordAt(rgb, kTopRight), 0b11111'100000'00000);
        EXPECT_NEAR(static_cast<uint8_t>(alpha[kBottomRight]), 0, 4);
        EXPECT_NEAR(static_cast<uint8_t>(alpha[kTopRight - kWidth + 1]), 0, 4);
        EXPECT_NEAR(static_cast<uint8_t>(alpha[kTopRight]), 255, 4);
        EXPECT_EQ(rgb.back(), '#');
        EXPECT_EQ(alpha.back(), '#');
    }
}

TEST(JpegConversion, MergesAPairIntoRgba) {
    std::vector<Color32> pixels(kPixels);
    const std::span out(reinterpret_cast<char*>(pixels.data()), 4 * kPixels);
    ktxconvert::GeneratePngFrom2Jpg(OrangeAboveBlue(), OpaqueAtTopRight(16, 16), kWidth, kHeight, true, out);
    EXPECT_NEAR(pixels[kTopRight].r, 252, 4);
    EXPECT_NEAR(pixels[kTopRight].g, 130, 4);
    EXPECT_NEAR(pixels[kTopRight].a, 255, 4);
    EXPECT_NEAR(pixels[kBottomLeft].b, 252, 4);
    EXPECT_NEAR(pixels[kBottomLeft].a, 0, 4);

    // With the flag false an empty alpha picture is accepted and the result is opaque; with true
    // it must throw.
    ktxconvert::GeneratePngFrom2Jpg(OrangeAboveBlue(), {}, kWidth, kHeight, false, out);
    EXPECT_EQ(pixels[kBottomLeft].a, 255);
}

TEST(JpegConversion, RefusesDamageWrongSizesAndShortBuffers) {
    const Bytes jpeg = OrangeAboveBlue();
    Bytes out(4 * kPixels, '\0');
    EXPECT_THROW(ktxconvert::GetJPGRect("not a picture"), Error);
    EXPECT_THROW(ktxconvert::ConvertRGB565(jpeg, out, kWidth - 1, kHeight), Error);
    EXPECT_THROW(ktxconvert::ConvertRGB565(jpeg, std::span(out).first(2 * kPixels - 1), kWidth, kHeight), Error);
    EXPECT_THROW(ktxconvert::ConvertRGB565AndAlpha8(jpeg, jpeg, out, {}, kWidth, kHeight, true), Error);
    EXPECT_THROW(ktxconvert::GeneratePngFrom2Jpg(jpeg, {}, kWidth, kHeight, true, out), Error);
    for (size_t size = 0; size + 8 < jpeg.size(); size += 7) {
        EXPECT_THROW(ktxconvert::ConvertRGB565(jpeg.substr(0, size), out, kWidth, kHeight), Error) << size;
    }
}

}  // namespace
}  // namespace vyr
