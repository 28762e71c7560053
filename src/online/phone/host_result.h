#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/error.h"
#include "platform/base/number.h"

namespace vyr {

// The host reports in plain text.

/// What a result is, or begins with, when the host failed.
inline constexpr std::string_view kHostFailure = "error";
/// Stands between the parts of a result.
inline constexpr char kHostSeparator = '@';

/// Throws `Error` unless `text` is a decimal integer.
inline int32_t HostInteger(std::string_view text) {
    if (const auto number = ParseInt(text)) return *number;
    throw Error("The host's text \"{0}\" is no integer", text);
}

}  // namespace vyr
