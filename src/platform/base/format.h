#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace vyr {

/// One argument of `Format`. It borrows text, so it lives no longer than the call that it was made for.
/// Any type with a free `std::string ToText(const T&)` converts too.
class FormatArg {
public:
    enum class Kind { Bool, Signed, Unsigned, Float, Double, Text, Custom };

    template <class T>
    FormatArg(const T& value) {
        if constexpr (std::same_as<T, bool>) {
            kind = Kind::Bool, integer = value;
        } else if constexpr (std::same_as<T, char>) {
            kind = Kind::Text, text = {&value, 1};
        } else if constexpr (std::integral<T>) {
            kind = std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned, integer = static_cast<int64_t>(value);
        } else if constexpr (std::floating_point<T>) {
            kind = std::same_as<T, float> ? Kind::Float : Kind::Double, real = value;
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            kind = Kind::Text, text = value;
        } else if constexpr (requires { ToText(value); }) {
            kind = Kind::Custom, custom = &value;
            describe = [](const void* object) { return std::string(ToText(*static_cast<const T*>(object))); };
        } else {
            static_assert(std::is_enum_v<T>, "declare ToText(const T&) beside this type");
            kind = Kind::Signed, integer = static_cast<int64_t>(value);
        }
    }

    Kind kind = Kind::Text;
    int64_t integer = 0;
    double real = 0;
    std::string_view text;
    const void* custom = nullptr;
    std::string (*describe)(const void*) = nullptr;
};

/// Appends `pattern` to `out` with each "{index[,width][:style]}" replaced by its argument.
///
/// A positive width pads on the left, a negative one on the right. Styles are "N2", "P0", "D", "F2", "X" (with any
/// number of digits, in either case) and pictures such as "#0.000". "{{" and "}}" are single braces. Booleans print
/// as True and False, floats with at most 7 significant digits and doubles with 15, whatever the locale.
/// A pattern without arguments is copied as it stands. Throws `Error` for a bad index or a stray brace.
void AppendFormatted(std::string& out, std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string out;
    if constexpr (sizeof...(Args) == 0) {
        out = pattern;
    } else {
        const FormatArg packed[] = {FormatArg(args)...};
        AppendFormatted(out, pattern, packed);
    }
    return out;
}

}  // namespace vyr
