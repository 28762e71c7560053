#pragma once

#include <memory>
#include <new>
#include <typeinfo>

#include "platform/base/shared_object.h"
#include "platform/engine/object/object.h"
#include "platform/lua/convert/convert.h"

// The three kinds of instance that scripts hold:
//  - engine objects, held weakly (but an asset counts as referenced);
//  - shared objects, kept alive by the script;
//  - values: instances of any other class, which are copied.
// Objects of the first two kinds have one Lua identity and appear as their dynamic class.

namespace vyr {
template <class T>
class Handle;
template <class T>
class UseHandle;
template <class T>
class Ref;
}  // namespace vyr

namespace vyr::lua {
namespace detail {

template <class T>
concept EngineClass = std::is_base_of_v<Object, T>;
template <class T>
concept SharedClass = std::is_base_of_v<SharedObject, T> && !EngineClass<T>;
template <class T>
concept HasIdentity = EngineClass<T> || SharedClass<T>;
template <class T>
concept PlainValue = std::is_trivially_destructible_v<T> && std::is_copy_constructible_v<T> &&
                     alignof(T) <= alignof(double);

/// The class that an untyped pointer to an instance of `T` really points at.
template <class T>
using RootOf = std::conditional_t<EngineClass<T>, Object, std::conditional_t<SharedClass<T>, SharedObject, T>>;

/// What the layer knows of a C++ class. Its address names the class.
struct NativeType {
    enum class Kind : uint8_t { Engine, Shared, Value };

    Kind kind;
    const std::type_info* id;
    const ClassInfo& (*engine_class)() = nullptr;
    bool (*is_instance)(const SharedObject&) = nullptr;
    /// Whether it is a value that can lie in Lua's own memory.
    bool plain = false;
};

template <class T>
bool IsInstance(const SharedObject& object) {
    return dynamic_cast<const T*>(&object);
}

template <class T>
constexpr NativeType DescribeNative() {
    if constexpr (EngineClass<T>) {
        return {NativeType::Kind::Engine, &typeid(T), &T::StaticClass};
    } else if constexpr (SharedClass<T>) {
        return {NativeType::Kind::Shared, &typeid(T), nullptr, &IsInstance<T>};
    } else {
        return {NativeType::Kind::Value, &typeid(T), nullptr, nullptr, PlainValue<T>};
    }
}

template <class T>
inline constexpr NativeType kNativeType = DescribeNative<T>();

std::string NameOf(lua_State* L, const NativeType& type);
/// Points at the root class. Null unless the value is a live instance of `type`.
void* ToInstance(lua_State* L, int index, const NativeType& type);
/// Throws `Error` where `ToInstance` gives null.
void* ReadInstance(lua_State* L, int index, const NativeType& type);
/// Whether the value is a handle of `type` whose object is gone.
bool IsGoneInstance(lua_State* L, int index, const NativeType& type);

void PushObject(lua_State* L, const Object* object);
void PushObject(lua_State* L, const SharedObject* object);
/// Pushes a value that needs no destructor, and returns the memory to construct it in.
void* PushPlainValue(lua_State* L, const NativeType& type, size_t size);
void PushOwnedValue(lua_State* L, const NativeType& type, std::shared_ptr<void> value);

template <class T>
struct InstanceConvert {
    static std::string Name(lua_State* L) { return NameOf(L, kNativeType<T>); }
    static Fit Check(lua_State* L, int index) { return ToInstance(L, index, kNativeType<T>) ? Fit::Exact : Fit::No; }
    static T& Read(lua_State* L, int index) {
        return *static_cast<T*>(static_cast<RootOf<T>*>(ReadInstance(L, index, kNativeType<T>)));
    }
};

}  // namespace detail

template <class T>
struct Convert : detail::InstanceConvert<T> {
    static_assert(
        !requires { typename T::result_type; } && !requires { typename T::Target; } &&
            !requires { typename T::json_pointer; },
        "include platform/lua/glue.h to convert callbacks and JSON");

    static void Push(lua_State* L, const T& value) {
        if constexpr (detail::HasIdentity<T>) {
            detail::PushObject(L, static_cast<const detail::RootOf<T>*>(&value));
        } else if constexpr (detail::PlainValue<T>) {
            const T copy = value;  // Pushing may run finalisers, which may change the original.
            new (detail::PushPlainValue(L, detail::kNativeType<T>, sizeof(T))) T(copy);
        } else {
            static_assert(std::is_copy_constructible_v<T>, "derive the class from SharedObject");
            detail::PushOwnedValue(L, detail::kNativeType<T>, std::make_shared<T>(value));
        }
    }
};

template <class T>
struct Convert<T*> {
    using Pointee = Convert<std::remove_const_t<T>>;

    static std::string Name(lua_State* L) { return Pointee::Name(L) + '?'; }
    static Fit Check(lua_State* L, int index) { return IsNil(L, index) ? Fit::Exact : Pointee::Check(L, index); }
    static T* Read(lua_State* L, int index) { return IsNil(L, index) ? nullptr : &Pointee::Read(L, index); }
    static void Push(lua_State* L, const T* object) { object ? Pointee::Push(L, *object) : PushNil(L); }
};

template <class T>
struct Convert<Handle<T>> : Convert<T*> {
    static Handle<T> Read(lua_State* L, int index) { return Convert<T*>::Read(L, index); }
};

template <class T>
struct Convert<UseHandle<T>> : Convert<T*> {
    static UseHandle<T> Read(lua_State* L, int index) { return Convert<T*>::Read(L, index); }
};

template <class T>
struct Convert<Ref<T>> : Convert<T*> {
    static Ref<T> Read(lua_State* L, int index) { return Convert<T*>::Read(L, index); }
};

template <class T>
struct Convert<std::shared_ptr<T>> : Convert<T*> {
    static_assert(detail::SharedClass<T>, "derive the class from SharedObject");

    static std::shared_ptr<T> Read(lua_State* L, int index) { return Share(Convert<T*>::Read(L, index)); }
    static void Push(lua_State* L, const std::shared_ptr<T>& object) { Convert<T*>::Push(L, object.get()); }
};

template <class T>
struct Convert<std::weak_ptr<T>> : Convert<std::shared_ptr<T>> {
    static void Push(lua_State* L, const std::weak_ptr<T>& object) { Convert<T*>::Push(L, object.lock().get()); }
};

/// A pointer argument that also takes a handle whose object is gone, as null: for the few operations that scripts
/// repeat in their clean-up, to which an object that has gone is one that is not there.
template <class T>
struct OrGone {
    operator T*() const { return object; }

    T* object = nullptr;
};

template <class T>
struct Convert<OrGone<T>> {
    static std::string Name(lua_State* L) { return Convert<T*>::Name(L); }
    static Fit Check(lua_State* L, int index) {
        return detail::IsGoneInstance(L, index, detail::kNativeType<T>) ? Fit::Exact : Convert<T*>::Check(L, index);
    }
    static OrGone<T> Read(lua_State* L, int index) {
        if (detail::IsGoneInstance(L, index, detail::kNativeType<T>)) return {};
        return {Convert<T*>::Read(L, index)};
    }
};

/// An engine class: its class table or its name.
template <>
struct Convert<ClassInfo> {
    static std::string Name(lua_State* L);
    static Fit Check(lua_State* L, int index);
    static const ClassInfo& Read(lua_State* L, int index);
    static void Push(lua_State* L, const ClassInfo& type);
};

}  // namespace vyr::lua
