/*
 * Routes log lines to the files, the remote sink and the error report. Engine and script lines
 * share `Publish`, which offers a line to the sink first, raises an alert for an error and writes
 * the file last. Debug and performance lines skip both and go straight to the files. All four
 * kinds write through the one `LogFiles` in `State()`, which `OpenLog` opens before it points the
 * `Debugger` hooks at this log.
 */
#include "foundation/log/ylog.h"

#include "foundation/common/util.h"
#include "foundation/diagnostics/performance_switches.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/log/debugger.h"
#include "foundation/log/log_files.h"
#include "foundation/log/remote_log.h"
#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/base/local_time.h"

namespace vyr {
namespace {

struct LogState {
    LogFiles files;
    /// The date of stream mode's stamps. It does not roll over at midnight.
    const std::string ymd = FormatLocalTime("%Y-%m-%d");
};

LogState& State() {
    return Immortal<LogState>();
}

std::string Formatted(std::string_view content, LogArgs args) {
    // An estimate for the reservation alone: a 20-byte pattern with two arguments reserves 20 + 2
    // * 24 = 68 bytes, and a longer result makes the string grow.
    constexpr size_t kTypicalArgumentSize = 24;
    std::string text;
    text.reserve(content.size() + args.size() * kTypicalArgumentSize);
    AppendFormatted(text, content, args);
    return text;
}

/// The road of engine and script lines.
void Publish(LogFiles::Channel channel, std::string_view code_type, int level, std::string_view text) {
    LogState& state = State();
    YLog::WriteLogServer(level, text);
    if (level == LL_ERROR) StatHelper::AlertWindow(code_type, text, /*isUpload=*/true);
    if (!YLog::m_log_by_stream_write) return state.files.WriteLog(channel, level, text);
    // An empty text would leave a bare stamp in the file. The sink and the error report have been
    // offered it by now.
    if (text.empty()) return;

    const std::string time = FormatLocalTime("%H:%M:%S");
    const std::string_view name = LogLevelName(level);
    state.files.WriteLog(channel, level,
                         Formatted("[{0} {1}] Engine ({2}): {3}", PackLogArgs(state.ymd, time, name, text)));
}

}  // namespace

void YLog::OpenLog(int /*record_level*/) {
    State().files.Open(Util::GetWritablePath(""), StatManager::PerformanceSwitches::mem_static_flag);
    Debugger::log = [](std::string_view text, LogArgs args) { Log(text, args); };
    Debugger::logWarning = [](std::string_view text, LogArgs args) { LogWarning(text, args); };
    Debugger::logError = [](std::string_view text, LogArgs args) { LogError(text, args); };
    Debugger::luaLog = LuaLog;
}

void YLog::QuitGame() {
    RemoteLog::Instance().TellDropped();
    State().files.CloseAgents();
}

void YLog::LuaLog(int level, std::string_view content) {
    Publish(LogFiles::kLua, kLuaCodeType, level, content);
}

void YLog::WriteLogServer(int level, std::string_view content) {
    if (!m_out_to_log_server) return;
    // Info and debug lines both arrive at the sink as `LogType::Log`.
    const LogType type = level == LL_ERROR ? LogType::Error : level == LL_WARNING ? LogType::Warning : LogType::Log;
    RemoteLog::Instance().SendToServerLogHandler(content, {}, type);
}

bool YLog::IsDebugLogOn() {
    return StatHelper::GetOpenLogDebug();
}

void YLog::WriteEngineLine(int level, std::string_view content, LogArgs args) {
    // Declared outside the `if` because `content` may come to view it, and has to stay valid until
    // `Publish` returns. Without arguments the formatter is bypassed, so braces in plain text are
    // kept.
    std::string formatted;
    if (!args.empty()) {
        try {
            formatted = Formatted(content, args);
            content = formatted;
        } catch (const Error& failure) {
            vyr::EngineLog::Warning("越界  内容：{0}, 参数个数：{1} \n {2}", content, args.size(), failure.what());
        }
    }
    Publish(LogFiles::kEngine, kHostCodeType, level, content);
}

void YLog::WriteDebugLine(int level, std::string_view content, LogArgs args) {
    if (!Contains(content, "LuaLog")) return State().files.WriteLog(LogFiles::kDebug, level, Formatted(content, args));

    std::string text(content);
    // Each argument is formatted alone, as number 0 of a one-element view: "LuaLog x" with 1 and 2
    // becomes "LuaLog x 1 2".
    for (const FormatArg& arg : args) AppendFormatted(text, " {0}", {&arg, 1});
    State().files.WriteLog(LogFiles::kDebug, level, text);
}

void YLog::WritePerformanceLine(int level, std::string_view content, LogArgs args) {
    State().files.WriteLog(LogFiles::kPerformance, level, Formatted(content, args));
}

}  // namespace vyr
