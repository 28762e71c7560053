#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/lua/convert/containers.h"

// References to Lua values. They may be used from inside any coroutine and may outlive their state, after which they
// count as absent. Nothing here throws or raises: a Lua error goes to the state's reporter. Main thread only.

namespace vyr::lua {

class Function;
class State;
class Table;
class Value;

namespace detail {

struct Slot;

/// Borrows a callable that works on the Lua stack.
class StackJob {
public:
    template <class F>
    StackJob(const F& job)
        : mJob(&job), mRun([](const void* job, lua_State* L) { (*static_cast<const F*>(job))(L); }) {}
    void operator()(lua_State* L) const { mRun(mJob, L); }

private:
    const void* mJob;
    void (*mRun)(const void*, lua_State*);
};

/// Keeps a Lua value from being collected. Copies share one registry entry.
class Reference {
public:
    explicit operator bool() const;
    /// Whether both are absent or both refer to the same Lua value.
    bool operator==(const Reference& other) const;
    /// Lets go of the value at once, for every copy. Safe during a call of the value itself.
    void Dispose();

    /// Pushes nil when absent.
    void Push(lua_State* L) const;

protected:
    Reference() = default;
    Reference(lua_State* L, int index);

    /// Runs `job` protected, on a stack that holds just the value. False when absent or on an error.
    bool With(StackJob job) const;
    /// Calls the value with `count` arguments whose pushing cannot fail, and so needs no protected frame of its own.
    bool CallPlain(StackJob push_args, int count) const;

private:
    friend class lua::Value;

    std::shared_ptr<Slot> mSlot;
};

/// Nothing for nil and for a value that is no `T`.
template <class T>
void ReadInto(lua_State* L, int index, std::optional<T>& result) {
    static_assert(!std::is_same_v<T, std::string_view>, "the view would outlive the text");
    if (IsNil(L, index) && !std::is_same_v<T, Value>) return;
    if (Convert<T>::Check(L, index) != Fit::No) result.emplace(Convert<T>::Read(L, index));
}

inline constexpr int kAllResults = -1;
/// Calls the value at index 1 with all those above it. The results take their place.
void CallStack(lua_State* L, int results);
/// Makes room for `count` more values, or raises a Lua error.
void ReserveStack(lua_State* L, size_t count);
// For the table at index 1: replaces the key above it by its item; stores the key and item above it.
void GetItem(lua_State* L);
void SetItem(lua_State* L);

}  // namespace detail

/// Any Lua value. Booleans, numbers and strings are copies that need no state; the rest are references.
class Value {
public:
    enum class Kind { Nil, Boolean, Number, String, Table, Function, Other };

    Value() = default;
    Value(std::nullptr_t) {}
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> Value(T value)
        : mKind(std::is_same_v<T, bool> ? Kind::Boolean : Kind::Number), mNumber(static_cast<double>(value)) {}
    Value(std::string text) : mKind(Kind::String), mText(std::move(text)) {}
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(const Function& function);
    Value(const Table& table);
    Value(lua_State* L, int index);

    Kind GetKind() const;
    bool IsNil() const { return GetKind() == Kind::Nil; }
    /// Lua's truth: false only for nil and false.
    explicit operator bool() const;
    /// Lua's raw equality.
    bool operator==(const Value& other) const;

    /// Nothing for nil and for a value that is no `T`. Numbers and their texts stand for each other.
    template <class T>
    std::optional<T> As() const {
        std::optional<T> result;
        if constexpr (std::is_same_v<T, bool>) {
            if (mKind == Kind::Boolean) result = mNumber != 0;
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            if (const auto number = ToNumber()) result = detail::FromNumber<T>(*number);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (mKind == Kind::String || mKind == Kind::Number) result = ToString();
        } else {
            mReference.With([&](lua_State* L) { detail::ReadInto(L, 1, result); });
        }
        return result;
    }
    // Absent for a value of another kind.
    Function AsFunction() const;
    Table AsTable() const;

    /// What Lua's `tostring` gives.
    std::string ToString() const;
    /// Whether this is an instance of a C++ class that has not been destroyed.
    bool IsLiveObject() const;

    void Push(lua_State* L) const;

private:
    std::optional<double> ToNumber() const;

