/*
 * Sets up a Lua interpreter and runs script text in it under protection. The methods share one
 * context, which holds the loader, the error reporter, the stack of open modules and the list of
 * collected objects. `Run`, `TryRun` and `RunFile` end in `RunChunk`, while a script's `require`
 * arrives through `SearchLoader`; it and `RunFile` look a script up by the same normalized name.
 * Each `BeginModule` needs its `EndModule`.
 */
#include "platform/lua/state.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/lua/binding/context.h"
#include "platform/lua/glue/value_types.h"
#include "platform/lua/list_proxy.h"
#include "platform/lua/safe_libraries.h"

namespace vyr::lua {
namespace {

using detail::Context;

// For "a.b.c" the loop steps through "a" and "b", then the last line clears "c" in that table. A
// path without dots clears a global, and a missing step ends the walk quietly.
constexpr std::string_view kPrelude = R"(
local type = type

traceback = debug.traceback

-- Removes the table at a dotted path.
function DeleteTabel(path)
    local owner = _G
    for step in path:gmatch("([^.]*)%.") do
        owner = owner[step]
        if type(owner) ~= "table" then return end
    end
    owner[path:match("[^.]*$")] = nil
end
)";

/// Pushes the chunk as a function, or raises.
void Load(lua_State* L, std::string_view chunk, std::string_view name) {
    // With '@' Lua takes the name for a file name, so messages start like "ui/menu.lua:3:" instead
    // of quoting the chunk.
    const std::string source = '@' + std::string(name);
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), source.c_str()) != 0) lua_error(L);
}

Outcome RunChunk(Context& context, std::string_view chunk, std::string_view name, bool with_traceback) {
    Outcome outcome;
    const auto run = [&](lua_State* L) {
        Load(L, chunk, name);
        lua_call(L, 0, LUA_MULTRET);
        outcome.results = Convert<Args>::Read(L, 1);
    };
    outcome.error = context.Try(run, with_traceback);
    return outcome;
}

std::optional<std::string> Fetch(const Context& context, const std::string& name) {
    // A copy, so that a loader which calls `SetLoader` does not destroy itself while running.
    const State::Loader loader = context.loader;
    return loader ? loader(name) : std::nullopt;
}

int SearchLoader(lua_State* L) {
    const std::string name = State::NormalizeScriptName(luaL_checkstring(L, 1));
    if (const auto chunk = Fetch(Context::Of(L), name)) {
        Load(L, *chunk, name);
    } else {
        // `require` takes a string as "not found", adds it to its error message and tries the next
        // loader.
        lua_pushfstring(L, "\n\tno script '%s'", name.c_str());
    }
    return 1;
}

int CallRawFunction(lua_State* L) {
    return detail::Enter(L, Context::Of(L), {}, [L] { return detail::Upvalue<RawFunction>(L, 1)(L); });
}

}  // namespace

State::State() : mContext(std::make_shared<Context>()) {
    mContext->Open(*this);
    mContext->modules.push_back({"", Globals()});
    // Must precede the insertion below: it replaces `package.loaders` by a new table, which would
    // lose `SearchLoader`.
    mContext->Require([](lua_State* L) { detail::MakeLibrariesSafe(L); });
    Run(kPrelude, "prelude");
    // After the preloaded modules, and before the files of `package.path`.
    FindFunction("table.insert")(FindTable("package.loaders"), 2, NewFunction(SearchLoader));
    DeclareValueTypes(*this);
    ListProxy::Declare(*this);
}

State::~State() {
    mContext->Close();
}

State& State::Of(lua_State* L) {
    return *Context::Of(L).state;
}

lua_State* State::Native() const {
    return mContext->main;
}

bool State::Protect(detail::StackJob job) {
    return mContext->Protect(job);
}

void State::SetErrorReporter(ErrorReporter reporter) {
    mContext->reporter = std::move(reporter);
}

Table State::Globals() const {
    // From the main thread: a coroutine may have globals of its own.
    return {mContext->main, LUA_GLOBALSINDEX};
}

