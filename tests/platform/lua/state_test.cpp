/*
 * Tests the wrapper around a Lua state: calls, references, tables, script loading, the restricted
 * standard library and the sandbox. Failed calls return an empty or false result and leave their
 * message in a list, which TakeReports hands over and empties, so each check sees only what
 * happened since the last one. References are shared between copies and have to cope with
 * disposal, finished coroutines and a closed state. Functions given to Lua are lambdas without
 * captures, so some tests pass data to them through static variables.
 */
#include <lua.hpp>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "support/lua.h"
#include "support/temp_folder.h"

namespace vyr {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using LuaState = LuaTest;

TEST_F(LuaState, CallsGiveResultsAndReportErrorsWithTraceback) {
    // The newlines matter: inner stands on the second line, which is where "test:2:" in the
    // expected report comes from.
    Run("function echo(...) return ... end\nfunction inner() error('boom') end\nfunction outer() inner() end");
    const lua::Function echo = lua.FindFunction("echo");
    EXPECT_EQ(echo.Call<int>(7, "x"), 7);
    // A result that does not convert and a missing result both give nullopt.
    EXPECT_EQ(echo.Call<int>("x"), std::nullopt);
    EXPECT_EQ(echo.Call<std::string>(), std::nullopt);
    // The nil in second place shows that results are counted and not cut off at the first nil.
    const std::vector<lua::Value> values{1, nullptr, "two", false, echo, lua.Globals()};
    EXPECT_EQ(echo.Apply(values), values);

    EXPECT_FALSE(lua.FindFunction("outer")());
    EXPECT_THAT(TakeReports(), ElementsAre(AllOf(HasSubstr("test:2: boom"), HasSubstr("in function 'inner'"))));
    // The C++ exception must become a Lua error before it leaves the native function, and it is
    // then reported like an error raised by a script.
    EXPECT_FALSE(lua.NewFunction([](lua_State*) -> int { throw Error("thrown"); })());
    EXPECT_FALSE(lua.Run("not Lua", "broken"));
    EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("thrown"), HasSubstr("broken:1:")));
}

TEST_F(LuaState, PlainCallsReportTracebacksFromAnyDepthAndLeaveTheStackAsItWas) {
    static lua::Function outer;
    Run("function inner(...) error('boom ' .. select('#', ...)) end\nfunction outer(...) inner(...) end");
    outer = lua.FindFunction("outer");
    lua.SetGlobal("nested", lua.NewFunction([](lua_State* L) {
        // One argument, so that this frame looks like the host's own.
        lua_pushboolean(L, outer(1, 2));
        return 1;
    }));
    lua_State* L = lua.Native();
    const int host_top = lua_gettop(L);
    // Checks two things after each way of calling: the traceback still names inner, so it was
    // taken before the stack unwound, and the host's stack is back at its old height.
    const auto expect_reported = [&](std::string_view how, const char* message) {
        EXPECT_THAT(TakeReports(), ElementsAre(AllOf(HasSubstr(message), HasSubstr("in function 'inner'")))) << how;
        EXPECT_EQ(lua_gettop(L), host_top) << how;
    };

    EXPECT_FALSE(outer(1, 2));
    expect_reported("from the host", "boom 2");
    // Twenty arguments fill all the slots that Lua guarantees a C function, so with the function
    // itself the call needs more room than that.
    EXPECT_FALSE(outer(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20));
    expect_reported("with many arguments", "boom 20");
    // A value of the host's own lies below the call and must still be there for the pop.
    lua_pushnil(L);
    EXPECT_FALSE(outer(1, 2));
    lua_pop(L, 1);
    expect_reported("above values of the host", "boom 2");
    EXPECT_FALSE(Eval<bool>("nested(0)"));
    expect_reported("from a call from Lua", "boom 2");
    // Inside a coroutine the native function is given that coroutine's lua_State, not the one the
    // host uses.
    EXPECT_FALSE(Eval<bool>("coroutine.wrap(function() return nested(0) end)()"));
    expect_reported("from a coroutine", "boom 2");

    // outer looks up the global inner at each call, so replacing it makes the same reference
    // succeed and tests the stack height after success too.
    Run("function inner() end");
    EXPECT_TRUE(outer(1, 2) && Eval<bool>("nested(0)"));
    EXPECT_EQ(lua_gettop(L), host_top);
    // The static outlives the test, so it lets go of its reference while the state is still open.
    outer = nullptr;
}

