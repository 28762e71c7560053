#include "platform/lua/binding/dispatch.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/lua/binding/box.h"
#include "platform/lua/binding/context.h"
#include "platform/lua/crossings.h"

namespace vyr::lua::detail {
namespace {

int FirstArgument(const Overload& overload) {
    return overload.self ? 2 : 1;
}

int ArgumentCount(lua_State* L, const Overload& overload) {
    return lua_gettop(L) - FirstArgument(overload) + 1;
}

[[noreturn]] void ThrowBad(lua_State* L, std::string_view what, const std::string& expected, int index) {
    throw Error("bad {0} ({1} expected, got {2})", what, expected, DescribeValue(L, index));
}

inline void* CheckSelf(lua_State* L, const Overload& overload) {
    if (!overload.self) return nullptr;
    void* self = LiveInstance(L, 1, *overload.self);
    if (!self) [[unlikely]] {
        ThrowBad(L, "self", NameOf(L, *overload.self), 1);
    }
    return self;
}

inline int RunThunk(lua_State* L, const Overload& overload, void* self) {
    const Callable& callable = overload.callable;
    return callable.signature->thunk(L, callable.target, self, callable.takes_self ? 1 : FirstArgument(overload));
}

int Invoke(lua_State* L, const Overload& overload) {
    void* self = CheckSelf(L, overload);
    if (overload.raw) return overload.raw(L);

    const int first = FirstArgument(overload);
    int index = first;
    for (const Parameter& parameter : overload.parameters) {
        if (parameter.check(L, index) == Fit::No) [[unlikely]] {
            ThrowBad(L, Format("argument #{0}", index - first + 1), parameter.name(L), index);
        }
        ++index;
    }
    if (lua_gettop(L) >= index && !overload.variadic) [[unlikely]] {
        ThrowBad(L, Format("argument #{0}", index - first + 1), "no value", index);
    }
    return RunThunk(L, overload, self);
}

bool TakesCount(const Overload& overload, int count) {
    const int total = static_cast<int>(overload.parameters.size());
    if (count > total) return overload.variadic;
    return count >= 0 && std::ranges::all_of(overload.parameters.subspan(count), &Parameter::optional);
}

/// Negative when the overload cannot take the arguments. Their count matters most, then how well their types fit.
int Score(lua_State* L, const Overload& overload) {
    const int count = ArgumentCount(L, overload);
    const int total = static_cast<int>(overload.parameters.size());
    if (count > total && !overload.variadic) return -1;
    if (overload.self && !LiveInstance(L, 1, *overload.self)) return -1;

    Fit worst = Fit::Exact;
    for (int i = 0; i < total; ++i) {
        worst = std::min(worst, overload.parameters[i].check(L, FirstArgument(overload) + i));
        if (worst == Fit::No) return -1;
    }
    return 4 * TakesCount(overload, count) + 2 * (worst == Fit::Exact) + (count == total && !overload.variadic);
}

/// Returns the overload that is plainly the one meant, so that its own checks can name the bad argument.
const Overload& ExplainMismatch(lua_State* L, const Member& member) {
    const auto is_meant = [L](const Overload& overload) { return TakesCount(overload, ArgumentCount(L, overload)); };
    if (std::ranges::count_if(member.overloads, is_meant) == 1)
        return *std::ranges::find_if(member.overloads, is_meant);

    const Overload& first = member.overloads.front();
    CheckSelf(L, first);
    std::string given, expected;
    for (int index = FirstArgument(first); index <= lua_gettop(L); ++index) {
        given += (given.empty() ? "" : ", ") + DescribeValue(L, index);
    }
    for (const Overload& overload : member.overloads) {
        expected += (expected.empty() ? "(" : " or (") + ParameterNames(L, overload) + ')';
    }
    throw Error("bad arguments ({0} expected, got ({1}))", expected, given);
}

/// The first one declared wins a tie.
const Overload& Choose(lua_State* L, const Member& member) {
    const Overload* best = nullptr;
    int best_score = -1;
    for (const Overload& overload : member.overloads) {
        if (const int score = Score(L, overload); score > best_score) {
            best = &overload;
            best_score = score;
        }
    }
    return best ? *best : ExplainMismatch(L, member);
}

/// Whether the instance is one of the method's class whose object is gone, which the method spares.
bool IsSparedDeadSelf(lua_State* L, const Member& member) {
    if (!member.spares_dead) return false;
    const NativeType* self = member.overloads.front().self;
    return self && IsGoneInstance(L, 1, *self);
}

int AnswerDead(lua_State* L, const Member& member) {
    if (member.dead_answer == LUA_NOREF) return 0;
    PushRegistered(L, member.dead_answer);
    return 1;
}

int CallMember(lua_State* L) {
    Crossings::Add();
    return CallFunction(L, Upvalue<Member>(L, 1));
}

/// Its upvalues are the box of the callback and the `Callable`.
int CallCallback(lua_State* L) {
    const Box& box = Upvalue<Box>(L, 1);
    Overload overload(Upvalue<Callable>(L, 2), nullptr);
    return Enter(L, *box.view->context, "callback", [&] {
        if (!box.IsLive()) throw Error("already collected");
        int index = 1;
        for (const Parameter& parameter : overload.parameters) {
            if (parameter.check(L, index) == Fit::No) ThrowMismatch(L, index, parameter.name);
            ++index;
        }
        return RunThunk(L, overload, box.instance);
    });
}

}  // namespace

void PushFunction(lua_State* L, Member& member) {
    lua_pushlightuserdata(L, &member);
    lua_pushcclosure(L, CallMember, 1);
}

int CallFunction(lua_State* L, const Member& member) {
    return Enter(L, *member.context, member.label, [&] {
        if (IsSparedDeadSelf(L, member)) [[unlikely]] {
            return AnswerDead(L, member);
        }
        if (member.overloads.size() != 1) return Invoke(L, Choose(L, member));
        const Overload& only = member.overloads.front();
        // A static function on the stack as it stands needs nothing of `Invoke`.
        return only.raw && !only.self ? only.raw(L) : Invoke(L, only);
    });
}

int ReadVariable(lua_State* L, const Member& member) {
    return Enter(L, *member.context, member.label, [&] {
        if (!member.get) throw Error("cannot be read");
        if (member.get.parameters.empty()) return RunThunk(L, member.get, CheckSelf(L, member.get));
        // A getter with optional parameters must not take the key for one.
        lua_settop(L, FirstArgument(member.get) - 1);
        return Invoke(L, member.get);
    });
}

int WriteVariable(lua_State* L, const Member& member) {
    return Enter(L, *member.context, member.label, [&] {
        if (!member.set) throw Error("cannot be written");
        lua_settop(L, 3);
        lua_replace(L, FirstArgument(member.set));
        lua_settop(L, FirstArgument(member.set));
        Invoke(L, member.set);
        return 0;
    });
}

std::string ParameterNames(lua_State* L, const Overload& overload) {
    if (overload.raw) return "...";
    std::string names;
    for (const Parameter& parameter : overload.parameters) names += (names.empty() ? "" : ", ") + parameter.name(L);
    return names;
}

std::string JoinNames(lua_State* L, std::initializer_list<Namer> names) {
    std::string joined;
    for (const Namer name : names) joined += (joined.empty() ? "" : ", ") + name(L);
    return joined;
}

std::string CallbackName(lua_State* L, std::initializer_list<Namer> parameters) {
    return "function(" + JoinNames(L, parameters) + ')';
}

void PushCallback(lua_State* L, std::shared_ptr<void> callback, const Callable& call) {
    PushOwnedValue(L, kNativeType<std::shared_ptr<void>>, std::move(callback));
    new (lua_newuserdata(L, sizeof(Callable))) Callable(call);
    lua_pushcclosure(L, CallCallback, 2);
}

}  // namespace vyr::lua::detail
