#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/lua/reference.h"

namespace vyr::CookieManagerSpace {

/// The Lua text that rebuilds the table found by the keys `path` below `cookies`, an assignment to a line.
/// Values that cannot be written are logged and left out. Nothing when the path leads to no table, when a key cannot be
/// written, or when the table is too deep or too large.
std::optional<std::string> WriteCookieText(const lua::Table& cookies, std::span<const lua::Value> path);

}  // namespace vyr::CookieManagerSpace
