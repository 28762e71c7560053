#include <ctime>

#include "platform/lua/binding/context.h"
#include "platform/lua/state.h"

namespace vyr::lua {
namespace {

using detail::Context;
using detail::ScopedValue;

constexpr int kInstructionsPerCheck = 100;

struct Budget {
    int64_t instructions;
    double deadline;
};

/// That of the innermost sandboxed chunk that is running.
Budget* sBudget = nullptr;

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void SpendBudget(lua_State* L, lua_Debug*) {
    if (!sBudget) return;
    sBudget->instructions -= kInstructionsPerCheck;
    if (sBudget->instructions < 0 || ProcessorSeconds() > sBudget->deadline) luaL_error(L, "the chunk runs too long");
}

/// Loads and runs the text on a thread whose globals are the environment. Leaves the results or the error there.
bool RunWithinLimits(lua_State* thread, std::string_view text, const std::string& source, const SandboxLimits& limits) {
    Context& context = Context::Of(thread);
    Budget budget{limits.instructions, ProcessorSeconds() + limits.seconds};
    const ScopedValue budgeted(sBudget, &budget);
    const ScopedValue bounded(context.heap_limit, context.heap_bytes + limits.bytes);
    lua_sethook(thread, SpendBudget, LUA_MASKCOUNT, kInstructionsPerCheck);

    // No finaliser of another script may run under the chunk's limits.
    lua_gc(thread, LUA_GCSTOP, 0);
    const bool ok = luaL_loadbuffer(thread, text.data(), text.size(), source.c_str()) == 0 &&
                    lua_pcall(thread, 0, LUA_MULTRET, 0) == 0;
    lua_gc(thread, LUA_GCRESTART, 0);
    return ok;
}

}  // namespace

Outcome State::RunSandboxed(std::string_view text, std::string_view name, const Table& environment,
                            const SandboxLimits& limits) {
    if (text.starts_with(LUA_SIGNATURE[0])) return {.error = std::string(name) + ": bytecode is not allowed"};

    Outcome outcome;
    const auto run = [&](lua_State* L) {
        const std::string source = '@' + std::string(name);
        lua_State* thread = lua_newthread(L);
        environment ? environment.Push(thread) : lua_newtable(thread);
        lua_replace(thread, LUA_GLOBALSINDEX);

        // Every string leads to the string library, where a single call can work without bound.
        lua_pushliteral(L, "");
        const int any_string = lua_gettop(L);
        if (!lua_getmetatable(L, any_string)) lua_pushnil(L);
        lua_pushnil(L);
        lua_setmetatable(L, any_string);
        const bool ok = RunWithinLimits(thread, text, source, limits);
        lua_setmetatable(L, any_string);

        const int count = ok ? lua_gettop(thread) : 1;
        luaL_checkstack(L, count, "too many results");
        lua_xmove(thread, L, count);
        if (!ok) lua_error(L);
        outcome.results = Convert<Args>::Read(L, any_string + 1);
    };
    outcome.error = mContext->Try(run, false);
    return outcome;
}

}  // namespace vyr::lua
