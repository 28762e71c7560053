#pragma once

#include <limits>

#include "platform/lua/binding/class_registry.h"

namespace vyr::lua::detail {

/// What a `State` and everything made from it share. References keep it, closed, after the state is gone.
struct Context : std::enable_shared_from_this<Context> {
    struct Module {
        /// Empty, or the dotted path with a closing dot.
        std::string prefix;
        Table table;
    };

    static Context& Of(lua_State* L) {
        void* context = nullptr;
        lua_getallocf(L, &context);
        return *static_cast<Context*>(context);
    }

    /// Makes the virtual machine, with nothing in it but what protected calls need.
    void Open(State& owner);
    void Close();

    /// Where a protected call on the active thread finds its message handler.
    struct Handler {
        /// 0 when the stack has no room for the call.
        int index;
        bool pushed;
    };
    /// Readies the active thread for a protected call of a function with `count` arguments, which the caller then
    /// pushes. The handler waits at its fixed slot on the host's stack, or else is pushed here.
    Handler PrepareCall(int count) {
        // With nothing but the handler there, the host's frame has the room that Lua gives every frame.
        if (entered == 0 && count + 1 < LUA_MINSTACK - kHostHandler && lua_gettop(active) == kHostHandler) {
            return {kHostHandler, false};
        }
        return PushHandler(count);
    }
    /// After a call that succeeded: pops the handler if `PrepareCall` pushed it.
    void FinishCall(const Handler& handler) const {
        if (handler.pushed) lua_pop(active, 1);
    }
    /// After a call that failed: pops its error, and the handler if `PrepareCall` pushed it, and gives the message.
    std::string PopFailure(const Handler& handler) const;

    /// Runs `job` in a protected frame of the active thread, and gives the message of its error.
    std::optional<std::string> Try(StackJob job, bool with_traceback = true);
    /// Reports the error instead.
    bool Protect(StackJob job);
    /// Throws it as `Error` instead.
    void Require(StackJob job);
    void Report(const std::string& message);

    State* state = nullptr;
    /// Null once closed.
    lua_State* main = nullptr;
    /// The thread that last called into C++. Calls back into Lua run on it, so they count toward its depth limit.
    lua_State* active = nullptr;
    const StackJob* pending_job = nullptr;
    /// How many calls from Lua into C++ are running now. While none is, the main thread's stack holds nothing but the
    /// message handler, at `kHostHandler`: the host's protected calls use it there instead of fetching it each time.
    int entered = 0;
    static constexpr int kHostHandler = 1;

    size_t heap_bytes = 0;
    size_t heap_limit = std::numeric_limits<size_t>::max();

    // Registry references.
    int job_runner = LUA_NOREF;
    int message_handler = LUA_NOREF;
    /// Weakly maps the address of an object to its one Lua value.
    int identities = LUA_NOREF;

    ClassRegistry classes{*this};
    std::vector<Module> modules;
    /// What collected Lua values owned.
    std::vector<std::shared_ptr<void>> collected;

    State::Loader loader;
    State::ErrorReporter reporter;
    bool reporting = false;

private:
    Handler PushHandler(int count);
};

/// One registry entry.
struct Slot {
    Slot(lua_State* L, int index);
    Slot(const Slot&) = delete;
    ~Slot() { Release(); }

    bool IsLive() const { return reference != LUA_NOREF && context->main; }
    void Release();

    std::shared_ptr<Context> context;
    int reference;
};

/// Gives a variable another value until the end of the scope.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : mVariable(variable), mSaved(std::exchange(variable, value)) {}
    ScopedValue(const ScopedValue&) = delete;
    ~ScopedValue() { mVariable = mSaved; }

private:
    T& mVariable;
    T mSaved;
};

void PushFailure(lua_State* L, std::string_view label, const std::exception& failure);

/// The door from Lua into C++: runs `body`, and raises what it throws as a Lua error that begins with `label`.
template <class Body>
int Enter(lua_State* L, Context& context, std::string_view label, const Body& body) {
    const ScopedValue active(context.active, L);
    const ScopedValue entered(context.entered, context.entered + 1);
    try {
        return body();
    } catch (const std::exception& failure) {
        PushFailure(L, label, failure);
    }
    return lua_error(L);
}

inline void PushRegistered(lua_State* L, int reference) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
}

/// Pops the value into the registry.
inline int Register(lua_State* L) {
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

/// Pops the value into the table at a positive index, without metamethods.
void RawSetField(lua_State* L, int table, std::string_view name);

template <class T>
T& Upvalue(lua_State* L, int number) {
    return *static_cast<T*>(lua_touserdata(L, lua_upvalueindex(number)));
}

}  // namespace vyr::lua::detail
