#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/text.h"

namespace vyr::CookieManagerSpace {

struct Define {
    static constexpr uint32_t WINCLIENT_COOKIE_FILE = 0x434F4F4B;  // "KOOC"
    static constexpr uint32_t COOKIE_FILE_VERSION = 1;
    /// The global table.
    static constexpr const char* COOKIE_VAR = "Cookies";
    /// The table path when none is given.
    static constexpr const char* COOKIE_COMMON = "common";
    /// The default folder, below the writable one.
    static constexpr const char* COOKIE_FILE_PATH = "./cookies/";
    /// A longer text is neither written nor read.
    static constexpr size_t kMaxTextLength = 64 << 20;
};

// A ".cfg" file is this header and a body as long as the text: the text's zlib stream, padded with zeros, enciphered.
struct CookieHeader {
    uint32_t fourcc = Define::WINCLIENT_COOKIE_FILE;
    uint32_t version = Define::COOKIE_FILE_VERSION;
    uint32_t raw_file_size = 0;
};

/// Nothing when the text is too long, or compresses to more than its own length.
std::optional<Bytes> EncodeCookieFile(std::string_view text);
/// Throws `Error` for a damaged, foreign or outdated file.
std::string DecodeCookieFile(std::string_view file);

}  // namespace vyr::CookieManagerSpace
