#include "client/core/script/lua_output.h"

#include <lua.hpp>

#include "client/core/script/lua_script_mgr.h"
#include "foundation/log/debugger.h"
#include "platform/lua/state.h"

namespace vyr {
namespace {

std::string JoinArguments(lua_State* L) {
    std::string line;
    const int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i) {
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1)) luaL_error(L, "must return a string to print");
        if (i > 1) line += '\t';
        line += LuaScriptMgr::GetString(L, -1);
        lua_pop(L, 1);
    }
    return line;
}

}  // namespace

int LogPrintCall(lua_State* L) {
    const lua::Table config = lua::State::Of(L).FindTable("ConfigTable");
    if (!config || config.Get<std::string>("open_lua_print") == "1") Debugger::LuaLog(LL_INFO, JoinArguments(L));
    return 0;
}

int LogErrorCall(lua_State* L) {
    const std::string line = JoinArguments(L);
    Debugger::LuaLog(LL_ERROR, line + LuaScriptMgr::Instance().Traceback());
    return 0;
}

}  // namespace vyr