TEST_F(LuaState, DisposingReachesEveryCopyEvenDuringTheCall) {
    static lua::Function function;
    lua.SetGlobal("dispose", lua.NewFunction([](lua_State*) { return function.Dispose(), 0; }));
    // The table holds the function weakly, so once the reference is disposed of nothing but the
    // running call keeps it alive. The function disposes of itself, forces a collection and only
    // then reads n, which still has to give 5.
    function = Run(R"(
        local n = 5
        weak = setmetatable({function() dispose() collectgarbage() return n end}, {__mode = "v"})
        return weak[1]
    )")[0]
                   .AsFunction();
    const lua::Function copy = function;
    EXPECT_EQ(function.Call<int>(), 5);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(copy());
    Run("collectgarbage() assert(weak[1] == nil)");
}

TEST_F(LuaState, ReferencesOutliveTheCoroutineThatMadeThem) {
    static lua::Function kept;
    lua.SetGlobal("keep", lua.NewFunction([](lua_State* L) {
        // Made from the coroutine's stack, yet it must not depend on that coroutine: the last call
        // comes after it has finished and garbage has been collected.
        kept = lua::Function(L, 1);
        lua::Push(L, kept.Call<int>(1));
        return 1;
    }));
    Run("coroutine.wrap(function() assert(keep(function(n) return n + 1 end) == 2) end)() collectgarbage()");
    EXPECT_EQ(kept.Call<int>(2), 3);
}

TEST(LuaReference, IsAbsentOnceItsStateIsClosed) {
    auto lua = std::make_unique<lua::State>();
    const lua::Function function = lua->FindFunction("tostring");
    lua::Table table = lua->Globals();
    const lua::Value value = lua->Find("math");
    // Closes the state while the references still exist. From here on each of them must test as
    // false and refuse calls, reads and writes without touching the closed state, and Dispose must
    // still return.
    lua.reset();
    EXPECT_FALSE(function || function(1) || table.Set("a", 1) || table["math"] || value);
    table.Dispose();
}

TEST_F(LuaState, TablesHonourMetamethodsAndSurviveTheirErrors) {
    Run(R"(
        a = {b = setmetatable({10, 20}, {__index = {c = "3"}})}
        strict = setmetatable({}, {__index = function() error("no such key") end})
    )");
    const lua::Table table = lua.FindTable("a.b");
    // The value is the string "3" from the __index table, so this covers both the metamethod and
    // the conversion to a number.
    EXPECT_EQ(table.Get<int>("c"), 3);
    EXPECT_EQ(lua.Find("a.b.c").As<int>(), 3);
    EXPECT_EQ(table.Get<std::string>("missing"), std::nullopt);
    EXPECT_TRUE(table.Set(3, "x"));
    EXPECT_EQ(table.Length(), 3);
    EXPECT_EQ(table.Pairs().back(), (std::pair<lua::Value, lua::Value>(3, "x")));
    // A path gives nil when a step is missing, when a name is empty, or when it would go on into a
    // string. Plain Lua would find string.len for the second one.
    for (const char* path : {"a.x.c", "a.b.c.len", "a.", ""}) EXPECT_TRUE(lua.Find(path).IsNil()) << path;

    // The error raised by __index does not reach the caller; it becomes a nil and a report.
    EXPECT_TRUE(lua.Find("strict.key").IsNil());
    EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("no such key")));

    // Deleting a path that does not exist is no error.
    Run("DeleteTabel('a.b') DeleteTabel('strict') DeleteTabel('x.y') assert(a.b == nil and strict == nil)");
    EXPECT_THAT(Eval<std::string>("traceback('')"), HasSubstr("stack traceback"));
}

