#pragma once

#include <atomic>
#include <string_view>

#include "foundation/log/log_level.h"

namespace vyr {

/// The game's log. Everything here may be called from any thread.
///
/// A line goes to the log files, to the remote sink and, if it is an error, to the error report, each behind its own
/// switch. `content` is a `Format` pattern when arguments follow, and plain text otherwise.
class YLog {
public:
    static constexpr std::string_view m_log_name = "vyrgame.log";
    static constexpr std::string_view m_last_log_name = "last_vyrgame.log";
    static constexpr std::string_view m_performance_log_name = "game_performance.log";
    static constexpr std::string_view kDebugLogName = "game_debug.log";
    /// Lines of a higher level reach no file.
    static constexpr int m_record_level = LL_DEBUG;
    /// What error reports call the errors of the client's own code, and those of scripts.
    static constexpr std::string_view kHostCodeType = "host";
    static constexpr std::string_view kLuaCodeType = "lua";

    /// Only scripts read it.
    static inline std::atomic<bool> m_out_to_console = false;
    static inline std::atomic<bool> m_out_to_file = true;
    static inline std::atomic<bool> m_out_to_log_server = false;
    /// Stream mode: the lines of every channel are written straight to the main log, which is first started afresh.
    static inline std::atomic<bool> m_log_by_stream_write = false;
    static inline std::atomic<bool> m_log_by_agent = true;

    /// Keeps the previous main log as `m_last_log_name`, opens the files and connects `Debugger`.
    static void OpenLog(int record_level = LL_DEBUG);
    /// Closes the agents, once they have been told what the remote sink dropped. The stream file and the sink go on.
    static void QuitGame();

    // The engine channel. A pattern that does not fit its arguments is written as it stands.
    template <class... Args>
    static void Log(std::string_view content, const Args&... args) {
        EngineLog(LL_INFO, content, args...);
    }
    template <class... Args>
    static void LogWarning(std::string_view content, const Args&... args) {
        EngineLog(LL_WARNING, content, args...);
    }
    template <class... Args>
    static void LogError(std::string_view content, const Args&... args) {
        EngineLog(LL_ERROR, content, args...);
    }
    template <class... Args>
    static void EngineLog(int level, std::string_view content, const Args&... args) {
        WriteEngineLine(level, content, PackLogArgs(args...));
    }

    /// The script channel.
    static void LuaLog(int level, std::string_view content);

    // The debug and performance channels reach files only. A pattern that does not fit its arguments throws `Error`.
    /// Writes only while `StatHelper::GetOpenLogDebug` is on.
    template <class... Args>
    static void LogDebug(std::string_view content, const Args&... args) {
        if (IsDebugLogOn()) DebugLog(LL_DEBUG, content, args...);
    }
    /// A text that contains "LuaLog" is no pattern: its arguments are appended, each after a blank.
    template <class... Args>
    static void DebugLog(int level, std::string_view content, const Args&... args) {
        WriteDebugLine(level, content, PackLogArgs(args...));
    }
    template <class... Args>
    static void PerformanceLog(std::string_view content, const Args&... args) {
        PerformanceLog(LL_INFO, content, args...);
    }
    template <class... Args>
    static void PerformanceLog(int level, std::string_view content, const Args&... args) {
        WritePerformanceLine(level, content, PackLogArgs(args...));
    }

    /// Hands a line to the remote sink while `m_out_to_log_server` is on.
    static void WriteLogServer(int level, std::string_view content);
    /// There is no console: does nothing.
    static void WriteConsole(int /*level*/, std::string_view /*content*/) {}

private:
    static bool IsDebugLogOn();
    static void WriteEngineLine(int level, std::string_view content, LogArgs args);
    static void WriteDebugLine(int level, std::string_view content, LogArgs args);
    static void WritePerformanceLine(int level, std::string_view content, LogArgs args);
};

}  // namespace vyr
