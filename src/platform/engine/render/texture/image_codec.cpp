/*
 * Reads and writes PNG through libpng's simplified interface and JPEG through libjpeg, and turns
 * their failures into `Error`. A decoder reads the header, has `CheckHeader` judge the size, and
 * only then allocates the image and fills it. `Png` and `Jpeg` hold the library's state and
 * release it in their destructors, also when a step throws. The encoders first convert formats
 * that they do not write directly.
 */
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>
#include <png.h>
// After jpeglib.h, on which it depends.
#include <jerror.h>

#include "platform/base/error.h"
#include "platform/engine/render/texture/image.h"

namespace vyr {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG";
constexpr std::string_view kJpegSignature = "\xFF\xD8";

/// Refuses, before anything is allocated, a header that promises more than the file could hold in either format.
void CheckHeader(int64_t width, int64_t height, size_t file_size) {
    constexpr size_t kMostPixelsPerByte = 8 * 1032;
    Image::CheckSize(width, height);
    // One byte may stand for up to 8256 pixels: a file of 100 bytes that claims 1000 x 1000 gives
    // 121 and is refused.
    if (static_cast<size_t>(width * height) / kMostPixelsPerByte > file_size) {
        throw Error("an image file of {0} bytes cannot hold {1} x {2} pixels", file_size, width, height);
    }
}

struct Png : png_image {
    // libpng demands the version and wants all other members zero, which the initializer sees to.
    Png() : png_image{.version = PNG_IMAGE_VERSION} {}
    ~Png() { png_image_free(this); }