TEST_F(LuaState, LoaderServesRequireAndRunFileByNormalisedName) {
    // The loader is asked for a path with slashes and one ".lua" ending, whether a script wrote
    // "ui.main" or the host "ui.main.lua".
    lua.SetLoader([](const std::string& name) -> std::optional<std::string> {
        if (name == "ui/main.lua") return "runs = (runs or 0) + 1 return runs";
        if (name == "bad.lua") return "return +";
        return std::nullopt;
    });
    Run("assert(require 'ui.main' == 1 and require 'ui.main' == 1)");
    // require keeps its first result, so both calls above gave 1, while RunFile runs the text
    // again and gets 2.
    EXPECT_THAT(*lua.RunFile("ui.main.lua"), ElementsAre(2));
    EXPECT_FALSE(lua.RunFile("absent"));
    EXPECT_THAT(ErrorOf("require 'absent'"), HasSubstr("module 'absent' not found"));
    EXPECT_THAT(ErrorOf("require 'bad'"), HasSubstr("bad.lua:1:"));
}

TEST_F(LuaState, ScriptsLoadTextButOnlyTheLoaderServesBytecode) {
    const TempFolder folder;
    const auto bytecode = Eval<std::string>("string.dump(function() return 7 end)");
    // A first line that starts with # is skipped when a file is loaded, so this is a valid script
    // that returns 7.
    ReplaceFile(folder.Path() + "/text.lua", "#!lua\nreturn 7, ...");
    ReplaceFile(folder.Path() + "/code.lua", bytecode);
    // Serves bytecode under one name only. code.lua holds the same bytes but is found through
    // package.path, and there it must be refused.
    lua.SetLoader(
        [&](const std::string& name) { return name == "packed.lua" ? std::optional(bytecode) : std::nullopt; });
    lua.SetGlobal("folder", folder.Path());
    Run(R"(
        local function reader(text) return text:gmatch(".") end
        local code = string.dump(function() end)
        package.path = folder .. "/?.lua"
        assert(loadstring("return 7")() == 7 and load(reader("return 7"))() == 7)
        assert(dofile(folder .. "/text.lua") == 7 and require "text" == 7 and require "packed" == 7)
        assert(not (loadstring(code) or load(reader(code)) or loadfile(folder .. "/code.lua")))
        assert(not loadfile(folder) and not loadfile(folder .. "/absent") and not package.loadlib)
    )");
    EXPECT_THAT(ErrorOf("require 'code'"), HasSubstr("bytecode"));
}

TEST_F(LuaState, DebugLibraryServesScriptsButKeepsOutOfNativeCode) {
    Run(R"(
        local mine = 1
        assert(debug.setlocal(1, 1, 2) == "mine" and select(2, debug.getlocal(1, 1)) == 2)
        assert(debug.getinfo(1, "l").currentline == 4 and debug.getfenv(function() end) == _G)
        local thread = coroutine.create(function(given) coroutine.yield() end)
        coroutine.resume(thread, 5)
        assert(select(2, debug.getlocal(thread, 1, 1)) == 5)

        assert(string.gsub("ab", ".", function() assert(not debug.setlocal(2, 1, 0)) end) == "ab")
        assert(not pcall(debug.getinfo, 1, ">f"))
        assert(not pcall(debug.setfenv, io.stdout, {}) and not pcall(debug.getfenv, io.write))
        assert(not pcall(debug.getmetatable, Vector3()) and not debug.getupvalue(debug.setmetatable, 1))
        assert(not pcall(newproxy, io.stdout) and io.stdout:write(""))
    )");
}

TEST_F(LuaState, AHugePatternIsAnError) {
    // Length alone is no error: a plain find uses no pattern matching, and 4000 optional items
    // still match. Only the 300000 items used below go over the limit.
    Run("huge = ('a?'):rep(3e5) assert(huge:find(huge, 1, true) == 1 and ('a'):rep(4e3):match(('a?'):rep(4e3)))");
    EXPECT_THAT(ErrorOf("('a'):rep(3e5):find(huge)"), HasSubstr("pattern too complex"));
}

