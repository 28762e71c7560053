#pragma once

#include <cstring>
#include <tuple>

#include "platform/lua/reference.h"

// Turns C++ members into data. The code made here depends on a member's parameter and result types only, never on the
// member itself and, for objects, not on its class either: that is what keeps glue quick to compile.

namespace vyr::lua::detail {

struct Parameter {
    Checker check;
    Namer name;
    bool optional;
};

template <class T>
inline constexpr bool kIsOptional = std::is_same_v<T, Args>;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

/// Holds a pointer to a function, a variable or a member.
struct Target {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];

    template <class P>
    static Target Of(P pointer) {
        static_assert(sizeof(P) <= sizeof(bytes));
        Target target{};
        std::memcpy(target.bytes, &pointer, sizeof(P));
        return target;
    }
    template <class P>
    P As() const {
        P pointer;
        std::memcpy(&pointer, bytes, sizeof(P));
        return pointer;
    }
};

/// Reads the checked arguments from index `first` on, calls the target, and returns the number of results pushed.
using Thunk = int (*)(lua_State* L, const Target& target, void* self, int first);

struct Signature {
    Thunk thunk;
    const Parameter* parameters;
    int count;
    /// Whether the last parameter takes all the remaining arguments.
    bool variadic;
    /// Null when there is no result.
    Namer result;
};

/// One thing that can be called. Without a signature there is none.
struct Callable {
    const Signature* signature = nullptr;
    Target target{};
    /// Whether the signature's first parameter is the instance.
    bool takes_self = false;
};

template <class R>
struct Results {
    static constexpr Namer kName = &Convert<R>::Name;
    static int Push(lua_State* L, const R& value) {
        Convert<R>::Push(L, value);
        if constexpr (std::is_same_v<R, Args>) return static_cast<int>(value.size());
        return 1;
    }
};

template <>
struct Results<void> {
    static constexpr Namer kName = nullptr;
};

std::string JoinNames(lua_State* L, std::initializer_list<Namer> names);

template <class... R>
struct Results<std::tuple<R...>> {
    static std::string Name(lua_State* L) { return JoinNames(L, {&ConvertOf<R>::Name...}); }
    static constexpr Namer kName = &Name;
    static int Push(lua_State* L, const std::tuple<R...>& values) {
        std::apply([L](const R&... value) { (lua::Push(L, value), ...); }, values);
        return sizeof...(R);
    }
};

template <class A, class B>
struct Results<std::pair<A, B>> : Results<std::tuple<A, B>> {};

template <class... A>
inline constexpr Parameter kParameters[sizeof...(A) + 1] = {{&Convert<A>::Check, &Convert<A>::Name, kIsOptional<A>}...,
                                                            {}};

template <class R, class... A>
constexpr Signature MakeSignature(Thunk thunk) {
    return {thunk, kParameters<std::decay_t<A>...>, sizeof...(A), (std::is_same_v<std::decay_t<A>, Args> || ...),
            Results<std::decay_t<R>>::kName};
}

/// Calls a `Pointer`: to a function when `Self` is void, else to a member function of `Self`.
template <class Pointer, class Self, class R, class Indices, class... A>
struct Caller;

template <class Pointer, class Self, class R, int... I, class... A>
struct Caller<Pointer, Self, R, std::integer_sequence<int, I...>, A...> {
    // A result is pushed within the expression of the call, since it may refer to an argument.
    // The sanitizer checks the class of `object` only after the member pointer has moved it away from its root, so
    // it would refuse a sound call wherever the root is not the first base.
    [[gnu::no_sanitize("vptr")]] static int Run([[maybe_unused]] lua_State* L, const Target& target, void* self,
                                                [[maybe_unused]] int first) {
        const auto pointer = target.As<Pointer>();
        [[maybe_unused]] Self* const object = static_cast<Self*>(self);
        if constexpr (std::is_void_v<Self> && std::is_void_v<R>) {
            return pointer(ConvertOf<A>::Read(L, first + I)...), 0;
        } else if constexpr (std::is_void_v<Self>) {
            return Results<std::decay_t<R>>::Push(L, pointer(ConvertOf<A>::Read(L, first + I)...));
        } else if constexpr (std::is_void_v<R>) {
            return (object->*pointer)(ConvertOf<A>::Read(L, first + I)...), 0;
        } else {
            return Results<std::decay_t<R>>::Push(L, (object->*pointer)(ConvertOf<A>::Read(L, first + I)...));
        }
    }
    static constexpr Signature kSignature = MakeSignature<R, A...>(&Run);
};

template <class Pointer, class Self, class R, class... A>
using CallerOf = Caller<Pointer, Self, R, std::make_integer_sequence<int, sizeof...(A)>, A...>;

/// Reads and writes a `V`: a variable when `Self` is void, else a data member of `Self`.
template <class V, class Self>
struct Accessor {
    using Plain = std::remove_const_t<V>;

    static V& Locate(const Target& target, void* self) {
        if constexpr (std::is_void_v<Self>) {
            return *target.As<V*>();
        } else {
            return static_cast<Self*>(self)->*target.As<V Self::*>();
        }
    }
    static int Get(lua_State* L, const Target& target, void* self, int) {
        lua::Push(L, Locate(target, self));
        return 1;
    }
    static int Set(lua_State* L, const Target& target, void* self, int first) {
        Locate(target, self) = Convert<Plain>::Read(L, first);
        return 0;
    }
    static Callable Getter(Target target) {
        static constexpr Signature kSignature = MakeSignature<V>(&Get);
        return {&kSignature, target};
    }
    static Callable Setter(Target target) {
        if constexpr (std::is_const_v<V>) {
            return {};
        } else {
            static constexpr Signature kSignature = MakeSignature<void, V>(&Set);
            return {&kSignature, target};
        }
    }
};

inline Callable BindStatic(std::nullptr_t) {
    return {};
}
template <class R, class... A>
Callable BindStatic(R (*function)(A...)) {
    return {&CallerOf<R (*)(A...), void, R, A...>::kSignature, Target::Of(function)};
}
template <class Lambda>
requires std::is_class_v<Lambda> Callable BindStatic(Lambda lambda) {
    return BindStatic(+lambda);
}

// A member of `T` is kept as a member of its root class, which is sound as long as it is applied to a `T`.
template <class T, class C, class R, class... A>
Callable BindMember(R (C::*method)(A...)) {
    using Pointer = R (RootOf<T>::*)(A...);
    R (T::*const own)(A...) = method;
    return {&CallerOf<Pointer, RootOf<T>, R, A...>::kSignature, Target::Of(static_cast<Pointer>(own))};
}
template <class T, class C, class R, class... A>
Callable BindMember(R (C::*method)(A...) const) {
    using Pointer = R (RootOf<T>::*)(A...) const;
    R (T::*const own)(A...) const = method;
    return {&CallerOf<Pointer, RootOf<T>, R, A...>::kSignature, Target::Of(static_cast<Pointer>(own))};
}
template <class T, class F>
requires(!std::is_member_pointer_v<F>) Callable BindMember(F function) {
    Callable callable = BindStatic(function);
    callable.takes_self = true;
    return callable;
}

}  // namespace vyr::lua::detail
