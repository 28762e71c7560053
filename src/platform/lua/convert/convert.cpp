/*
 * Converts the basic types between Lua and C++: booleans, numbers, strings and packed colours.
 * Check grades how well a stack value suits a type, Read takes the value without checking it
 * again, and Push hands one back.
 */
#include "platform/lua/convert/convert.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/math.h"
#include "platform/base/number.h"
#include "platform/lua/binding/box.h"

namespace vyr::lua {

void PushNil(lua_State* L) {
    lua_pushnil(L);
}

// An argument that was left out counts as nil too.
bool IsNil(lua_State* L, int index) {
    return lua_isnoneornil(L, index);
}

namespace detail {

void ThrowMismatch(lua_State* L, int index, Namer expected) {
    throw Error("{0} expected, got {1}", expected(L), DescribeValue(L, index));
}

std::string IntegerConvert::Name(lua_State*) {
    return "integer";
}

Fit IntegerConvert::Check(lua_State* L, int index) {
    const Fit fit = Convert<double>::Check(L, index);
    if (fit != Fit::Exact) return fit;
    const double number = lua_tonumber(L, index);
    // 3 is exact and 2.5 loose. NaN equals nothing and 1e300 fits no int64_t, so both are loose as
    // well.
    return number == static_cast<double>(ToInt<int64_t>(number)) ? Fit::Exact : Fit::Loose;
}

// Saturates instead of overflowing; `bits` must be 1 to 64, or the shift is undefined. With 8
// bits, 300 becomes 255 unsigned and 127 signed. A negative number for an unsigned type takes the
// signed path, so -1 has all its low 8 bits set, which is 255.
uint64_t ToIntegerBits(double number, int bits, bool is_signed) {
    const uint64_t unsigned_max = ~uint64_t{0} >> (64 - bits);
    if (!is_signed && number >= 0) return std::min(ToInt<uint64_t>(number), unsigned_max);
    const auto signed_max = static_cast<int64_t>(unsigned_max >> 1);
    return std::clamp(ToInt<int64_t>(number), -signed_max - 1, signed_max);
}

}  // namespace detail

std::string Convert<bool>::Name(lua_State*) {
    return "boolean";
}

// Stricter than Read, which would take any value by its truth.
Fit Convert<bool>::Check(lua_State* L, int index) {
    return lua_isboolean(L, index) ? Fit::Exact : Fit::No;
}

bool Convert<bool>::Read(lua_State* L, int index) {
    return lua_toboolean(L, index);
}

void Convert<bool>::Push(lua_State* L, bool value) {
    lua_pushboolean(L, value);
}

std::string Convert<double>::Name(lua_State*) {
    return "number";
}

Fit Convert<double>::Check(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TNUMBER) return Fit::Exact;
    // Text that Lua can parse as a number, such as "12", is a loose fit.
    return lua_isnumber(L, index) ? Fit::Loose : Fit::No;
}

double Convert<double>::Read(lua_State* L, int index) {
    return lua_tonumber(L, index);
}

void Convert<double>::Push(lua_State* L, double value) {
    lua_pushnumber(L, value);
}

std::string Convert<std::string_view>::Name(lua_State*) {
    return "string";
}

// Nil passes loosely and reads as empty text, but a missing argument does not fit.
Fit Convert<std::string_view>::Check(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING) return Fit::Exact;
    return type == LUA_TNUMBER || type == LUA_TNIL ? Fit::Loose : Fit::No;
}

// Turns a number on the stack into a string in place, which would confuse lua_next if it were a
// key. The view is valid only while Lua keeps that string.
std::string_view Convert<std::string_view>::Read(lua_State* L, int index) {
    size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return {text ? text : "", size};
}

void Convert<std::string_view>::Push(lua_State* L, std::string_view text) {
    // An empty view may carry a null pointer, so a literal stands in for it.
    lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
}

std::string Convert<std::string>::Read(lua_State* L, int index) {
    return std::string(Convert<std::string_view>::Read(L, index));
}

void Convert<const char*>::Push(lua_State* L, const char* text) {
    // A null pointer is pushed as nil.
    lua_pushstring(L, text);
}

// Borrows everything from Color, so scripts see a single colour type.
std::string Convert<Color32>::Name(lua_State* L) {
    return Convert<Color>::Name(L);
}

Fit Convert<Color32>::Check(lua_State* L, int index) {
    return Convert<Color>::Check(L, index);
}

Color32 Convert<Color32>::Read(lua_State* L, int index) {
    return ToColor32(Convert<Color>::Read(L, index));
}

void Convert<Color32>::Push(lua_State* L, const Color32& color) {
    Convert<Color>::Push(L, ToColor(color));
}

}  // namespace vyr::lua
