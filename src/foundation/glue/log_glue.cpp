/*
 * Exposes the engine's logging calls and output switches to Lua as the "YLog" library. The
 * adapters turn a script's trailing values into format arguments through ScriptLogArgs and hand
 * them to YLog, while calls that take no such values are bound straight to its functions. The
 * switches are declared last, on the same library.
 */
#include "foundation/glue/glue.h"
#include "foundation/glue/glue_support.h"
#include "foundation/log/ylog.h"

namespace vyr {
namespace {

using Text = std::string_view;

template <int kLevel>
void LogAt(Text content, lua::Args args) {
    // The argument list points into the temporary ScriptLogArgs, which lives until this statement
    // ends, so it must not be stored in a variable first.
    YLog::EngineLog(kLevel, content, ScriptLogArgs(args).Get());
}

/// A level comes first only if it is a number and a text follows.
void PerformanceLog(lua::Value first, lua::Args rest) {
    // PerformanceLog(3, "fps {0}", 60) logs "fps {0}" at level 3 with the one argument 60. A lone
    // number has no text after it, so it stays the content, at LL_INFO.
    int level = LL_INFO;
    if (first.GetKind() == lua::Value::Kind::Number && !rest.empty()) {
        level = *first.As<int>();
        // Taken before the erase, which would otherwise discard the text.
        first = rest.front();
        rest.erase(rest.begin());
    }
    YLog::PerformanceLog(level, first.As<std::string>().value_or(""), ScriptLogArgs(rest).Get());
}

}  // namespace

void YLogWrap(lua::State& lua) {
    auto ylog = lua.Library("YLog");
    ylog.Function("OpenLog(recordLevel)", &YLog::OpenLog)
        .Function("QuitGame", &YLog::QuitGame)
        .Function("Log(format, args)", &LogAt<LL_INFO>)
        .Function("LogWarning(format, args)", &LogAt<LL_WARNING>)
        .Function("LogError(format, args)", &LogAt<LL_ERROR>)
        .Function(
            "EngineLog(level, content, args)",
            [](int level, Text content, lua::Args args) { YLog::EngineLog(level, content, ScriptLogArgs(args).Get()); })
        .Function("LuaLog(level, content)", &YLog::LuaLog)
        .Function("LogDebug(content, args)",
                  [](Text content, lua::Args args) { YLog::LogDebug(content, ScriptLogArgs(args).Get()); })
        .Function(
            "DebugLog(level, content, args)",
            [](int level, Text content, lua::Args args) { YLog::DebugLog(level, content, ScriptLogArgs(args).Get()); })
        .Function("PerformanceLog(levelOrFormat, args)", &PerformanceLog);
    DeclareSwitch<YLog::m_out_to_console>(ylog, "m_out_to_console");
    DeclareSwitch<YLog::m_out_to_file>(ylog, "m_out_to_file");
    DeclareSwitch<YLog::m_out_to_log_server>(ylog, "m_out_to_log_server");
    DeclareSwitch<YLog::m_log_by_stream_write>(ylog, "m_log_by_stream_write");
    DeclareSwitch<YLog::m_log_by_agent>(ylog, "m_log_by_agent");
}

}  // namespace vyr
