#pragma once

#include <functional>

#include "platform/base/event.h"
#include "platform/lua/binding/signature.h"

// Any Lua function converts to a callback, and any callback to a Lua function. Nil is the empty callback.

namespace vyr::lua {
namespace detail {

/// Pushes a Lua function that owns `callback` and calls its member `call`.
void PushCallback(lua_State* L, std::shared_ptr<void> callback, const Callable& call);
std::string CallbackName(lua_State* L, std::initializer_list<Namer> parameters);

template <class Callback, class R, class... A>
struct CallbackConvert {
    static std::string Name(lua_State* L) { return CallbackName(L, {&ConvertOf<A>::Name...}); }
    static Fit Check(lua_State* L, int index) { return Convert<Function>::Check(L, index); }

    /// A call that fails, or whose result is no `R`, gives `R{}`.
    static Callback Read(lua_State* L, int index) {
        if (IsNil(L, index)) return {};
        return [function = Function(L, index)](A... args) -> R {
            if constexpr (std::is_void_v<R>) {
                function(args...);
            } else {
                return function.template Call<R>(args...).value_or(R{});
            }
        };
    }

    static void Push(lua_State* L, const Callback& callback) {
        if (!callback) return PushNil(L);
        PushCallback(L, std::make_shared<Callback>(callback), BindMember<Callback>(&Callback::operator()));
    }
};

}  // namespace detail

template <class R, class... A>
struct Convert<std::function<R(A...)>> : detail::CallbackConvert<std::function<R(A...)>, R, A...> {};

template <class... A>
struct Convert<Event<A...>> : detail::CallbackConvert<Event<A...>, void, A...> {};

}  // namespace vyr::lua
