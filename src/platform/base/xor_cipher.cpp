/*
 * XORs data in place with a repeating key, one byte per UTF-16 unit.
 */
#include "platform/base/xor_cipher.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace vyr {

void XorWithKey(std::span<char> data, std::string_view key) {
    const std::u16string units = ToUtf16(key);
    if (units.empty() && !data.empty()) throw Error("packXor: index out of range: the key is empty");
    for (size_t start = 0; start < data.size(); start += units.size()) {
        const size_t count = std::min(units.size(), data.size() - start);
        // The cast keeps the low byte, so a unit of 0x20AC contributes 0xAC.
        for (size_t i = 0; i < count; ++i) data[start + i] ^= static_cast<char>(units[i]);
    }
}

}  // namespace vyr
