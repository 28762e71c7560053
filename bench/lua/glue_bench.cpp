/*
 * Times a method call and a field read from Lua on an object bound through the glue, against the
 * same class bound by hand with the Lua C API. Either binder leaves a global named counter in a
 * new state, so the same generated loop runs over both.
 */
#include <cstring>

#include "comparison.h"
#include "platform/lua/glue.h"

namespace vyr {
namespace {

constexpr int kUsesPerIteration = 1000;

struct Counter : SharedObject {
    // The product replaces the total, so it does not grow over the loops. The cast drops the
    // fraction: amount 3 at scale 0.5 gives 1.
    int Add(int amount, float scale) { return total = static_cast<int>(static_cast<float>(amount) * scale); }

    int total = 0;
};

void BindWithGlue(lua::State& lua) {
    lua.Class<Counter>("Counter").Method("Add", &Counter::Add).Field("total", &Counter::total);
    lua.SetGlobal("counter", std::make_shared<Counter>());
}

// The same class as one would bind it by hand, with the checks of the auxiliary library.

Counter& CheckCounter(lua_State* L) {
    return **static_cast<Counter**>(luaL_checkudata(L, 1, "Counter"));
}

int AddByHand(lua_State* L) {
    Counter& counter = CheckCounter(L);
    lua_pushinteger(L, counter.Add(luaL_checkint(L, 2), static_cast<float>(luaL_checknumber(L, 3))));
    return 1;
}

/// Its upvalue is the table of methods.
int IndexByHand(lua_State* L) {
    // Methods are tried first with a raw lookup, so a method call returns before the object is
    // checked. A name that is neither a method nor the field returns no value, which Lua reads as
    // nil.
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return 1;
    const Counter& counter = CheckCounter(L);
    if (std::strcmp(luaL_checkstring(L, 2), "total") != 0) return 0;
    lua_pushinteger(L, counter.total);
    return 1;
}

void BindByHand(lua::State& lua) {
    // The userdata holds a bare pointer, so the object is static and outlives every state.
    static Counter counter;
    lua_State* L = lua.Native();
    *static_cast<Counter**>(lua_newuserdata(L, sizeof(Counter*))) = &counter;
    luaL_newmetatable(L, "Counter");
    lua_newtable(L);
    lua_pushcfunction(L, AddByHand);
    lua_setfield(L, -2, "Add");
    // The closure takes the method table off the stack as its upvalue, which leaves the metatable
    // right below it for the next call.
    lua_pushcclosure(L, IndexByHand, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "counter");
}

bench::Comparison::Function Repeat(void (*bind)(lua::State&), const std::string& expression) {
    return [=](benchmark::State& state) {
        lua::State lua;
        bind(lua);
        // The global is read once per call into a local, so the thousand uses time the binding and
        // not the lookup of the global.
        lua.Run("function loop(count) local c, x = counter for i = 1, count do x = " + expression + " end end");
        const lua::Function loop = lua.FindFunction("loop");
        for (auto _ : state) {
            if (!loop(kUsesPerIteration)) return state.SkipWithError("the loop failed");
        }
    };
}

const bench::Comparison kCall("lua/method call", 1.1, Repeat(BindWithGlue, "c:Add(i, 0.5)"),
                              Repeat(BindByHand, "c:Add(i, 0.5)"));
const bench::Comparison kRead("lua/field read", 1.1, Repeat(BindWithGlue, "c.total"), Repeat(BindByHand, "c.total"));

}  // namespace
}  // namespace vyr
