#pragma once

#include "platform/lua/binding/class_registry.h"

namespace vyr::lua::detail {

/// Pushes the Lua function that calls the member's best overload.
void PushFunction(lua_State* L, Member& member);
/// Calls that overload with the whole stack as its arguments.
int CallFunction(lua_State* L, const Member& member);

// Both expect the stack of the metamethod: the instance or class table, the key, and the value to write.
int ReadVariable(lua_State* L, const Member& member);
int WriteVariable(lua_State* L, const Member& member);

/// "number, string?"
std::string ParameterNames(lua_State* L, const Overload& overload);

}  // namespace vyr::lua::detail
