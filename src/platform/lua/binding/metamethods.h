#pragma once

#include "platform/lua/binding/class_registry.h"

namespace vyr::lua::detail {

/// Makes the view's metatable and its cache.
void BuildMetatable(lua_State* L, View& view);

}  // namespace vyr::lua::detail
