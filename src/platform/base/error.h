#pragma once

#include <stdexcept>

#include "platform/base/format.h"

namespace vyr {

/// The one exception type. The engine guards callbacks and task steps against it; glue turns it into a Lua error.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(std::string_view pattern, const Args&... args) : std::runtime_error(Format(pattern, args...)) {}
};

}  // namespace vyr
