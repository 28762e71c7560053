/*
 * Turns the declarations made through the builders into class records and the Lua tables that
 * scripts see. `OpenClass` finds or makes the record with its table, and the other entry points
 * then add to that record. Members go through `Declare`, which finds or makes the entry,
 * invalidates the class registry and lets the caller fill the entry in. Functions and constants
 * leave a registered Lua value in the member, while variables leave a pair of accessors. A method
 * has to be declared before `SpareDead` can mark it.
 */
#include "platform/lua/glue.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/lua/binding/box.h"
#include "platform/lua/binding/context.h"
#include "platform/lua/binding/dispatch.h"

namespace vyr::lua::detail {
namespace {

// The kinds that may share one name as overloads of each other.
bool IsFunctionKind(MemberKind kind) {
    return kind == MemberKind::Constructor || kind == MemberKind::Method || kind == MemberKind::Function;
}

// The class that the instance argument must have, or null for a kind that is called without an
// instance.
const NativeType* SelfOf(const ClassRecord& record, MemberKind kind) {
    const bool has_self = kind == MemberKind::Method || kind == MemberKind::Field || kind == MemberKind::Property;
    return has_self ? record.type : nullptr;
}

/// Finds or makes the member, and lets `fill` complete it.
template <class Fill>
void Declare(ClassRecord& record, std::string_view name, MemberKind kind, const Fill& fill) {
    Member* member = record.FindOwn(name);
    if (!member) {
        member = &record.members.emplace_back(record.context, kind, std::string(name));
        member->label = Format("{0}.{1}", record.name, name);
        // The map holds the member's address, so `members` must not move its elements as it grows.
        record.members_by_name[member->name] = member;
    } else if (member->kind != kind && !(IsFunctionKind(member->kind) && IsFunctionKind(kind))) {
        // A method and a static function may share a name, but a field and a method may not. The
        // member keeps the kind it was first declared with.
        throw Error("{0} is declared as two kinds of member", member->label);
    }
    record.context->Require([&](lua_State* L) {
        record.context->classes.Invalidate(L);
        fill(L, *member);
    });
}

void AddOverload(ClassRecord& record, std::string_view name, MemberKind kind, const Overload& overload) {
    Declare(record, name, kind, [&](lua_State* L, Member& member) {
        member.overloads.push_back(overload);
        // One Lua function serves all overloads of a name. "Dim(to)" creates it, and "Dim(to,
        // time)" just joins `overloads`.
        if (member.value != LUA_NOREF) return;
        PushFunction(L, member);
        member.value = Register(L);

        // Lua looks for operators in a value's metatable, not in its class table. A library has no
        // type, so its names go into its own table whatever they start with.
        const bool is_operator = name.starts_with("__") && record.type && record.type->kind == NativeType::Kind::Value;
        PushRegistered(L, is_operator ? ValueView(L, *record.type).metatable : record.table);
        PushRegistered(L, member.value);
        // Index 1 is the table pushed above, which relies on the job starting with an empty stack.
        RawSetField(L, 1, name);
    });
}

/// "Name(first, second)" gives "Name" and the parameters' names; a name without "(" has none.
std::pair<std::string_view, std::vector<std::string>> SplitDeclaration(std::string_view declaration) {
    // For "Dim(to, time)" `open` is 3 and the size 13, so the 8 characters from position 4 are
    // split: "to, time". Blank names are dropped, which makes "Flicker()" the same as "Flicker".
    // The returned name is a view into `declaration`.
    const size_t open = declaration.find('(');
    if (open == std::string_view::npos) return {declaration, {}};
    if (!declaration.ends_with(')')) throw Error("\"{0}\" lacks its closing \")\"", declaration);
    std::vector<std::string> names;
    for (const std::string& name : Split(declaration.substr(open + 1, declaration.size() - open - 2), ',')) {
        if (!Trim(name).empty()) names.emplace_back(Trim(name));
    }
    return {declaration.substr(0, open), std::move(names)};
}

void AddNamedOverload(ClassRecord& record, std::string_view declaration, MemberKind kind, Overload overload) {
    auto [name, names] = SplitDeclaration(declaration);
    // Catches glue that has drifted from its function. A declaration without names is not checked,
    // nor is a raw function, which takes its arguments off the stack itself.
    if (!names.empty() && !overload.raw && names.size() != overload.parameters.size()) {
        throw Error("the glue of {0}.{1} names {2} parameters, and it has {3}", record.name, name, names.size(),
                    overload.parameters.size());
    }
    overload.parameter_names = std::move(names);
    AddOverload(record, name, kind, overload);
}

int ReturnUpvalue(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    return 1;
}

}  // namespace

ClassRecord& OpenClass(Context& context, std::string_view name, const NativeType* type) {
    const Context::Module module = context.modules.back();
    ClassRecord* record = context.classes.FindByFullName(module.prefix + std::string(name));
    // A library may reopen a class of the same name, since it brings no type. A class may not take
    // over a library's name, because the types differ.
    if (record && type && record->type != type) throw Error("two classes are named {0}", record->full_name);
    // The type may be known under another full name. If the short name matches, that record is
    // reused; if not, the type gets a further record under the new name.
    if (!record) record = type ? context.classes.Find(*type) : nullptr;
    if (record && record->name == name) return *record;

    context.Require([&](lua_State* L) {
        // The module's table is at index 1 and the class table at index 2 from here to the end of
        // the job.
        module.table.Push(L);
        Push(L, name);
        lua_rawget(L, 1);
        // A table that is there already was opened as a module, and keeps what it holds.
        if (!lua_istable(L, 2) || context.classes.FindByTable(L, 2)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, 2);
            RawSetField(L, 1, name);
        }
        // The closure holds the class table, so `GetClassType` returns that very table.
        lua_pushvalue(L, 2);
        lua_pushcclosure(L, ReturnUpvalue, 1);
        RawSetField(L, 2, "GetClassType");
        record = &context.classes.Add(L, module.prefix, name, type);
    });
    return *record;
}

