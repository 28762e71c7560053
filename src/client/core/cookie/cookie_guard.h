#pragma once

struct lua_State;

namespace vyr::CookieManagerSpace {

/// Pushes an empty table whose new entries are checked. One that could not be written back is logged and not stored;
/// a table that passes is checked from then on too. Assignments to existing keys are not seen.
void PushGuardedTable(lua_State* L);

}  // namespace vyr::CookieManagerSpace
