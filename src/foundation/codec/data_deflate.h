#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/base/text.h"

namespace vyr {

/// Whole buffers to and from the zlib format. Any thread; needs no start-up.
class DataDeflate {
public:
    /// Compresses `uncomprLen` bytes into at most `comprLen`. Gives the compressed length, or -1.
    static int Deflate(std::span<char> compr, int comprLen, std::string_view uncompr, int uncomprLen);
    /// Gives `uncomprLen` once the stream has ended, even if it filled less than that, or -1. Bytes after the end of
    /// the stream are ignored.
    static int Inflate(std::string_view compr, int comprLen, std::span<char> uncompr, int uncomprLen);

    /// All of `uncompr`, in a buffer of the right size. Throws `Error` for 2 GiB or more.
    static Bytes Deflate(std::string_view uncompr);
    /// `size` bytes, zero where the stream ends early; nothing on failure. `size` may come from a damaged file: one
    /// that `compr` could never fill fails before any memory is taken.
    static std::optional<Bytes> Inflate(std::string_view compr, size_t size);
};

}  // namespace vyr
