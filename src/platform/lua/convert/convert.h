#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct lua_State;

namespace vyr {
struct Color32;
class Value;
}  // namespace vyr

namespace vyr::lua {

/// How well a Lua value suits a C++ type. Among overloads, an exact fit beats a loose one such as "5" for a number.
enum class Fit { No, Loose, Exact };

/// How a `T` crosses between C++ and Lua. Specialise it for a further type, with those of these that the type needs:
///
///     static std::string Name(lua_State*);          // for error messages and the reference
///     static Fit Check(lua_State*, int index);      // the index is positive, and past the top for a value left out
///     static T Read(lua_State*, int index);         // only after `Check` has passed; may throw `Error`
///     static void Push(lua_State*, const T& value);
template <class T>
struct Convert;

template <class T>
using ConvertOf = Convert<std::decay_t<T>>;

template <class T>
void Push(lua_State* L, const T& value) {
    ConvertOf<const T>::Push(L, value);
}

void PushNil(lua_State* L);
/// True for a value left out too.
bool IsNil(lua_State* L, int index);

namespace detail {

using Checker = Fit (*)(lua_State*, int index);
using Namer = std::string (*)(lua_State*);

/// Throws `Error`, saying what was expected and what is there.
[[noreturn]] void ThrowMismatch(lua_State* L, int index, Namer expected);

}  // namespace detail

/// The value at a positive stack index. Throws `Error` when it is no `T`.
template <class T>
decltype(auto) Read(lua_State* L, int index) {
    if (Convert<T>::Check(L, index) == Fit::No) detail::ThrowMismatch(L, index, &Convert<T>::Name);
    return Convert<T>::Read(L, index);
}

template <>
struct Convert<bool> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
    static bool Read(lua_State* L, int index);
    static void Push(lua_State* L, bool value);
};

template <>
struct Convert<double> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
    static double Read(lua_State* L, int index);
    static void Push(lua_State* L, double value);
};

template <>
struct Convert<float> : Convert<double> {
    static float Read(lua_State* L, int index) { return static_cast<float>(Convert<double>::Read(L, index)); }
};

namespace detail {

struct IntegerConvert {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
};

/// Truncates and saturates; NaN gives 0. A negative number wraps for an unsigned type, so that -1 is a full mask.
uint64_t ToIntegerBits(double number, int bits, bool is_signed);

template <class T>
T FromNumber(double number) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(FromNumber<std::underlying_type_t<T>>(number));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(ToIntegerBits(number, sizeof(T) * 8, std::is_signed_v<T>));
    } else {
        return static_cast<T>(number);
    }
}

}  // namespace detail

template <class T>
requires std::is_integral_v<T> || std::is_enum_v<T>
struct Convert<T> : detail::IntegerConvert {
    static T Read(lua_State* L, int index) { return detail::FromNumber<T>(Convert<double>::Read(L, index)); }
    static void Push(lua_State* L, T value) { Convert<double>::Push(L, static_cast<double>(value)); }
};

/// A number stands for its text and nil for the empty text. The view is good while the value is on the stack.
template <>
struct Convert<std::string_view> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
    static std::string_view Read(lua_State* L, int index);
    static void Push(lua_State* L, std::string_view text);
};

template <>
struct Convert<std::string> : Convert<std::string_view> {
    static std::string Read(lua_State* L, int index);
};

template <>
struct Convert<const char*> : Convert<std::string_view> {
    static const char* Read(lua_State* L, int index) { return Convert<std::string_view>::Read(L, index).data(); }
    static void Push(lua_State* L, const char* text);
};

template <class T>
requires std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>
struct Convert<T> {
    static std::string Name(lua_State*) { return "nil"; }
    static void Push(lua_State* L, T) { PushNil(L); }
};

template <class T>
struct Convert<std::optional<T>> {
    static std::string Name(lua_State* L) { return Convert<T>::Name(L) + '?'; }
    static Fit Check(lua_State* L, int index) { return IsNil(L, index) ? Fit::Exact : Convert<T>::Check(L, index); }
    static std::optional<T> Read(lua_State* L, int index) {
        if (IsNil(L, index)) return std::nullopt;
        return Convert<T>::Read(L, index);
    }
    static void Push(lua_State* L, const std::optional<T>& value) { value ? Convert<T>::Push(L, *value) : PushNil(L); }
};

/// Scripts see a `Color`.
template <>
struct Convert<Color32> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
    static Color32 Read(lua_State* L, int index);
    static void Push(lua_State* L, const Color32& color);
};

/// Lists and records are tables. Vectors and colours come back as `Vector4`.
template <>
struct Convert<vyr::Value> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
    static vyr::Value Read(lua_State* L, int index);
    static void Push(lua_State* L, const vyr::Value& value);
};

}  // namespace vyr::lua
