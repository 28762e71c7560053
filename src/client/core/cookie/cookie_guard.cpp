#include "client/core/cookie/cookie_guard.h"

#include <lua.hpp>

#include "client/core/cookie/cookie_file.h"
#include "foundation/log/ylog.h"

namespace vyr::CookieManagerSpace {
namespace {

/// Below one value, at any depth. More are taken for a cycle.
constexpr int kMaxNestedTables = 50;

bool Refuse(std::string_view why) {
    YLog::Log(why);
    return false;
}

bool CheckKey(lua_State* L, int index) {
    return lua_isstring(L, index) || Refuse("Need Number or String Here!");
}

bool IsPlainValue(lua_State* L, int index) {
    return lua_isstring(L, index) || lua_isboolean(L, index);
}

/// Gives the table at a positive index the metatable of the cookies.
bool SetMetaTable(lua_State* L, int table) {
    lua_getglobal(L, Define::COOKIE_VAR);
    const bool found = lua_getmetatable(L, -1);
    if (found) lua_setmetatable(L, table);
    lua_pop(L, 1);
    return found || Refuse("Need Table to SetMetatable!");
}

/// Guards the tables that hold tables; the leaves stay as they are. A failed walk leaves its work on the stack.
bool CheckCircleAndSetMeta(lua_State* L, int table, int& nested) {
    luaL_checkstack(L, 4, "cookie");
    for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) {
        if (!CheckKey(L, -2)) return false;
        if (IsPlainValue(L, -1)) continue;
        if (!lua_istable(L, -1)) return Refuse("Table Contains Unsupported Value! Expected [Number, String, Table].");
        if (++nested > kMaxNestedTables) return Refuse("Table Has Cycle!");
        if (!CheckCircleAndSetMeta(L, lua_gettop(L), nested) || !SetMetaTable(L, table)) return false;
    }
    return true;
}

bool CheckValue(lua_State* L, int index) {
    int nested = 0;
    return IsPlainValue(L, index) ||
           (lua_istable(L, index) && CheckCircleAndSetMeta(L, index, nested) && SetMetaTable(L, index)) ||
           Refuse("This Type Cannot Add to Cookies!Need[Table, Number, String]!");
}

/// The "__newindex" of a guarded table.
int CheckNewType(lua_State* L) {
    lua_settop(L, 3);
    if ((lua_istable(L, 1) || Refuse("Need Table Here!")) && CheckKey(L, 2) && CheckValue(L, 3)) lua_rawset(L, 1);
    return 0;
}

}  // namespace

void PushGuardedTable(lua_State* L) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, CheckNewType);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
}

}  // namespace vyr::CookieManagerSpace
