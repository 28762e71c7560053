#pragma once

#include <deque>
#include <unordered_map>

#include "platform/lua/glue.h"

namespace vyr::lua::detail {

/// One way to call a member.
struct Overload {
    Overload() = default;
    Overload(const Callable& callable, const NativeType* self);
    Overload(RawFunction raw, const NativeType* self) : raw(raw), self(self), variadic(true) {}

    explicit operator bool() const { return raw || callable.signature; }

    Callable callable;
    RawFunction raw = nullptr;
    /// Null for a static member.
    const NativeType* self = nullptr;
    /// Without the instance.
    std::span<const Parameter> parameters;
    /// As the glue gave them, one for each parameter; empty when it gave none.
    std::vector<std::string> parameter_names;
    bool variadic = false;
};

struct Member {
    bool IsFunction() const { return !overloads.empty(); }

    Context* context;
    MemberKind kind;
    std::string name;
    /// "Class.name", for errors.
    std::string label;

    std::vector<Overload> overloads;
    Overload get;
    Overload set;
    /// The registry reference of a function or a constant.
    int value = LUA_NOREF;
    Namer constant_type = nullptr;
    /// Whether a method does nothing, instead of raising, on an instance whose object is gone; and the registry
    /// reference of what it then gives, if anything.
    bool spares_dead = false;
    int dead_answer = LUA_NOREF;
};

/// A class as its glue declared it.
struct ClassRecord {
    const ClassInfo* EngineClass() const { return type && type->engine_class ? &type->engine_class() : nullptr; }
    Member* FindOwn(std::string_view member) const;

    Context* context;
    std::string name;
    std::string full_name;
    std::string base;
    /// Null for a library.
    const NativeType* type = nullptr;
    /// The registry reference of the class table.
    int table = LUA_NOREF;
    std::deque<Member> members;
    std::unordered_map<std::string_view, Member*> members_by_name;
};

/// How Lua sees the instances of one dynamic C++ class, or one class table. Which glue serves it is worked out on
/// demand, so classes may be declared in any order, before or after their instances reach Lua.
struct View {
    Context* context;
    /// Null for a class table.
    const std::type_info* id = nullptr;
    NativeType::Kind kind = NativeType::Kind::Value;
    const ClassInfo* engine_class = nullptr;
    const NativeType* value_type = nullptr;
    /// Whether its instances hold something that must be let go of when they are collected.
    bool owning = false;

    /// Null until worked out.
    ClassRecord* record = nullptr;
    int metatable = LUA_NOREF;
    /// Maps the names used so far to their functions and constants, and to their variables as light userdata.
    int cache = LUA_NOREF;
    bool cache_used = false;
};

/// The classes of one state.
class ClassRegistry {
public:
    explicit ClassRegistry(Context& context) : mContext(context) {}

    /// Takes the value on top of the stack as the class table.
    ClassRecord& Add(lua_State* L, std::string_view prefix, std::string_view name, const NativeType* type);
    const std::deque<ClassRecord>& All() const { return mRecords; }

    // Each gives null when there is no such class.
    ClassRecord* FindByFullName(std::string_view name) const;
    /// By full name, or else by the name within its module.
    ClassRecord* Find(std::string_view name) const;
    ClassRecord* Find(const NativeType& type) const { return FindByKey(&type); }
    ClassRecord* Find(const ClassInfo& type) const { return FindByKey(&type); }
    ClassRecord* FindByTable(lua_State* L, int index) const;
    /// The most derived class with glue that an instance belongs to.
    ClassRecord* Resolve(View& view, const void* instance);

    /// The class, then its bases from the nearest on.
    std::vector<const ClassRecord*> Lineage(const ClassRecord& record) const;
    /// In the class or a base.
    Member* FindMember(const ClassRecord& record, std::string_view name) const;

    /// The view that `key` names, made from `pattern` on first use.
    View& ViewFor(lua_State* L, const void* key, const View& pattern);
    void NoteCacheUse(View& view);
    /// Drops all that was worked out from the declarations so far.
    void Invalidate(lua_State* L);

private:
    ClassRecord* FindByKey(const void* key) const;
    ClassRecord* FindShared(const SharedObject& object) const;

    Context& mContext;
    std::deque<ClassRecord> mRecords;
    std::unordered_map<std::string_view, ClassRecord*> mByFullName;
    std::unordered_map<std::string_view, ClassRecord*> mByName;
    /// By the address of a class's native type, engine class or class table.
    std::unordered_map<const void*, ClassRecord*> mByKey;
    std::unordered_map<const void*, View> mViews;
    std::vector<View*> mUsedViews;
};

}  // namespace vyr::lua::detail
