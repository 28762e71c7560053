/*
 * Runs the Lua metamethods of class tables and instances. BuildMetatable gives each closure the
 * same two upvalues, a cache table and the view, so what one metamethod caches the others see.
 * Reads and writes try that cache by key first; on a miss they resolve the class record, look the
 * member up, store it and then act on it. A light userdata in the cache points to a variable's
 * Member, whose accessor must run again at each use, while any other cached value is itself the
 * answer.
 */
#include "platform/lua/binding/metamethods.h"

#include "platform/base/format.h"
#include "platform/lua/binding/box.h"
#include "platform/lua/binding/context.h"
#include "platform/lua/binding/dispatch.h"

// The debug library lets a script call any of these with any arguments, so none of them trusts its stack.

namespace vyr::lua::detail {
namespace {

// The upvalues of every metamethod.
constexpr int kCache = 1;
// Holds a bare pointer to the view, so the view must stay at its address for as long as the
// closures can run.
constexpr int kView = 2;

bool IsClassTable(const View& view) {
    return !view.id;
}

// Passes the instance on only when the box belongs to this very view. Any other first argument
// resolves with a null instance, and callers must expect a null record.
ClassRecord* ResolveClass(lua_State* L, View& view) {
    const Box* box = Box::At(L, 1);
    return view.context->classes.Resolve(view, box && box->view == &view ? box->instance : nullptr);
}

/// The member that the key names, which is cached for the next time.
const Member* FindAndCache(lua_State* L, View& view, const ClassRecord& record) {
    // Tests the type rather than lua_isstring, which also accepts numbers: reading the key 1 as
    // text would turn it into "1" on the stack and spoil the later raw lookups.
    if (lua_type(L, 2) != LUA_TSTRING) return nullptr;
    ClassRegistry& classes = view.context->classes;
    Member* member = classes.FindMember(record, Convert<std::string_view>::Read(L, 2));
    // A variable that needs an instance counts as absent on the class table, and is not cached
    // there.
    if (!member || (IsClassTable(view) && (member->get.self || member->set.self))) return nullptr;

    classes.NoteCacheUse(view);
    lua_pushvalue(L, 2);
    // Without a registered value the member itself is cached, as a pointer that Index and NewIndex
    // recognise by its type.
    member->value == LUA_NOREF ? lua_pushlightuserdata(L, member) : PushRegistered(L, member->value);
    lua_rawset(L, lua_upvalueindex(kCache));
    return member;
}

// Only number keys on instances reach an indexer: `object[3]` calls `__get` with the object and 3,
// and `object[3] = v` calls `__set` with v as well.
const Member* FindIndexer(lua_State* L, const View& view, const ClassRecord& record, std::string_view name) {
    return lua_type(L, 2) == LUA_TNUMBER && !IsClassTable(view) ? record.FindOwn(name) : nullptr;
}

/// What scripts put into a class table is inherited like its members.
int ReadFromClassTables(lua_State* L, const ClassRecord& record) {
    // Each round drops the previous table and nil. The raw read keeps the lookup from entering
    // Index again, and if no table has the key the last nil is the result. Nothing is cached here,
    // so later changes to a class table are seen.
    for (const ClassRecord* owner : record.context->classes.Lineage(record)) {
        lua_settop(L, 2);
        PushRegistered(L, owner->table);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) break;
    }
    return 1;
}

// Trims the stack first, because PushCached left a nil on it and CallFunction takes everything
// there as arguments.
int IndexUncached(lua_State* L) {
    lua_settop(L, 2);
    View& view = Upvalue<View>(L, kView);
    const ClassRecord* record = ResolveClass(L, view);
    if (!record) return 0;
    if (const Member* indexer = FindIndexer(L, view, *record, "__get")) return CallFunction(L, *indexer);
    const Member* member = FindAndCache(L, view, *record);
    if (!member) return ReadFromClassTables(L, *record);
    if (member->value == LUA_NOREF) return ReadVariable(L, *member);
    PushRegistered(L, member->value);
    return 1;
}

/// Pushes what the cache has for the key, and returns its type.
int PushCached(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(kCache));
    return lua_type(L, -1);
}