    void Check(int succeeded) const {
        if (!succeeded) throw Error("bad PNG image: {0}", &message[0]);
    }
};

/// Negative, since files hold their top row first.
int PngStride(const Image& image) {
    // Even with a negative stride libpng takes the lowest address, hence `Row(0)` in the calls,
    // and finds the top row from the height.
    return -static_cast<int>(image.RowSize());
}

Image DecodePng(std::string_view file) {
    Png png;
    png.Check(png_image_begin_read_from_memory(&png, file.data(), file.size()));
    CheckHeader(png.width, png.height, file.size());
    // Must be read before `format` is overwritten. Setting `format` makes libpng convert palettes,
    // greys and 16-bit channels to 8-bit colour.
    const bool has_alpha = png.format & PNG_FORMAT_FLAG_ALPHA;
    png.format = has_alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Takes 16-bit files that do not state their encoding as sRGB, not as linear.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Image image(png.width, png.height, has_alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    png.Check(png_image_finish_read(&png, nullptr, image.Row(0), PngStride(image), nullptr));
    return image;
}

/// A compressor or decompressor of libjpeg, which reports failure by a long jump.
template <class Codec>
struct Jpeg : Codec {
    // The codec starts zeroed, so `jpeg_destroy` has nothing to release if creation never got as
    // far as its memory manager. Creating the codec preserves `err` and `client_data`, so both can
    // be set beforehand.
    Jpeg() : Codec{} {
        this->err = jpeg_std_error(&errors);
        this->client_data = &escape;
        errors.error_exit = [](j_common_ptr codec) { std::longjmp(*static_cast<jmp_buf*>(codec->client_data), 1); };
        // The library would make up the rest of a file that is cut short.
        errors.emit_message = [](j_common_ptr codec, int) {
            // Other warnings and trace messages are dropped, and decoding goes on.
            if (codec->err->msg_code == JWRN_JPEG_EOF) codec->err->error_exit(codec);
        };
    }
    ~Jpeg() { jpeg_destroy(Common()); }

    /// Turns a failure inside `steps` into an `Error`. `steps` may own nothing that needs destroying.
    template <class Steps>
    void Run(Steps steps) {
        // A long jump comes back here with 1 and skips the frames in between without running
        // destructors. The target is valid only while this call runs, so every library call that
        // can fail belongs inside a `Run`.
        if (setjmp(escape) == 0) return steps();
        char message[JMSG_LENGTH_MAX];
        errors.format_message(Common(), message);
        throw Error("bad JPEG image: {0}", &message[0]);
    }

    // Both codec structs begin with the fields of the common one, which libjpeg's shared functions
    // work on.
    j_common_ptr Common() { return reinterpret_cast<j_common_ptr>(static_cast<Codec*>(this)); }

    jpeg_error_mgr errors;
    jmp_buf escape;
};

Image DecodeJpeg(std::string_view file) {
    Jpeg<jpeg_decompress_struct> jpeg;
    jpeg.Run([&] {
        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(file.data()), file.size());
        jpeg_read_header(&jpeg, TRUE);
    });
    // Done between the two runs, because this may throw and the image owns memory that a jump must
    // not skip.
    CheckHeader(jpeg.image_width, jpeg.image_height, file.size());
    Image image(jpeg.image_width, jpeg.image_height, TextureFormat::RGB24);
    jpeg.Run([&] {
        // Reading the header sets a default here, so the choice must follow it and come before the
        // start.
        jpeg.out_color_space = JCS_RGB;
        jpeg_start_decompress(&jpeg);
        // Scanlines arrive from the top, which is the highest row of an `Image`.
        for (int y = image.Height() - 1; y >= 0; --y) {
            JSAMPROW row = image.Row(y);
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
    });
    return image;
}

}  // namespace

Image Image::Decode(std::string_view file) {
    if (file.starts_with(kPngSignature)) return DecodePng(file);
    if (file.starts_with(kJpegSignature)) return DecodeJpeg(file);
    throw Error("not a PNG or JPEG image");
}

Bytes Image::EncodePng() const {
    // Alpha8 has its value in all four channels, so RGBA32 keeps it as transparency too. The
    // converted image takes the direct path, which ends the recursion.
    if (mFormat == TextureFormat::Alpha8) return Converted(TextureFormat::RGBA32).EncodePng();
    if (mFormat == TextureFormat::RGB565) return Converted(TextureFormat::RGB24).EncodePng();
    // Stops an empty image before its rows are touched.
    CheckSize(mWidth, mHeight);

    Png png;
    png.width = mWidth;
    png.height = mHeight;
    png.format = mFormat == TextureFormat::RGBA32 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // An upper bound for the file; the write puts the true length into `size`, and the rest is cut
    // off.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    Bytes file(size, '\0');
    png.Check(png_image_write_to_memory(&png, file.data(), &size, 0, Row(0), PngStride(*this), nullptr));
    return file.substr(0, size);
}

Bytes Image::EncodeJpeg(int quality) const {
    // JPEG has no alpha: it is dropped, not blended.
    if (mFormat != TextureFormat::RGB24) return Converted(TextureFormat::RGB24).EncodeJpeg(quality);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Jpeg<jpeg_compress_struct> jpeg;
    jpeg.Run([&] {
        jpeg_create_compress(&jpeg);
        jpeg_mem_dest(&jpeg, &buffer, &size);
        jpeg.image_width = mWidth;
        jpeg.image_height = mHeight;
        jpeg.input_components = 3;
        jpeg.in_color_space = JCS_RGB;
        // The defaults depend on the input colour space and reset the quality, so they belong
        // between the two.
        jpeg_set_defaults(&jpeg);
        jpeg_set_quality(&jpeg, Clamp(quality, 1, 100), TRUE);
        jpeg_start_compress(&jpeg, TRUE);
        for (int y = mHeight - 1; y >= 0; --y) {
            auto row = const_cast<JSAMPROW>(Row(y));
            jpeg_write_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_compress(&jpeg);
    });
    // Given a null buffer, libjpeg allocates with `malloc` and may move the data as it grows, so
    // the pointer is final only after finishing. The owner frees it even if the copy into `Bytes`
    // throws.
    const std::unique_ptr<unsigned char, decltype(&std::free)> owner(buffer, &std::free);
    return Bytes(reinterpret_cast<const char*>(buffer), size);
}

}  // namespace vyr
