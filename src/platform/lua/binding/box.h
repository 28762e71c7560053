#pragma once

#include "platform/base/shared_object.h"
#include "platform/lua/binding/class_registry.h"

namespace vyr::lua::detail {

/// The userdata of every instance. A plain value lies right behind it, or else the pointer that owns the instance.
///
/// Boxes are recognised by their contents, which scripts cannot write, and never by their metatables.
struct Box {
    static constexpr uint64_t kMagic = 0x7679'725F'626F'7821;

    /// Null for any other value.
    static Box* At(lua_State* L, int index) {
        auto* box = static_cast<Box*>(lua_touserdata(L, index));
        return box && lua_objlen(L, index) >= sizeof(Box) && box->magic == kMagic ? box : nullptr;
    }

    bool IsLive() const {
        if (!instance) return false;
        if (id != 0) return Object::IsAlive(id) && static_cast<const Object*>(instance)->Use() == use;
        return use == 0 || static_cast<const SharedObject*>(instance)->Use() == use;
    }
    bool IsA(const NativeType& type) { return last_match == &type || Matches(type); }
    /// The name of its class.
    std::string ClassName();
    /// Hands what the box owns to the context. The box is dead from then on.
    void Collect();

    uint64_t magic;
    View* view;
    /// Points at the root class.
    void* instance;
    /// Of an engine object; else 0.
    ObjectId id;
    /// Of an engine or a shared object, the use of it that the box was made for; else 0.
    uint64_t use;
    const NativeType* last_match;

private:
    bool Matches(const NativeType& type);
};

inline void* LiveInstance(lua_State* L, int index, const NativeType& type) {
    Box* box = Box::At(L, index);
    return box && box->IsLive() && box->IsA(type) ? box->instance : nullptr;
}

View& ValueView(lua_State* L, const NativeType& type);

/// For error messages: "number", "Transform", "destroyed Transform", "no value".
std::string DescribeValue(lua_State* L, int index);

}  // namespace vyr::lua::detail
