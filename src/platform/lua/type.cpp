/*
 * Resolves classes for scripts through the registry of the Lua state at hand, and answers
 * questions about a class from its record. Both `Convert` specialisations take a class table or a
 * name and look it up with `ToRecord`. Their `Check` only rates an argument, so a wrong name
 * passes there and makes `Read` throw.
 */
#include "platform/lua/type.h"

#include "platform/base/error.h"
#include "platform/engine/object/class_info.h"
#include "platform/lua/binding/context.h"

namespace vyr::lua {
namespace {

using detail::ClassRecord;
using detail::Context;
using detail::MemberKind;

// Gives null when nothing matches, which the callers test. `lua_type` reports a number as a
// number, so one is never taken for a name although Lua could convert it.
ClassRecord* ToRecord(lua_State* L, int index) {
    const detail::ClassRegistry& classes = Context::Of(L).classes;
    if (lua_type(L, index) == LUA_TSTRING) return classes.Find(Convert<std::string_view>::Read(L, index));
    return classes.FindByTable(L, index);
}

/// Any name passes, so that an unknown one is named in the error.
Fit CheckClass(lua_State* L, int index, bool is_class_table) {
    if (lua_type(L, index) == LUA_TSTRING) return Fit::Loose;
    return is_class_table ? Fit::Exact : Fit::No;
}

[[noreturn]] void ThrowUnknownClass(lua_State* L, int index) {
    throw Error("no class is named '{0}'", Convert<std::string_view>::Read(L, index));
}

}  // namespace

const std::string& Type::FullName() const {
    return mRecord->full_name;
}

const ClassInfo* Type::EngineClass() const {
    return mRecord->EngineClass();
}

Table Type::ClassTable() const {
    Table table;
    // `Protect` starts with an empty stack, so the pushed class table is at index 1. If the job
    // fails, the table returned is still the default one.
    mRecord->context->Protect([&](lua_State* L) {
        detail::PushRegistered(L, mRecord->table);
        table = Table(L, 1);
    });
    return table;
}

bool Type::HasFunction(std::string_view name) const {
    const detail::Member* member = mRecord->context->classes.FindMember(*mRecord, name);
    return member && member->IsFunction();
}

bool Type::HasField(std::string_view name) const {
    const detail::Member* member = mRecord->context->classes.FindMember(*mRecord, name);
    return member && (member->kind == MemberKind::Field || member->kind == MemberKind::StaticField ||
                      member->kind == MemberKind::Constant);
}

std::string Convert<Type>::Name(lua_State*) {
    return "class";
}

Fit Convert<Type>::Check(lua_State* L, int index) {
    return CheckClass(L, index, ToRecord(L, index));
}

Type Convert<Type>::Read(lua_State* L, int index) {
    if (ClassRecord* record = ToRecord(L, index)) return Type(*record);
    ThrowUnknownClass(L, index);
}

std::string Convert<ClassInfo>::Name(lua_State*) {
    return "class";
}

Fit Convert<ClassInfo>::Check(lua_State* L, int index) {
    const ClassRecord* record = ToRecord(L, index);
    // The table of a class without an engine class gets `Fit::No` here, whereas `Convert<Type>`
    // accepts it.
    return CheckClass(L, index, record && record->EngineClass());
}

const ClassInfo& Convert<ClassInfo>::Read(lua_State* L, int index) {
    if (const ClassRecord* record = ToRecord(L, index); record && record->EngineClass()) return *record->EngineClass();
    // An engine class without a record is still found by its name, so this second lookup has to
    // come before the throw.
    if (const ClassInfo* type = ClassInfo::Find(Convert<std::string_view>::Read(L, index))) return *type;
    ThrowUnknownClass(L, index);
}

void Convert<ClassInfo>::Push(lua_State* L, const ClassInfo& type) {
    // Without a record there is no class table to push. The name goes instead, and `Read` can turn
    // it back through `ClassInfo::Find`.
    const ClassRecord* record = Context::Of(L).classes.Find(type);
    record ? detail::PushRegistered(L, record->table) : lua::Push(L, type.Name());
}

}  // namespace vyr::lua
