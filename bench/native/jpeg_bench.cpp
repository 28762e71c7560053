/*
 * Times turning a colour JPEG and a grey JPEG into RGB565 and Alpha8 pixels against only decoding
 * the same two pictures with the JPEG library. Both sides make their pictures and buffers before
 * the timed loop, so the ratio shows what the conversion adds to decoding.
 */
#include "comparison.h"
#include "platform/native/image/ktxconvert.h"
#include "support/jpeg_files.h"

namespace vyr {
namespace {

constexpr int kSide = 1024;

Bytes Picture(JpegKind kind) {
    return MakeJpeg(kind, kSide, kSide, [](int x, int y) {
        // The casts keep the low eight bits and the divisions fit 0 to 1023 into a byte: x 1000
        // and y 1 give 233, 250 and 0.
        return Color32{static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 4)};
    });
}

void ConvertPair(benchmark::State& state) {
    const Bytes color = Picture(JpegKind::Color);
    const Bytes alpha = Picture(JpegKind::Grey);
    // RGB565 takes two bytes a pixel and Alpha8 one.
    Bytes out_rgb(2 * kSide * kSide, '\0');
    Bytes out_alpha(kSide * kSide, '\0');
    for (auto _ : state) ktxconvert::ConvertRGB565AndAlpha8(color, alpha, out_rgb, out_alpha, kSide, kSide, true);
}

void Decode(const Bytes& jpeg, std::vector<JSAMPLE>& pixels) {
    jpeg_error_mgr errors;
    jpeg_decompress_struct decoder;
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&decoder, TRUE);
    jpeg_start_decompress(&decoder);
    while (decoder.output_scanline < decoder.output_height) {
        // Rows are placed by kSide, so the picture must be that wide. Row 2 starts at sample 6,144
        // in colour, with three components, and at 2,048 in grey.
        JSAMPLE* row = &pixels[decoder.output_scanline * kSide * decoder.output_components];
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_destroy_decompress(&decoder);
}

void DecodePair(benchmark::State& state) {
    const Bytes color = Picture(JpegKind::Color);
    const Bytes alpha = Picture(JpegKind::Grey);
    std::vector<JSAMPLE> rgb(3 * kSide * kSide);
    std::vector<JSAMPLE> grey(kSide * kSide);
    for (auto _ : state) {
        Decode(color, rgb);
        Decode(alpha, grey);
    }
}

const bench::Comparison kPair("native/JPEG pair to RGB565 and Alpha8", 1.3, ConvertPair, DecodePair);

}  // namespace
}  // namespace vyr
