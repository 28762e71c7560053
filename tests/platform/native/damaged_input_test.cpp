// JPEG pairs, damaged at random: each conversion gives pixels or an `Error`, and the process lives on.

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/native/image/ktxconvert.h"
#include "support/jpeg_files.h"
#include "support/mutations.h"

namespace vyr {
namespace {

constexpr int kWidth = 24, kHeight = 17;

TEST(DamagedInput, JpegPairsConvertOrThrow) {
    // The factors keep each channel within a byte: x * 10 reaches 230 at x = 23, and y * 15
    // reaches 240 at y = 16.
    const Bytes color = MakeJpeg(JpegKind::Color, kWidth, kHeight, [](int x, int y) {
        return Color32{static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 15), 128};
    });
    const Bytes alpha = MakeJpeg(JpegKind::Grey, kWidth, kHeight,
                                 [](int x, int) { return Color32{static_cast<uint8_t>(x < kWidth / 2 ? 0 : 255)}; });
    Bytes rgb(2 * kWidth * kHeight, '\0'), mask(kWidth * kHeight, '\0'), rgba(4 * kWidth * kHeight, '\0');
    int converted = 0, refused = 0;
    // Only Error counts as a refusal; an exception of another type escapes and fails the test.
    const auto convert = [&](const auto& step) {
        try {
            step();
            ++converted;
        } catch (const Error&) {
            ++refused;
        }
    };
    Mutations damaged_color(color, 5), damaged_alpha(alpha, 6);
    for (int i = 0; i < 1500; ++i) {
        const Bytes c = damaged_color.Next(), a = damaged_alpha.Next();
        convert([&] { ktxconvert::GetJPGRect(c); });
        // These two calls damage one side at a time, since an error in one picture could end the
        // call before the other is decoded.
        convert([&] { ktxconvert::ConvertRGB565AndAlpha8(c, alpha, rgb, mask, kWidth, kHeight, true); });
        convert([&] { ktxconvert::ConvertRGB565AndAlpha8(color, a, rgb, mask, kWidth, kHeight, true); });
        convert([&] { ktxconvert::GeneratePngFrom2Jpg(c, a, kWidth, kHeight, true, rgba); });
    }
    // Both counts must rise, or the damage was too heavy or too light to reach both outcomes.
    EXPECT_GT(converted, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace vyr
