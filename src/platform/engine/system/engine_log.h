#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/base/format.h"

namespace vyr {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// The engine's own log, apart from the game's. Warnings and worse go to the standard error stream. Any thread.
class EngineLog {
public:
    /// Gets the text, a trace (which may be empty) and the type, on the thread that logged.
    using Listener = std::function<void(const std::string& text, const std::string& trace, LogType type)>;

    /// What a listener itself logs does not come back to the listeners.
    static Subscription Listen(Listener listener);
    static void StopListening(Subscription listener);

    static void Write(LogType type, const std::string& text, const std::string& trace = {});

    template <class... Args>
    static void Info(std::string_view pattern, const Args&... args) {
        Write(LogType::Log, Format(pattern, args...));
    }
    template <class... Args>
    static void Warning(std::string_view pattern, const Args&... args) {
        Write(LogType::Warning, Format(pattern, args...));
    }
    template <class... Args>
    static void Error(std::string_view pattern, const Args&... args) {
        Write(LogType::Error, Format(pattern, args...));
    }
    /// `where` names what was running.
    static void Exception(const std::exception& failure, std::string_view where);
};

/// Calls `call`; what it throws is logged and goes no further. Lua's own unwinding passes through.
template <class F>
void Guarded(std::string_view where, F&& call) {
    try {
        call();
    } catch (const std::exception& failure) {
        EngineLog::Exception(failure, where);
    }
}

}  // namespace vyr