    Kind mKind = Kind::Nil;
    double mNumber = 0;
    std::string mText;
    detail::Reference mReference;
};

inline std::string ToText(const std::same_as<Value> auto& value) {
    return value.ToString();
}

/// As the last parameter of a bound function, the rest of its arguments; as its result, any number of results.
struct Args : std::vector<Value> {
    using vector::vector;
    Args(std::vector<Value> values) : vector(std::move(values)) {}
};

/// A Lua function. Calls are protected, and a call of an absent function fails without a report.
class Function : public detail::Reference {
public:
    Function() = default;
    Function(std::nullptr_t) {}
    /// Absent unless the value at `index` is a function.
    Function(lua_State* L, int index);

    /// Drops the results. False when the call failed.
    template <class... A>
    bool operator()(const A&... args) const {
        const auto push_args = [&]([[maybe_unused]] lua_State* L) { (lua::Push(L, args), ...); };
        if constexpr ((std::is_arithmetic_v<A> && ...)) {
            return CallPlain(push_args, sizeof...(A));
        } else {
            return With([&](lua_State* L) {
                push_args(L);
                detail::CallStack(L, 0);
            });
        }
    }

    /// The first result; nothing when the call failed or that is nil or no `R`.
    template <class R, class... A>
    std::optional<R> Call(const A&... args) const {
        std::optional<R> result;
        With([&](lua_State* L) {
            (lua::Push(L, args), ...);
            detail::CallStack(L, 1);
            detail::ReadInto(L, 1, result);
        });
        return result;
    }

    // All the results; nothing when the call failed.
    template <class... A>
    std::optional<std::vector<Value>> CallAll(const A&... args) const {
        return CallWith([&]([[maybe_unused]] lua_State* L) { (lua::Push(L, args), ...); });
    }
    std::optional<std::vector<Value>> Apply(std::span<const Value> args) const;
    /// Passes each item as an argument of its own, nil ones too.
    template <class T>
    std::optional<std::vector<Value>> CallSpread(const std::vector<T>& items) const {
        return CallWith([&](lua_State* L) {
            detail::ReserveStack(L, items.size());
            for (const T& item : items) lua::Push(L, item);
        });
    }

private:
    std::optional<std::vector<Value>> CallWith(detail::StackJob push_args) const;
};

/// A Lua table. An absent one reads as empty and ignores writes.
class Table : public detail::Reference {
public:
    Table() = default;
    Table(std::nullptr_t) {}
    /// Absent unless the value at `index` is a table.
    Table(lua_State* L, int index);

    // Reads and writes honour metamethods.

    /// Nothing when the item is nil or no `T`.
    template <class T, class Key>
    std::optional<T> Get(const Key& key) const {
        std::optional<T> result;
        With([&](lua_State* L) {
            lua::Push(L, key);
            detail::GetItem(L);
            detail::ReadInto(L, 2, result);
        });
        return result;
    }
    template <class Key>
    Value operator[](const Key& key) const {
        return Get<Value>(key).value_or(Value());
    }
    template <class Key, class T>
    bool Set(const Key& key, const T& value) const {
        return With([&](lua_State* L) {
            lua::Push(L, key);
            lua::Push(L, value);
            detail::SetItem(L);
        });
    }
    /// The value at a dotted path such as "a.b.c"; nil when a step is missing or no table.
    Value Find(std::string_view path) const;

    int Length() const;
    /// A snapshot, in Lua's traversal order.
    std::vector<std::pair<Value, Value>> Pairs() const;
};

template <>
struct Convert<Value> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State*, int) { return Fit::Exact; }
    static Value Read(lua_State* L, int index) { return {L, index}; }
    static void Push(lua_State* L, const Value& value) { value.Push(L); }
};

/// Nil gives an absent reference.
template <>
struct Convert<Function> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
    static Function Read(lua_State* L, int index) { return {L, index}; }
    static void Push(lua_State* L, const Function& function) { function.Push(L); }
};

template <>
struct Convert<Table> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
    static Table Read(lua_State* L, int index) { return {L, index}; }
    static void Push(lua_State* L, const Table& table) { table.Push(L); }
};

/// Stands for all the values from an index up.
template <>
struct Convert<Args> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State*, int) { return Fit::Exact; }
    static Args Read(lua_State* L, int index);
    static void Push(lua_State* L, std::span<const Value> values);
};

}  // namespace vyr::lua
