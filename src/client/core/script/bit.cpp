/*
 * Each operation parses decimal text into a signed 64-bit integer, works on its bits and writes
 * the result back as decimal text.
 */
#include "client/core/script/bit.h"

#include "platform/base/error.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

int64_t Operand(std::string_view text) {
    if (const auto value = ParseInt64(text)) return *value;
    throw Error("\"{0}\" is not a 64-bit decimal integer", text);
}

int ShiftCount(std::string_view text) {
    // The mask keeps the count within 0 to 63, because a shift by 64 or more is undefined: 65
    // becomes 1, and -1 becomes 63.
    if (const auto value = ParseInt(text)) return *value & 63;
    throw Error("\"{0}\" is not a 32-bit decimal integer", text);
}

}  // namespace

std::string Bit::bnot(std::string_view num) {
    return std::to_string(~Operand(num));
}

std::string Bit::band(std::string_view num_a, std::string_view num_b) {
    return std::to_string(Operand(num_a) & Operand(num_b));
}

std::string Bit::bor(std::string_view num_a, std::string_view num_b) {
    return std::to_string(Operand(num_a) | Operand(num_b));
}

std::string Bit::bxor(std::string_view num_a, std::string_view num_b) {
    return std::to_string(Operand(num_a) ^ Operand(num_b));
}

std::string Bit::lshift(std::string_view num, std::string_view len) {
    // Shifted as unsigned, so that bits simply drop off the top; 1 shifted by 63 comes back as
    // -9223372036854775808.
    return std::to_string(static_cast<int64_t>(static_cast<uint64_t>(Operand(num)) << ShiftCount(len)));
}

std::string Bit::rshift(std::string_view num, std::string_view len) {
    return std::to_string(Operand(num) >> ShiftCount(len));
}

}  // namespace vyr
