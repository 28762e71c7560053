/*
 * Feeds a callback's pixels to libjpeg one row at a time and returns the compressed file from
 * memory.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

#include "platform/base/math.h"
#include "platform/base/text.h"

namespace vyr {

enum class JpegKind { Color, Grey };

/// A JPEG file of the picture `pixel(x, y)`, with y counted from the top. A grey one takes the red channel.
inline Bytes MakeJpeg(JpegKind kind, int width, int height, const std::function<Color32(int x, int y)>& pixel) {
    jpeg_error_mgr errors;
    jpeg_compress_struct encoder;
    // The standard handler ends the process on a fatal error, such as a width of 0.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates its own; `data` and `size` are final only after
    // `jpeg_finish_compress`.
    jpeg_mem_dest(&encoder, &data, &size);

    encoder.image_width = width;
    encoder.image_height = height;
    encoder.input_components = kind == JpegKind::Grey ? 1 : 3;
    encoder.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : JCS_RGB;
    // Reads `in_color_space`, so that comes first, and resets the quantisation tables, so the
    // quality comes after.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 90, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    for (int y = 0; y < height; ++y) {
        std::vector<JSAMPLE> row;
        for (int x = 0; x < width; ++x) {
            const Color32 color = pixel(x, y);
            row.push_back(color.r);
            if (kind == JpegKind::Color) row.insert(row.end(), {color.g, color.b});
        }
        JSAMPLE* samples = row.data();
        jpeg_write_scanlines(&encoder, &samples, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);

    // Destroying the encoder does not free this buffer, so it is copied, then freed here.
    Bytes file(reinterpret_cast<const char*>(data), size);
    std::free(data);
    return file;
}

}  // namespace vyr
