/*
 * Breaks a system-clock time into local calendar parts and prints them with `strftime`; text
 * beyond 127 characters comes back empty.
 */
#include "platform/base/local_time.h"

#include <ctime>

namespace vyr {

std::string FormatLocalTime(const char* pattern, std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char text[128];
    return std::string(text, std::strftime(text, sizeof text, pattern, &parts));
}

}  // namespace vyr
