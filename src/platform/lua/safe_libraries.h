#pragma once

struct lua_State;

namespace vyr::lua::detail {

/// Takes from the standard libraries what lets a script corrupt the process's memory:
///  - the loading functions accept text only (bytecode comes from the state's loader alone), and no native library;
///  - the debug library keeps out of native frames, native functions and userdata;
///  - a pattern cannot overflow the stack, nor can `unpack` with a wide range;
///  - a finaliser that falls due in the middle of native code waits for `State::ReleaseCollected`.
/// Raises, so it needs a protected frame.
void MakeLibrariesSafe(lua_State* L);

}  // namespace vyr::lua::detail
