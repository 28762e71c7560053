#pragma once

#include <atomic>
#include <string_view>

#include "foundation/log/log_level.h"

namespace vyr {

/// The log of the code that stands between scripts and the client. Errors gain the Lua stack trace when they are
/// logged on the main thread. Until `YLog::OpenLog` has filled the delegates, every line is dropped.
class Debugger {
public:
    using YLog = void (*)(std::string_view log, LogArgs args);
    using LuaLogDG = void (*)(int level, std::string_view log);

    static inline std::atomic<YLog> log = nullptr;
    static inline std::atomic<YLog> logWarning = nullptr;
    static inline std::atomic<YLog> logError = nullptr;
    static inline std::atomic<LuaLogDG> luaLog = nullptr;

    template <class... Args>
    static void Log(std::string_view text, const Args&... args) {
        if (const YLog target = log) target(text, PackLogArgs(args...));
    }
    template <class... Args>
    static void LogWarning(std::string_view text, const Args&... args) {
        if (const YLog target = logWarning) target(text, PackLogArgs(args...));
    }
    template <class... Args>
    static void LogError(std::string_view text, const Args&... args) {
        WriteError(text, PackLogArgs(args...));
    }
    static void LuaLog(int level, std::string_view text);

private:
    static void WriteError(std::string_view text, LogArgs args);
};

}  // namespace vyr
