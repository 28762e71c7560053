#pragma once

struct lua_State;

namespace vyr {

// What the Lua manager puts in place of "print" and "error". Both join their arguments with tabs.

/// Logs the line, unless there is a `ConfigTable` whose "open_lua_print" is not 1.
int LogPrintCall(lua_State* L);
/// Logs the line and the call stack as an error, and returns: the script goes on.
int LogErrorCall(lua_State* L);

}  // namespace vyr
