#pragma once

namespace vyr {

struct Version {
    /// Of the client's own code, as opposed to its scripts and resources.
    static constexpr int ENGINE_VERSION = 31490;
};

}  // namespace vyr