void SetBase(ClassRecord& record, std::string_view name) {
    // Just the name is kept, with no lookup yet, so the base may be declared afterwards. A second
    // call replaces the first.
    record.base = name;
    record.context->Require([&](lua_State* L) { record.context->classes.Invalidate(L); });
}

void AddFunction(ClassRecord& record, std::string_view declaration, MemberKind kind, const Callable& function) {
    AddNamedOverload(record, declaration, kind, {function, SelfOf(record, kind)});
}

void AddConstructor(ClassRecord& record, std::string_view parameters, const Callable& function) {
    // Constructors all share the name "New" and so become overloads of one another. Parameters
    // "width, height" give "New(width, height)".
    AddFunction(record, parameters.empty() ? "New" : Format("New({0})", parameters), MemberKind::Constructor, function);
}

void AddRawFunction(ClassRecord& record, std::string_view declaration, MemberKind kind, RawFunction function) {
    AddNamedOverload(record, declaration, kind, {function, SelfOf(record, kind)});
}

void AddVariable(ClassRecord& record, std::string_view name, MemberKind kind, const Callable& get,
                 const Callable& set) {
    // Declaring the same variable again replaces both accessors, where a function would gain an
    // overload.
    Declare(record, name, kind, [&](lua_State*, Member& member) {
        member.get = {get, SelfOf(record, kind)};
        member.set = {set, SelfOf(record, kind)};
    });
}

void AddConstant(ClassRecord& record, std::string_view name, Namer type, StackJob push) {
    Declare(record, name, MemberKind::Constant, [&](lua_State* L, Member& member) {
        // `push` runs once, during the declaration, and the registered result is what the member
        // holds from then on.
        push(L);
        member.value = Register(L);
        member.constant_type = type;
    });
}

void SpareDead(ClassRecord& record, std::string_view name, const StackJob* push_answer) {
    // `name` is the bare one, "Dim" and not "Dim(to)". The mark is on the member, so it covers all
    // its overloads.
    Member* member = record.FindOwn(name);
    if (!member || member->kind != MemberKind::Method) {
        throw Error("{0}.{1} is to be declared as a method first", record.name, name);
    }
    record.context->Require([&](lua_State* L) {
        member->spares_dead = true;
        // Without an answer the member is still marked, and `dead_answer` stays as it was.
        if (!push_answer) return;
        (*push_answer)(L);
        member->dead_answer = Register(L);
    });
}

}  // namespace vyr::lua::detail
