#pragma once

#include <span>
#include <string_view>

namespace vyr {

/// Combines `data` with the low bytes of the key's UTF-16 units, over and over. Doing it twice undoes it. It keeps
/// casual eyes out, and no more. Throws `Error` when there is data but no key.
void XorWithKey(std::span<char> data, std::string_view key);

}  // namespace vyr
