#pragma once

#include <string>

#include "platform/base/event.h"

namespace vyr {

/// What the host layer needs from the layers above it.
struct HostHooks {
    /// Writes a line to the game's log.
    static inline Hook<void(const std::string& line)> log;
};

}  // namespace vyr
