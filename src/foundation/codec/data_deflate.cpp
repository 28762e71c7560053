/*
 * Compresses and expands whole buffers with zlib, each in a single call. The overloads that return
 * Bytes choose the buffer and pass it to the span overloads, which check the lengths and report
 * failure as -1.
 */
#include "foundation/codec/data_deflate.h"

#include <climits>

#include <zlib.h>

#include "platform/base/error.h"

namespace vyr {
namespace {

/// No deflate stream grows by more than this.
constexpr size_t kBestRatio = 1032;

// For a buffer of 8 bytes, 0 to 8 fit, while 9 and -1 do not.
bool Fits(int length, size_t capacity) {
    return length >= 0 && static_cast<size_t>(length) <= capacity;
}

}  // namespace

int DataDeflate::Deflate(std::span<char> compr, int comprLen, std::string_view uncompr, int uncomprLen) {
    if (!Fits(comprLen, compr.size()) || !Fits(uncomprLen, uncompr.size())) return -1;
    // Goes in as the room for output and comes back as the compressed length.
    uLongf used = comprLen;
    const int result = compress2(reinterpret_cast<Bytef*>(compr.data()), &used,
                                 reinterpret_cast<const Bytef*>(uncompr.data()), uncomprLen, Z_BEST_SPEED);
    return result == Z_OK ? static_cast<int>(used) : -1;
}

int DataDeflate::Inflate(std::string_view compr, int comprLen, std::span<char> uncompr, int uncomprLen) {
    if (!Fits(comprLen, compr.size()) || !Fits(uncomprLen, uncompr.size())) return -1;
    Bytef no_room;  // zlib refuses a null output, even an empty one.
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compr.data()));
    stream.avail_in = comprLen;
    stream.next_out = uncomprLen > 0 ? reinterpret_cast<Bytef*>(uncompr.data()) : &no_room;
    stream.avail_out = uncomprLen;
    if (inflateInit(&stream) != Z_OK) return -1;
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // Z_FINISH expects the whole stream in one call, so a cut-off input or too little room counts
    // as failure.
    return result == Z_STREAM_END ? uncomprLen : -1;
}

Bytes DataDeflate::Deflate(std::string_view uncompr) {
    const uLong bound = compressBound(uncompr.size());
    // The bound is the worst case, so room cannot run out. It must fit the int lengths used below.
    if (bound > INT_MAX) throw Error("{0} bytes are too many to compress", uncompr.size());
    Bytes compr(bound, '\0');
    const int size = Deflate(compr, static_cast<int>(bound), uncompr, static_cast<int>(uncompr.size()));
    if (size < 0) throw Error("Compression failed");
    compr.resize(size);
    return compr;
}

std::optional<Bytes> DataDeflate::Inflate(std::string_view compr, size_t size) {
    // Ten compressed bytes can fill at most 10 * 1032 = 10320, so a claimed size of 10321 is
    // refused here. The INT_MAX tests keep the casts below exact.
    if (compr.size() > INT_MAX || size > INT_MAX || size > compr.size() * kBestRatio) return std::nullopt;
    Bytes uncompr(size, '\0');
    if (Inflate(compr, static_cast<int>(compr.size()), uncompr, static_cast<int>(size)) < 0) return std::nullopt;
    return uncompr;
}

}  // namespace vyr
