#pragma once

#include <chrono>
#include <string>

namespace vyr {

/// The local date and time by a `strftime` pattern, for people to read. Game code takes its time from the engine.
std::string FormatLocalTime(const char* pattern,
                            std::chrono::system_clock::time_point time = std::chrono::system_clock::now());

}  // namespace vyr
