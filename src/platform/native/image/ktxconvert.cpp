#include "platform/native/image/ktxconvert.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/base/error.h"

namespace vyr {
namespace {

using Size = ktxconvert::Size;

/// A header may claim any size, and the decoder of a progressive file takes memory for all of it.
constexpr int64_t kMaxPixels = 8192 * 8192;

[[noreturn]] void ThrowDamaged(j_common_ptr decoder) {
    char message[JMSG_LENGTH_MAX];
    decoder->err->format_message(decoder, message);
    throw Error("Damaged JPEG: {0}", static_cast<const char*>(message));
}

/// The library only warns of missing or corrupt picture data, and makes up the rest.
void RefuseLostData(j_common_ptr decoder, int level) {
    const int code = decoder->err->msg_code;
    const bool harmless = code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM;
    if (level < 0 && !harmless) ThrowDamaged(decoder);
}

/// Decodes a JPEG file row by row, from the top.
class JpegRows {
public:
    explicit JpegRows(std::string_view jpeg) : JpegRows() {
        jpeg_mem_src(&mDecoder, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
        jpeg_read_header(&mDecoder, TRUE);
    }
    ~JpegRows() { jpeg_destroy_decompress(&mDecoder); }
    JpegRows(const JpegRows&) = delete;
    JpegRows& operator=(const JpegRows&) = delete;

    Size GetSize() const { return {static_cast<int>(mDecoder.image_width), static_cast<int>(mDecoder.image_height)}; }
    int RowsRead() const { return static_cast<int>(mDecoder.output_scanline); }

    void Start(J_COLOR_SPACE layout) {
        const auto [width, height] = GetSize();
        if (int64_t{width} * height > kMaxPixels) throw Error("A JPEG of {0} x {1} is too large", width, height);
        mDecoder.out_color_space = layout;
        jpeg_start_decompress(&mDecoder);
    }

    void Read(void* row) {
        auto* samples = static_cast<JSAMPLE*>(row);
        jpeg_read_scanlines(&mDecoder, &samples, 1);
    }

    /// Up to `count` rows, each `row_size` bytes after the one before. Returns how many were read.
    int ReadStrip(char* first, size_t row_size, int count) {
        std::array<JSAMPLE*, kStripRows> rows;
        count = std::min(count, kStripRows);
        for (int i = 0; i < count; ++i) rows[i] = reinterpret_cast<JSAMPLE*>(first + i * row_size);
        return ReadRows(rows.data(), count);
    }

    /// Up to `count` rows, into the given ones. Returns how many were read.
    int ReadRows(JSAMPLE** rows, int count) {
        return static_cast<int>(jpeg_read_scanlines(&mDecoder, rows, std::min(count, kStripRows)));
    }

    /// The decoder hands out at most this many rows at a time.
    static constexpr int kStripRows = 16;

private:
    /// Once this has run, the destructor does even if the delegating constructor throws.
    JpegRows() {
        mDecoder.err = jpeg_std_error(&mErrors);
        mErrors.error_exit = ThrowDamaged;
        mErrors.emit_message = RefuseLostData;
        jpeg_create_decompress(&mDecoder);
    }

    jpeg_error_mgr mErrors{};
    jpeg_decompress_struct mDecoder{};
};

/// The rows of an alpha JPEG as they would be at another size, by nearest sample.
class AlphaRows {
public:
    AlphaRows(std::string_view jpeg, Size size) : mRows(jpeg), mFrom(mRows.GetSize()), mTo(size), mSource(mFrom.width) {
        mRows.Start(JCS_GRAYSCALE);
        if (mFrom.width != mTo.width) mScaled.resize(mTo.width);
    }

    /// `y` counts from the top and must not decrease.
    const uint8_t* At(int y) {
        while (mRows.RowsRead() <= Nearest(y, mTo.height, mFrom.height)) mRows.Read(mSource.data());
        for (int x = 0; x < std::ssize(mScaled); ++x) mScaled[x] = mSource[Nearest(x, mTo.width, mFrom.width)];
        return mScaled.empty() ? mSource.data() : mScaled.data();
    }

private:
    static int Nearest(int64_t index, int64_t count, int64_t source_count) {
        return static_cast<int>((2 * index + 1) * source_count / (2 * count));
    }

    JpegRows mRows;
    Size mFrom;
    Size mTo;
    std::vector<uint8_t> mSource;
    std::vector<uint8_t> mScaled;
};

/// A caller's buffer, which holds its bottom row first.
class Pixels {
public:
    Pixels(std::span<char> buffer, Size size, int pixel_size)
        : mBuffer(buffer), mRowSize(static_cast<size_t>(size.width) * pixel_size), mHeight(size.height) {
        if (buffer.size() < mRowSize * mHeight)
            throw Error("The buffer is too small for {0} x {1} pixels", size.width, size.height);
    }

