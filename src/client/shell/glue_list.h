#pragma once

#include <span>

#include "client/core/script/lua_binder.h"

namespace vyr {

inline constexpr size_t kGlueListLength = 210;

/// Every glue class that scripts see, in the order of registration, for `LuaLoader::Init`.
std::span<const LuaBinder::Entry> GlueList();

}  // namespace vyr
