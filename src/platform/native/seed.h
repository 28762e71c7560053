#pragma once

#include <cstdint>

#include "platform/base/settings.h"

namespace vyr {

/// The number that scripts mix into their own scrambling, from the settings (`script_seed`).
inline uint32_t GetEnctyptSeed() {
    return Settings::Current().script_seed;
}

}  // namespace vyr