TEST_F(LuaState, UnpackTakesAnyRangeWithoutOverrunningTheStack) {
    // A start of 2.5 counts as 2, so the second result is 3. An end before the start gives
    // nothing, even across the whole 32-bit range, and bounds such as 2 ^ 40 work as long as the
    // range between them is short.
    Run(R"(
        local function count(...) return select("#", ...) end
        assert(count(unpack({1, 2, 3})) == 3 and select(2, unpack({1, 2, 3}, 2.5)) == 3)
        assert(count(unpack({}, 1, 0)) == 0 and count(unpack({}, 2 ^ 31, -2 ^ 31)) == 0)
        assert(count(unpack({[-1] = 1}, -1, 1)) == 3 and unpack({[-1] = 1}, -1, 1) == 1)
        assert(count(unpack({}, 1, 7000)) == 7000 and count(unpack({}, 2 ^ 40, 2 ^ 40 + 2)) == 3)
    )");
    // The first range holds 2 ^ 31 values, one more than a 32-bit int can count, so its size must
    // be checked without wrapping round. The doubled braces become a plain {} in Format.
    for (const char* range : {"0, 2 ^ 31 - 1", "-1, 2 ^ 31 - 1", "-2 ^ 31, 0", "-2e9, 2e9", "1, 1e6", "-1 / 0, 1"}) {
        EXPECT_THAT(ErrorOf(Format("unpack({{}}, {0})", range)), HasSubstr("too many results to unpack")) << range;
    }
    EXPECT_THAT(ErrorOf("unpack(nil)"), HasSubstr("bad argument #1 to 'unpack' (table expected, got nil)"));
}

TEST_F(LuaState, FinalisersNeverInterruptNativeCode) {
    // Collects straight through the C API, as native code might in the middle of its work, instead
    // of through the script's collectgarbage.
    lua.SetGlobal("native", lua.NewFunction([](lua_State* L) { return lua_gc(L, LUA_GCCOLLECT, 0); }));
    // Both proxies share one metatable, and each finaliser call adds the 1 that it reads through
    // the proxy it is given. The count thus tells how many ran, and that the dying proxy could
    // still be indexed.
    Run(R"(
        finalised = 0
        local model = newproxy(true)
        getmetatable(model).__index = {answer = 1}
        getmetatable(model).__gc = function(proxy) finalised = finalised + proxy.answer end
        kept, proxy = model, newproxy(model)
    )");
    Run("proxy = nil collectgarbage() assert(finalised == 1) proxy = newproxy(kept)");
    // The proxy is garbage now, but its finaliser has to wait, so the count stays at 1 until
    // ReleaseCollected runs it and makes it 2.
    Run("proxy = nil native() assert(finalised == 1)");
    lua.ReleaseCollected();
    EXPECT_EQ(Eval<int>("finalised"), 2);
}

TEST_F(LuaState, SandboxSeesOnlyItsEnvironment) {
    const lua::Table environment = lua.NewTable();
    environment.Set("given", 2);
    // The name os gives nil because the environment does not hold it, and the assignment to made
    // lands in that environment and not in the globals.
    const lua::Outcome outcome = lua.RunSandboxed("made = {given * 2} return os, 7", "reply", environment);
    EXPECT_THAT(outcome.results, ElementsAre(nullptr, 7));
    EXPECT_EQ(environment["made"].AsTable().Get<int>(1), 4);
    EXPECT_TRUE(lua.Find("made").IsNil());
}

TEST_F(LuaState, SandboxRefusesBytecodeAndUnboundedWork) {
    // Each script meets a different limit. Doubling a string passes 4 MiB after about 22 rounds,
    // long before the instructions run out, and f adds to its result, so it is no tail call and
    // the stack grows. Strings have no methods inside the sandbox, hence the failure to index 'x'.
    const std::pair<std::string, const char*> cases[] = {
        {Eval<std::string>("string.dump(function() end)"), "bytecode"},
        {"while true do end", "runs too long"},
        {"local s = 'x' while true do s = s .. s end", "not enough memory"},
        {"local function f() return 1 + f() end f()", "stack overflow"},
        {"return ('x'):rep(10)", "attempt to index"},
    };
    const lua::SandboxLimits limits{.instructions = 200'000, .bytes = 4 << 20};
    for (const auto& [text, error] : cases) {
        EXPECT_THAT(lua.RunSandboxed(text, "reply", {}, limits).error.value_or(""), HasSubstr(error));
    }
    // The limits must end with the sandboxed run. This script uses a string method, builds 5000000
    // bytes where 4194304 were allowed, and loops past 200000 instructions.
    Run("assert(#('x'):rep(1e3):rep(5e3) == 5e6) for i = 1, 3e5 do end");
}

}  // namespace
}  // namespace vyr
