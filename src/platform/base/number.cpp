/*
 * Parses each number type through one template over `std::from_chars`.
 */
#include "platform/base/number.h"

#include <charconv>

#include "platform/base/text.h"

namespace vyr {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    // `from_chars` accepts a minus but no plus. "+-5" keeps its plus and so fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [rest, failure] = std::from_chars(text.data(), end, value);
    // "12px" stops before `end`; "inf" and "nan" do parse as floating point, so they are refused
    // here.
    if (failure != std::errc() || rest != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> ParseInt(std::string_view text) {
    return Parse<int32_t>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return Parse<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

}  // namespace vyr
