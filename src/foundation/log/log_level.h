#pragma once

#include <array>
#include <span>

#include "platform/base/format.h"

namespace vyr {

/// The logging calls take levels as plain numbers, because scripts may pass any.
enum LogLevel : int { LL_CRITICAL, LL_ERROR, LL_MAINTANCE, LL_WARNING, LL_INFO, LL_DEBUG, LL_COUNT };

/// The arguments of a log line. Every logging call takes them either one by one or as one of these.
using LogArgs = std::span<const FormatArg>;

template <class... Args>
std::array<FormatArg, sizeof...(Args)> PackLogArgs(const Args&... args) {
    return {FormatArg(args)...};
}
inline LogArgs PackLogArgs(LogArgs args) {
    return args;
}

}  // namespace vyr
