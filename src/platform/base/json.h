#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/json_fwd.h"

namespace vyr {

// Use these in place of `Json::parse` and `dump`: they are safe for outside text, and are compiled only once.

/// Skips a byte-order mark. Throws `Error` for malformed or absurdly nested text.
Json ParseJson(std::string_view text);
/// Compact unless `indent` is 0 or more. Malformed UTF-8 is written as U+FFFD.
std::string WriteJson(const Json& value, int indent = -1);

}  // namespace vyr
