#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/lua/reference.h"

namespace vyr {

// How the entries of configuration tables convert. Each throws `Error` for what does not.

/// The entry `key`, dots and all, of the global table at a dotted path. Nil when only the entry is missing.
lua::Value ConfigEntry(std::string_view table, std::string_view key);

/// Numbers round to the nearest, halves to even; true is 1; false and nil are 0; text is parsed.
int32_t ConfigInt(const lua::Value& value);
/// True is 1; false and nil are 0; text is parsed.
double ConfigDouble(const lua::Value& value);
/// The text form of a string, a number or a boolean.
std::string ConfigText(const lua::Value& value);
/// A real string, or nil for the empty text. A number is refused.
std::string ConfigStrictText(const lua::Value& value);

}  // namespace vyr
