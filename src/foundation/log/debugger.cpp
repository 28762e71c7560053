#include "foundation/log/debugger.h"

#include <exception>

#include "foundation/foundation_hooks.h"
#include "platform/base/main_thread.h"

namespace vyr {
namespace {

/// Empty when there is no trace to be had: the error that is being logged matters more.
std::string LuaTrace() {
    // A traceback that fails is logged as an error too, and must not ask for another.
    static bool sTracing = false;
    if (!IsMainThread() || sTracing) return {};

    struct Scope {
        Scope() { sTracing = true; }
        ~Scope() { sTracing = false; }
    } scope;
    try {
        return FoundationHooks::Get().lua_traceback();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void Debugger::LuaLog(int level, std::string_view text) {
    const LuaLogDG target = luaLog;
    if (!target) return;
    if (level != LL_ERROR) return target(level, text);
    target(level, Format("{0} \nstatck trace:  {1}", text, LuaTrace()));
}

void Debugger::WriteError(std::string_view text, LogArgs args) {
    if (const YLog target = logError) target(Format("{0} \n Lua statck trace:  {1}", text, LuaTrace()), args);
}

}  // namespace vyr
