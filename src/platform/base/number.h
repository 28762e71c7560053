#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace vyr {

// Decimal only and free of locale. Surrounding blanks and a sign are allowed; anything else left over, or a value out
// of range, gives nothing.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// Truncates toward zero. Defined for every input: out of range saturates and NaN gives 0.
template <std::integral Int = int32_t>
constexpr Int ToInt(double value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Int>(value);
}

/// The nearest whole number; halves go to the even one.
template <std::floating_point Real>
Real RoundToEven(Real value) {
    return std::nearbyint(value);
}

inline int32_t RoundToInt(double value) {
    return ToInt(RoundToEven(value));
}
inline int32_t FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int32_t CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

/// Rounds like `RoundToEven`; nothing for NaN or a result that `Int` cannot hold.
template <std::integral Int = int32_t>
std::optional<Int> RoundChecked(double value) {
    using Limits = std::numeric_limits<Int>;
    value = RoundToEven(value);
    const bool fits = value >= static_cast<double>(Limits::min()) && value < std::ldexp(1.0, Limits::digits);
    return fits ? std::optional(static_cast<Int>(value)) : std::nullopt;
}

}  // namespace vyr
