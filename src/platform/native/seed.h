#pragma once

#include <cstdint>

namespace vyr {

/// A number that scripts mix into their own scrambling. It is no secret, and never changes: their stored data and
/// their servers depend on it.
constexpr uint32_t GetEnctyptSeed() {
    return 0x5C1E37A9;
}

}  // namespace vyr