// Valid only straight after PushCached has returned LUA_TLIGHTUSERDATA, while the pointer is still
// on top.
const Member& CachedVariable(lua_State* L) {
    return *static_cast<const Member*>(lua_touserdata(L, -1));
}

// Goes by type and not by truth, so a cached `false` is a hit and only nil leads to the slow path.
int Index(lua_State* L) {
    switch (PushCached(L)) {
        case LUA_TLIGHTUSERDATA: return ReadVariable(L, CachedVariable(L));
        case LUA_TNIL: return IndexUncached(L);
        default: return 1;
    }
}

int NewIndex(lua_State* L) {
    lua_settop(L, 3);
    if (PushCached(L) == LUA_TLIGHTUSERDATA) return WriteVariable(L, CachedVariable(L));
    lua_pop(L, 1);

    View& view = Upvalue<View>(L, kView);
    if (const ClassRecord* record = ResolveClass(L, view)) {
        if (const Member* indexer = FindIndexer(L, view, *record, "__set")) return CallFunction(L, *indexer);
        const Member* member = FindAndCache(L, view, *record);
        // Assigning to a function's name through the class table skips WriteVariable and goes on
        // to the raw store below.
        if (member && !(member->IsFunction() && IsClassTable(view))) return WriteVariable(L, *member);
    }
    // Only a real class table may take new fields. The table test matters because lua_rawset does
    // not check its target.
    if (!IsClassTable(view) || !lua_istable(L, 1)) {
        return luaL_error(L, "%s has no field '%s'", DescribeValue(L, 1).c_str(),
                          lua_isstring(L, 2) ? lua_tostring(L, 2) : luaL_typename(L, 2));
    }
    lua_rawset(L, 1);
    return 0;
}

// Lua passes the called class table first, so `Class(1, 2)` arrives as three values and the
// constructor gets 1 and 2. The test for an empty stack protects lua_remove.
int Construct(lua_State* L) {
    const ClassRecord& record = *Upvalue<View>(L, kView).record;
    const Member* constructor = record.FindOwn("New");
    if (!constructor || !constructor->IsFunction() || lua_gettop(L) == 0) {
        return luaL_error(L, "%s has no constructor", record.name.c_str());
    }
    lua_remove(L, 1);
    return CallFunction(L, *constructor);
}

int ClassToString(lua_State* L) {
    Push(L, Upvalue<View>(L, kView).record->full_name);
    return 1;
}

// The instance is touched only while the box is live; otherwise the plain description is returned.
// The cast to Object relies on the box having an id.
int InstanceToString(lua_State* L) {
    std::string text = DescribeValue(L, 1);
    if (const Box* box = Box::At(L, 1); box && box->IsLive()) {
        text = box->id ? Format("{0} ({1})", static_cast<const Object*>(box->instance)->Name(), text)
                       : Format("{0}: {1:X}", text, reinterpret_cast<uintptr_t>(box->instance));
    }
    Push(L, text);
    return 1;
}

int Collect(lua_State* L) {
    if (Box* box = Box::At(L, 1)) box->Collect();
    return 0;
}

}  // namespace

void BuildMetatable(lua_State* L, View& view) {
    luaL_checkstack(L, 5, "metatable");
    lua_newtable(L);
    const int cache = lua_gettop(L);
    lua_newtable(L);
    // Pushes the cache and then the view, the order that kCache and kView number.
    const auto set = [&](const char* name, lua_CFunction function) {
        lua_pushvalue(L, cache);
        lua_pushlightuserdata(L, &view);
        lua_pushcclosure(L, function, 2);
        lua_setfield(L, -2, name);
    };
    set("__index", Index);
    set("__newindex", NewIndex);
    set("__tostring", IsClassTable(view) ? ClassToString : InstanceToString);
    if (IsClassTable(view)) set("__call", Construct);
    if (view.owning) set("__gc", Collect);
    // With this field set, getmetatable returns false and setmetatable raises an error, so
    // ordinary scripts cannot reach or replace the metatable.
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");

    // The metatable lies above the cache, so it has to be registered first.
    view.metatable = Register(L);
    view.cache = Register(L);
}

}  // namespace vyr::lua::detail
