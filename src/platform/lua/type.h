#pragma once

#include "platform/lua/reference.h"

namespace vyr::lua {

namespace detail {
struct ClassRecord;
}

/// A class that has glue. To scripts a class's type is its class table, which `GetClassType()` also returns; a name
/// is accepted in its place. Good while the state lives.
class Type {
public:
    explicit Type(detail::ClassRecord& record) : mRecord(&record) {}
    bool operator==(const Type&) const = default;

    /// With its module: "Engine.Transform".
    const std::string& FullName() const;
    /// Null unless its instances are engine objects.
    const ClassInfo* EngineClass() const;
    Table ClassTable() const;

    // Of the class or of a base. A field is not a property.
    bool HasFunction(std::string_view name) const;
    bool HasField(std::string_view name) const;

private:
    detail::ClassRecord* mRecord;
};

template <>
struct Convert<Type> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
    static Type Read(lua_State* L, int index);
    static void Push(lua_State* L, const Type& type) { type.ClassTable().Push(L); }
};

}  // namespace vyr::lua
