#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/immortal.h"

namespace vyr {

/// What the host layer needs from the layers above it.
struct HostHooks {
    static HostHooks& Get() { return Immortal<HostHooks>(); }

    /// Writes a line to the game's log.
    Hook<void(const std::string& line)> log;
};

}  // namespace vyr