    char* RowFromTop(int y) const { return mBuffer.data() + (mHeight - 1 - y) * mRowSize; }

private:
    std::span<char> mBuffer;
    size_t mRowSize;
    int mHeight;
};

void StartColor(JpegRows& rows, int width, int height) {
    if (const Size size = rows.GetSize(); size != Size{width, height}) {
        throw Error("The JPEG is {0} x {1}, not {2} x {3}", size.width, size.height, width, height);
    }
    rows.Start(JCS_EXT_RGBA);
}

/// The library's own RGB565 output is not vectorised, and slower than its RGBA output followed by this.
[[gnu::always_inline]] inline void PackRgb565Loop(const uint32_t* __restrict rgba, char* __restrict out, int count) {
    for (int x = 0; x < count; ++x) {
        const uint32_t pixel = rgba[x];
        const auto packed = static_cast<uint16_t>((pixel & 0xF8) << 8 | (pixel >> 5 & 0x7E0) | (pixel >> 19 & 0x1F));
        std::memcpy(out + 2 * x, &packed, sizeof packed);
    }
}

[[gnu::optimize("O3")]] void PackRgb565Plain(const uint32_t* __restrict rgba, char* __restrict out, int count) {
    PackRgb565Loop(rgba, out, count);
}

#if defined(__x86_64__)
[[gnu::optimize("O3"), gnu::target("avx2")]] void PackRgb565Wide(const uint32_t* __restrict rgba, char* __restrict out,
                                                                 int count) {
    PackRgb565Loop(rgba, out, count);
}
#endif

/// Chosen once, on first use, rather than by the loader: sanitizer runtimes start after the loader resolves.
void PackRgb565(const uint32_t* rgba, char* out, int count) {
#if defined(__x86_64__)
    static const auto pack = __builtin_cpu_supports("avx2") ? PackRgb565Wide : PackRgb565Plain;
#else
    static const auto pack = PackRgb565Plain;
#endif
    pack(rgba, out, count);
}

}  // namespace

Size ktxconvert::GetJPGRect(std::string_view jpeg) {
    return jpeg.empty() ? Size() : JpegRows(jpeg).GetSize();
}

void ktxconvert::ConvertRGB565(std::string_view color, std::span<char> out_rgb, int width, int height) {
    JpegRows rows(color);
    StartColor(rows, width, height);
    const Pixels pixels(out_rgb, {width, height}, 2);
    // A strip of rows at a time stays in the cache between decoding and packing.
    std::vector<uint32_t> strip(static_cast<size_t>(width) * JpegRows::kStripRows);
    for (int y = 0; y < height;) {
        const int count = rows.ReadStrip(reinterpret_cast<char*>(strip.data()), width * sizeof(uint32_t), height - y);
        if (count <= 0) throw Error("The JPEG ended after {0} of {1} rows", y, height);
        for (int i = 0; i < count; ++i, ++y)
            PackRgb565(&strip[static_cast<size_t>(i) * width], pixels.RowFromTop(y), width);
    }
}

void ktxconvert::ConvertRGB565AndAlpha8(std::string_view color, std::string_view alpha, std::span<char> out_rgb,
                                        std::span<char> out_alpha, int width, int height, bool has_alpha) {
    ConvertRGB565(color, out_rgb, width, height);
    if (!has_alpha) return;
    const Pixels pixels(out_alpha, {width, height}, 1);
    JpegRows same_size(alpha);
    if (same_size.GetSize() == Size{width, height}) {
        // Nothing to resample: the decoder writes into the caller's rows.
        same_size.Start(JCS_GRAYSCALE);
        std::array<JSAMPLE*, JpegRows::kStripRows> rows;
        for (int y = 0; y < height;) {
            const int count = std::min(height - y, JpegRows::kStripRows);
            for (int i = 0; i < count; ++i) rows[i] = reinterpret_cast<JSAMPLE*>(pixels.RowFromTop(y + i));
            const int read = same_size.ReadRows(rows.data(), count);
            if (read <= 0) throw Error("The JPEG ended after {0} of {1} rows", y, height);
            y += read;
        }
        return;
    }
    AlphaRows rows(alpha, {width, height});
    for (int y = 0; y < height; ++y) std::memcpy(pixels.RowFromTop(y), rows.At(y), width);
}

void ktxconvert::GeneratePngFrom2Jpg(std::string_view color, std::string_view alpha, int width, int height,
                                     bool has_alpha, std::span<char> out) {
    JpegRows color_rows(color);
    StartColor(color_rows, width, height);
    const Pixels pixels(out, {width, height}, 4);
    std::optional<AlphaRows> alpha_rows;
    if (has_alpha) alpha_rows.emplace(alpha, Size{width, height});

    for (int y = 0; y < height; ++y) {
        char* row = pixels.RowFromTop(y);
        color_rows.Read(row);
        if (!alpha_rows) continue;
        const uint8_t* opacity = alpha_rows->At(y);
        for (int x = 0; x < width; ++x) row[4 * x + 3] = static_cast<char>(opacity[x]);
    }
}

}  // namespace vyr
