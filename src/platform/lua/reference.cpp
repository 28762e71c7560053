/*
 * Keeps Lua values usable from C++ after they have left the stack. Plain kinds are copied into a
 * Value; tables, functions and other objects are held by a Reference, whose copies share one slot,
 * and Function and Table hold such a slot too. Work on a held value mostly goes through With,
 * which puts it at index 1 and runs a job under the context's protection. If the reference is dead
 * the job does not run, and the caller returns the default it set up beforehand. The Convert
 * specialisations at the end move these types on and off the stack.
 */
#include "platform/lua/reference.h"

#include <cstdio>

#include "platform/base/number.h"
#include "platform/lua/binding/box.h"
#include "platform/lua/binding/context.h"
#include "platform/lua/crossings.h"

namespace vyr::lua {
namespace detail {

Reference::Reference(lua_State* L, int index) : mSlot(std::make_shared<Slot>(L, index)) {}

Reference::operator bool() const {
    return mSlot && mSlot->IsLive();
}

bool Reference::operator==(const Reference& other) const {
    // Two dead references are equal to each other, and a dead one never equals a live one.
    if (!*this || !other) return !*this && !other;
    bool same = mSlot == other.mSlot;
    if (!same) {
        // Two slots can hold the same Lua object, so the objects themselves are compared, without
        // calling __eq. A reference from another context is pushed as nil and so compares unequal.
        With([&](lua_State* L) {
            other.Push(L);
            same = lua_rawequal(L, 1, 2);
        });
    }
    return same;
}

void Reference::Dispose() {
    // Moving the slot out first leaves this reference empty before Release runs, so a second
    // Dispose does nothing. Copies go on sharing the released slot.
    if (const auto slot = std::move(mSlot)) slot->Release();
}

void Reference::Push(lua_State* L) const {
    // A registry index has meaning only in the Lua state that issued it, so a reference from
    // another context becomes nil instead of some unrelated value.
    const bool is_usable = *this && mSlot->context.get() == &Context::Of(L);
    is_usable ? PushRegistered(L, mSlot->reference) : lua_pushnil(L);
}

bool Reference::With(StackJob job) const {
    if (!*this) return false;
    // Nothing of this reference is touched once the job has begun: the job may destroy it.
    return mSlot->context->Protect([job, reference = mSlot->reference](lua_State* L) {
        PushRegistered(L, reference);
        job(L);
    });
}

// Calls the function without collecting results, using lua_pcall directly instead of a job inside
// With. The callback has to push exactly count values, since that number is what lua_pcall takes
// as arguments.
bool Reference::CallPlain(StackJob push_args, int count) const {
    if (!*this) return false;
    // Taken before the call so that the code after lua_pcall need not go through mSlot, which the
    // called function may have disposed of.
    Context& context = *mSlot->context;
    const Context::Handler handler = context.PrepareCall(count);
    // No handler index means the call could not be prepared; nothing has been pushed yet, so
    // reporting is enough.
    if (!handler.index) {
        context.Report("stack overflow");
        return false;
    }
    Crossings::Add();
    lua_State* L = context.active;
    PushRegistered(L, mSlot->reference);
    push_args(L);
    if (lua_pcall(L, count, 0, handler.index) == 0) {
        context.FinishCall(handler);
        return true;
    }
    context.Report(context.PopFailure(handler));
    return false;
}

void ReserveStack(lua_State* L, size_t count) {
    // Asks for LUA_MINSTACK slots beyond the count, which leaves room for work after the values
    // are pushed. Failure raises a Lua error, so this belongs inside a protected call.
    luaL_checkstack(L, static_cast<int>(count) + LUA_MINSTACK, "too many values");
}

void CallStack(lua_State* L, int results) {
    static_assert(kAllResults == LUA_MULTRET);
    Crossings::Add();
    // The function is at index 1 and everything above it is an argument: a top of 4 means 3
    // arguments. The results take the place of both, starting at index 1. An error is not caught
    // here but by the surrounding protected call.
    lua_call(L, lua_gettop(L) - 1, results);
}

void GetItem(lua_State* L) {
    // Replaces the key on top of the stack with its value. SetItem below expects the key under the
    // value and pops both.
    lua_gettable(L, 1);
}

void SetItem(lua_State* L) {
    lua_settable(L, 1);
}

}  // namespace detail

namespace {

Fit CheckReference(lua_State* L, int index, int type) {
    // Nil fits exactly as well, and a Function or Table read from it is simply empty.
    return lua_type(L, index) == type || IsNil(L, index) ? Fit::Exact : Fit::No;
}

}  // namespace

Value::Value(const Function& function) : mKind(Kind::Function), mReference(function) {}

Value::Value(const Table& table) : mKind(Kind::Table), mReference(table) {}

Value::Value(lua_State* L, int index) {
    // Nil leaves the members at their defaults, and booleans share mNumber with numbers as 0 or 1.
    // The kinds that break out of the switch need the reference taken after it.
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return;
        case LUA_TBOOLEAN: mKind = Kind::Boolean, mNumber = lua_toboolean(L, index); return;
        case LUA_TNUMBER: mKind = Kind::Number, mNumber = lua_tonumber(L, index); return;
        case LUA_TSTRING: mKind = Kind::String, mText = Convert<std::string_view>::Read(L, index); return;
        case LUA_TTABLE: mKind = Kind::Table; break;
        case LUA_TFUNCTION: mKind = Kind::Function; break;
        default: mKind = Kind::Other; break;
    }
    mReference = detail::Reference(L, index);
}

