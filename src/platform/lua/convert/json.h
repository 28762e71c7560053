#pragma once

#include "platform/base/json_fwd.h"
#include "platform/lua/convert/convert.h"

namespace vyr::lua {

/// A table whose keys are 1..n is an array, any other an object with its keys sorted. Null is nil.
template <>
struct Convert<Json> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
    static Json Read(lua_State* L, int index);
    static void Push(lua_State* L, const Json& json);
};

}  // namespace vyr::lua
