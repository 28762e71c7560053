#pragma once

#include <string>
#include <string_view>

namespace vyr {

/// Bit operations on signed 64-bit integers, which Lua's numbers cannot hold: they travel as decimal text.
/// Each throws `Error` for text that is no such number.
class Bit {
public:
    static std::string bnot(std::string_view num);
    static std::string band(std::string_view num_a, std::string_view num_b);
    static std::string bor(std::string_view num_a, std::string_view num_b);
    static std::string bxor(std::string_view num_a, std::string_view num_b);
    // The count is taken modulo 64.
    static std::string lshift(std::string_view num, std::string_view len);
    /// Copies the sign bit in.
    static std::string rshift(std::string_view num, std::string_view len);
};

}  // namespace vyr