Value::Kind Value::GetKind() const {
    // Relies on the order of the enumerators: kinds before Table carry their own data, and the
    // rest read as Nil once their reference is dead.
    return mKind < Kind::Table || mReference ? mKind : Kind::Nil;
}

Value::operator bool() const {
    // Follows Lua's notion of truth: only false and nil are false, so the number 0 is true.
    return mKind == Kind::Boolean ? mNumber != 0 : !IsNil();
}

bool Value::operator==(const Value& other) const {
    // Comparing every member works because those a kind does not use keep their defaults. A Value
    // whose table is gone thus equals nil.
    return GetKind() == other.GetKind() && mNumber == other.mNumber && mText == other.mText &&
           mReference == other.mReference;
}

Function Value::AsFunction() const {
    Function function;
    // Shares the slot instead of registering the function again, so disposing of either affects
    // both. Any other kind gives an empty Function.
    if (mKind == Kind::Function) function.mSlot = mReference.mSlot;
    return function;
}

Table Value::AsTable() const {
    Table table;
    if (mKind == Kind::Table) table.mSlot = mReference.mSlot;
    return table;
}

std::optional<double> Value::ToNumber() const {
    // A string counts if it parses, so the text 2.5 gives 2.5; booleans and the other kinds give
    // no number.
    if (mKind == Kind::Number) return mNumber;
    return mKind == Kind::String ? ParseDouble(mText) : std::nullopt;
}

std::string Value::ToString() const {
    switch (GetKind()) {
        case Kind::Nil: return "nil";
        case Kind::Boolean: return mNumber != 0 ? "true" : "false";
        case Kind::String: return mText;
        case Kind::Number: {
            char text[LUAI_MAXNUMBER2STR];
            // Uses Lua's own number format, so 3.0 is written as 3, just as tostring would in a
            // script.
            std::snprintf(text, sizeof text, LUA_NUMBER_FMT, mNumber);
            return text;
        }
        default: break;
    }
    std::string text;
    mReference.With([&](lua_State* L) {
        // Either branch leaves its string at index 2, where the next line reads it. If __tostring
        // raises an error, the text stays empty.
        if (!luaL_callmeta(L, 1, "__tostring")) lua_pushfstring(L, "%s: %p", luaL_typename(L, 1), lua_topointer(L, 1));
        text = Read<std::string_view>(L, 2);
    });
    return text;
}

bool Value::IsLiveObject() const {
    bool live = false;
    mReference.With([&](lua_State* L) {
        // Plain values hold no reference, so the job does not run for them and the answer stays
        // false.
        const detail::Box* box = detail::Box::At(L, 1);
        live = box && box->IsLive();
    });
    return live;
}

