#pragma once

#include <exception>
#include <string_view>

#include "foundation/log/ylog.h"

namespace vyr {

/// Runs `step`. What it throws is logged at `level`, in place of the "{0}" of `pattern`, and goes no further.
template <class Step>
void LogFailureOf(int level, std::string_view pattern, Step&& step) {
    try {
        step();
    } catch (const std::exception& failure) {
        YLog::EngineLog(level, pattern, failure.what());
    }
}

}  // namespace vyr
