#include "platform/lua/convert/containers.h"

#include <algorithm>

#include <lua.hpp>

namespace vyr::lua::detail {
namespace {

/// A table with a few well-placed holes can claim almost any length.
constexpr size_t kMaxListLength = 1 << 24;

/// Makes room for the items of one more level of nesting, and returns the index of the next value pushed.
int Descend(lua_State* L) {
    luaL_checkstack(L, LUA_MINSTACK, "nested tables");
    return lua_gettop(L) + 1;
}

int ListLength(lua_State* L, int index) {
    return static_cast<int>(std::min(lua_objlen(L, index), kMaxListLength));
}

Fit CheckTable(lua_State* L, int index) {
    if (lua_istable(L, index)) return Fit::Exact;
    return lua_isnil(L, index) ? Fit::Loose : Fit::No;
}

}  // namespace

Fit CheckList(lua_State* L, int index, Checker item) {
    Fit fit = CheckTable(L, index);
    if (fit != Fit::Exact) return fit;
    if (lua_objlen(L, index) > kMaxListLength) return Fit::No;
    const int top = Descend(L);
    for (int position = ListLength(L, index); position > 0 && fit != Fit::No; --position) {
        lua_rawgeti(L, index, position);
        fit = std::min(fit, item(L, top));
        lua_pop(L, 1);
    }
    return fit;
}

Fit CheckMap(lua_State* L, int index, Checker key, Checker item) {
    Fit fit = CheckTable(L, index);
    if (fit != Fit::Exact) return fit;
    const int top = Descend(L);
    for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1)) fit = std::min({fit, key(L, top), item(L, top + 1)});
    return fit;
}

void ReadList(lua_State* L, int index, void* list, void (*add)(lua_State*, int, void*)) {
    if (!lua_istable(L, index)) return;
    const int top = Descend(L);
    for (int position = 1, length = ListLength(L, index); position <= length; ++position) {
        lua_rawgeti(L, index, position);
        add(L, top, list);
        lua_pop(L, 1);
    }
}

void ReadMap(lua_State* L, int index, void* map, void (*add)(lua_State*, int, void*)) {
    if (!lua_istable(L, index)) return;
    const int top = Descend(L);
    for (lua_pushnil(L); lua_next(L, index); lua_settop(L, top)) {
        // A copy of the key, since reading a number as text changes it in place.
        lua_pushvalue(L, top);
        lua_insert(L, top + 1);
        add(L, top + 1, map);
    }
}

void PushTable(lua_State* L) {
    Descend(L);
    lua_newtable(L);
}

void StoreItem(lua_State* L, int position) {
    lua_rawseti(L, -2, position);
}

void StorePair(lua_State* L) {
    // The key may be an object that has died.
    lua_isnil(L, -2) ? lua_pop(L, 2) : lua_rawset(L, -3);
}

}  // namespace vyr::lua::detail
