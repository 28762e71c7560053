#include "platform/lua/binding/context.h"

#include <cstdlib>

#include "platform/base/error.h"
#include "platform/engine/system/engine_log.h"

namespace vyr::lua::detail {
namespace {

void* Allocate(void* owner, void* block, size_t old_size, size_t new_size) {
    Context& context = *static_cast<Context*>(owner);
    const size_t total = context.heap_bytes - old_size + new_size;
    void* result = nullptr;
    if (new_size == 0) {
        std::free(block);
    } else {
        if (new_size > old_size && total > context.heap_limit) return nullptr;
        result = block ? std::realloc(block, new_size) : std::malloc(new_size);
        if (!result) return nullptr;
    }
    context.heap_bytes = total;
    return result;
}

/// Lua would exit the process on an error outside any protected call.
int ThrowUnprotected(lua_State* L) {
    throw Error("unprotected Lua error: {0}", lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
}

// The job is not passed as an argument, which a script that got hold of this function could forge.
int RunPendingJob(lua_State* L) {
    Context& context = Context::Of(L);
    const StackJob* job = std::exchange(context.pending_job, nullptr);
    lua_settop(L, 0);
    return Enter(L, context, {}, [&] {
        if (job) (*job)(L);
        return 0;
    });
}

/// Its upvalue is the original `debug.traceback`.
int AddTraceback(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    if (lua_isstring(L, 1)) {
        lua_pushvalue(L, 1);
    } else if (!luaL_callmeta(L, 1, "__tostring")) {
        lua_pushfstring(L, "error of type %s", luaL_typename(L, 1));
    }
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

}  // namespace

void Context::Open(State& owner) {
    state = &owner;
    lua_State* L = main = active = lua_newstate(Allocate, this);
    if (!L) throw Error("no memory for a Lua state");
    lua_atpanic(L, ThrowUnprotected);
    luaL_openlibs(L);

    lua_pushcfunction(L, RunPendingJob);
    job_runner = Register(L);

    lua_getglobal(L, LUA_DBLIBNAME);
    lua_getfield(L, -1, "traceback");
    lua_pushcclosure(L, AddTraceback, 1);
    message_handler = Register(L);

    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    identities = Register(L);
    lua_settop(L, 0);
    PushRegistered(L, message_handler);
}

void Context::Close() {
    lua_close(main);
    main = active = nullptr;
    state = nullptr;
    // These may hold references, which hold this context.
    modules.clear();
    loader = nullptr;
    reporter = nullptr;
    std::exchange(collected, {});
}

Context::Handler Context::PushHandler(int count) {
    lua_State* L = active;
    if (!lua_checkstack(L, count + 2)) return {0, false};
    PushRegistered(L, message_handler);
    return {lua_gettop(L), true};
}

std::string Context::PopFailure(const Handler& handler) const {
    lua_State* L = active;
    std::string message = lua_type(L, -1) == LUA_TSTRING ? Convert<std::string>::Read(L, lua_gettop(L))
                                                         : Format("error of type {0}", luaL_typename(L, -1));
    lua_pop(L, handler.pushed ? 2 : 1);
    return message;
}

std::optional<std::string> Context::Try(StackJob job, bool with_traceback) {
    const Handler handler = PrepareCall(0);
    if (!handler.index) return "stack overflow";
    lua_State* L = active;
    const ScopedValue pending(pending_job, &job);
    PushRegistered(L, job_runner);
    if (lua_pcall(L, 0, 0, with_traceback ? handler.index : 0) == 0) {
        FinishCall(handler);
        return std::nullopt;
    }
    return PopFailure(handler);
}

bool Context::Protect(StackJob job) {
    const auto error = Try(job);
    if (error) Report(*error);
    return !error;
}

void Context::Require(StackJob job) {
    if (const auto error = Try(job, false)) throw Error("{0}", *error);
}

void Context::Report(const std::string& message) {
    // A reporter may call Lua, and that call may fail too.
    if (!reporter || reporting) return EngineLog::Write(LogType::Error, message);
    const ScopedValue busy(reporting, true);
    Guarded("Lua error reporter", [&, report = reporter] { report(message); });
}

Slot::Slot(lua_State* L, int index) : context(Context::Of(L).shared_from_this()) {
    luaL_checkstack(L, 2, "reference");
    lua_pushvalue(L, index);
    reference = Register(L);
}

void Slot::Release() {
    if (IsLive() && lua_checkstack(context->active, 1)) luaL_unref(context->active, LUA_REGISTRYINDEX, reference);
    reference = LUA_NOREF;
}

void PushFailure(lua_State* L, std::string_view label, const std::exception& failure) {
    lua_settop(L, 0);
    luaL_where(L, 1);
    Push(L, label);
    lua_pushstring(L, label.empty() ? "" : ": ");
    lua_pushstring(L, failure.what());
    lua_concat(L, 4);
}

void RawSetField(lua_State* L, int table, std::string_view name) {
    Push(L, name);
    lua_insert(L, -2);
    lua_rawset(L, table);
}

}  // namespace vyr::lua::detail