void Value::Push(lua_State* L) const {
    // Switches on the stored kind, not GetKind, because Nil and dead references both reach the
    // default case, where the reference pushes nil. Exactly one value is pushed in each case.
    switch (mKind) {
        case Kind::Boolean: return lua_pushboolean(L, mNumber != 0);
        case Kind::Number: return lua_pushnumber(L, mNumber);
        case Kind::String: return lua::Push(L, mText);
        default: return mReference.Push(L);
    }
}

Function::Function(lua_State* L, int index) {
    if (lua_isfunction(L, index)) *this = Value(L, index).AsFunction();
}

std::optional<std::vector<Value>> Function::Apply(std::span<const Value> args) const {
    return CallWith([args](lua_State* L) { Convert<Args>::Push(L, args); });
}

std::optional<std::vector<Value>> Function::CallWith(detail::StackJob push_args) const {
    std::optional<std::vector<Value>> results;
    With([&](lua_State* L) {
        push_args(L);
        detail::CallStack(L, detail::kAllResults);
        // The results start at index 1, where the function was. A function that returns nothing
        // gives an empty vector, while a failed call gives no vector at all.
        results = Convert<Args>::Read(L, 1);
    });
    return results;
}

Table::Table(lua_State* L, int index) {
    if (lua_istable(L, index)) *this = Value(L, index).AsTable();
}

Value Table::Find(std::string_view path) const {
    Value found;
    With([&](lua_State* L) {
        // Each round replaces the table at index 1 with the value found under the next key. For
        // the path a.b, start goes 0, 2, 4: the keys are a and b, and 4 exceeds the length of 3,
        // which ends the loop. A value midway that is not a table ends the search with Nil.
        for (size_t start = 0; start <= path.size();) {
            if (!lua_istable(L, 1)) return;
            const std::string_view key = path.substr(start, path.find('.', start) - start);
            lua::Push(L, key);
            lua_gettable(L, 1);
            lua_replace(L, 1);
            start += key.size() + 1;
        }
        found = Value(L, 1);
    });
    return found;
}

int Table::Length() const {
    int length = 0;
    // Does not consult __len, and for a table with holes the result may be any border, as with
    // Lua's own length of a table.
    With([&](lua_State* L) { length = static_cast<int>(lua_objlen(L, 1)); });
    return length;
}

std::vector<std::pair<Value, Value>> Table::Pairs() const {
    std::vector<std::pair<Value, Value>> pairs;
    With([&](lua_State* L) {
        // The table is at 1, the key at 2 and the value at 3. Popping one slot removes the value
        // and leaves the key, which lua_next needs to find the next pair.
        for (lua_pushnil(L); lua_next(L, 1); lua_pop(L, 1)) pairs.emplace_back(Value(L, 2), Value(L, 3));
    });
    return pairs;
}

std::string Convert<Value>::Name(lua_State*) {
    return "any";
}

std::string Convert<Function>::Name(lua_State*) {
    return "function";
}

Fit Convert<Function>::Check(lua_State* L, int index) {
    return CheckReference(L, index, LUA_TFUNCTION);
}

std::string Convert<Table>::Name(lua_State*) {
    return "table";
}

Fit Convert<Table>::Check(lua_State* L, int index) {
    return CheckReference(L, index, LUA_TTABLE);
}

std::string Convert<Args>::Name(lua_State*) {
    return "...";
}

Args Convert<Args>::Read(lua_State* L, int index) {
    Args values;
    // The top is read once, before the loop. Nils between arguments are kept as Nil values, so
    // positions are preserved.
    for (const int top = lua_gettop(L); index <= top; ++index) values.emplace_back(L, index);
    return values;
}

void Convert<Args>::Push(lua_State* L, std::span<const Value> values) {
    // Space is reserved up front because the pushes that follow do not check for it themselves.
    detail::ReserveStack(L, values.size());
    for (const Value& value : values) value.Push(L);
}

}  // namespace vyr::lua