Table State::NewTable() {
    Table table;
    // If this fails, for instance for lack of memory, the caller gets an absent table.
    Protect([&](lua_State* L) {
        lua_newtable(L);
        table = Table(L, 1);
    });
    return table;
}

Function State::NewFunction(RawFunction function) {
    Function result;
    Protect([&](lua_State* L) {
        // The closure keeps this userdata alive as its first upvalue, where `CallRawFunction`
        // finds the function.
        new (lua_newuserdata(L, sizeof function)) RawFunction(function);
        lua_pushcclosure(L, CallRawFunction, 1);
        result = Function(L, 1);
    });
    return result;
}

std::optional<std::vector<Value>> State::Run(std::string_view chunk, std::string_view name) {
    Outcome outcome = RunChunk(*mContext, chunk, name, true);
    // A chunk without results gives an empty list, which differs from the nullopt of a failure.
    if (outcome) return std::move(outcome.results);
    mContext->Report(*outcome.error);
    return std::nullopt;
}

Outcome State::TryRun(std::string_view chunk, std::string_view name) {
    return RunChunk(*mContext, chunk, name, false);
}

void State::SetLoader(Loader loader) {
    mContext->loader = std::move(loader);
}

std::optional<std::vector<Value>> State::RunFile(std::string_view name) {
    const std::string normalized = NormalizeScriptName(name);
    const auto chunk = Fetch(*mContext, normalized);
    // A script that is not found gives nullopt without a report; one that fails is reported by
    // `Run`.
    return chunk ? Run(*chunk, normalized) : std::nullopt;
}

std::string State::NormalizeScriptName(std::string_view name) {
    constexpr std::string_view kExtension = ".lua";
    // Comes before the dots are replaced, or "ui.menu.lua" would end as "ui/menu/lua.lua" and not
    // "ui/menu.lua".
    if (name.ends_with(kExtension)) name.remove_suffix(kExtension.size());
    std::string path(name);
    std::ranges::replace(path, '.', '/');
    return path.append(kExtension);
}

void State::BeginModule(std::string_view name) {
    // Reopens the globals, as an entry of its own that `EndModule` can pop.
    if (name.empty()) return mContext->modules.push_back(mContext->modules.front());
    const Context::Module parent = mContext->modules.back();
    mContext->Require([&](lua_State* L) {
        parent.table.Push(L);
        Push(L, name);
        lua_rawget(L, 1);
        // An existing table is opened again with its contents; any other value is replaced.
        if (!lua_istable(L, 2)) {
            lua_newtable(L);
            lua_pushvalue(L, -1);
            detail::RawSetField(L, 1, name);
        }
        mContext->modules.push_back({Format("{0}{1}.", parent.prefix, name), Table(L, -1)});
    });
}

void State::EndModule() {
    // The bottom entry is the globals, which `BeginModule` relies on and which must stay.
    if (mContext->modules.size() == 1) throw Error("no module is open");
    mContext->modules.pop_back();
}

LibraryBuilder State::Library(std::string_view name) {
    return LibraryBuilder(detail::OpenClass(*mContext, name, nullptr));
}

std::optional<Type> State::FindType(std::string_view name) const {
    detail::ClassRecord* record = mContext->classes.Find(name);
    return record ? std::optional(Type(*record)) : std::nullopt;
}

void State::CollectGarbage() {
    // Protected because a finaliser may raise during the collection.
    Protect([](lua_State* L) { lua_gc(L, LUA_GCCOLLECT, 0); });
}

int State::HeapKilobytes() const {
    return lua_gc(mContext->main, LUA_GCCOUNT, 0);
}

// Anything collected while the old list is being destroyed lands in the new one and waits for the
// next call.
void State::ReleaseCollected() {
    if (mContext->collected.empty()) return;
    // Taken out first: a destructor may cause more collections.
    std::exchange(mContext->collected, {});
}

}  // namespace vyr::lua
