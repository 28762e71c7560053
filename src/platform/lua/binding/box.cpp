/*
 * Wraps native instances as Lua userdata: a `Box` header, followed where needed by a plain value
 * or by a shared pointer that keeps the instance alive. Engine and shared objects go through an
 * identity table, so that the same object gives the same Lua value, while values get a new box at
 * each push. The view in the box supplies its metatable and says whether an owner follows it. On
 * the way back, `ReadInstance` checks the type and reports a mismatch with the names of both
 * sides.
 */
#include "platform/lua/binding/box.h"

#include <cstdlib>

#include <cxxabi.h>

#include "platform/base/error.h"
#include "platform/engine/object/class_info.h"
#include "platform/lua/binding/context.h"

namespace vyr::lua::detail {
namespace {

using Kind = NativeType::Kind;
using Owner = std::shared_ptr<void>;

/// Marked, so that a class that glue uses and nobody declares stands out.
std::string UnboundName(const std::type_info& id) {
    // The demangled name is allocated with malloc, hence `std::free`; on failure it is null and
    // the raw name serves.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(id.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return Format("unbound {0}", name ? name.get() : id.name());
}

/// Pushes a box that is dead until its instance is set.
Box& PushBox(lua_State* L, View& view, size_t tail_size) {
    auto* box =
        new (lua_newuserdata(L, sizeof(Box) + tail_size)) Box{Box::kMagic, &view, nullptr, 0, 0, view.value_type};
    PushRegistered(L, view.metatable);
    lua_setmetatable(L, -2);
    return *box;
}

Box& PushOwningBox(lua_State* L, View& view, void* instance, Owner owner) {
    Box& box = PushBox(L, view, sizeof(Owner));
    // The owner lies directly behind the header. The instance is set after it, because `Collect`
    // takes a box with an instance to have an owner already built.
    new (&box + 1) Owner(std::move(owner));
    box.instance = instance;
    return box;
}

/// Pushes the one Lua value of the object, or of its current use, calling `push_new` when it has none.
template <class PushNew>
void PushIdentity(lua_State* L, void* instance, ObjectId id, uint64_t use, const PushNew& push_new) {
    Context& context = Context::Of(L);
    PushRegistered(L, context.identities);
    lua_pushlightuserdata(L, instance);
    lua_rawget(L, -2);
    // The entry may be that of a dead object that had the same address, or of an earlier use of this one.
    if (const Box* box = Box::At(L, -1); !box || box->instance != instance || box->id != id || box->use != use) {
        lua_pop(L, 1);
        // Room for what follows: the new box, its key and the copy of it.
        luaL_checkstack(L, 3, "object");
        push_new(context.classes);
        lua_pushlightuserdata(L, instance);
        lua_pushvalue(L, -2);
        // The identity table is now at -4, below the box, the key and the copy. This overwrites a
        // stale entry for the address.
        lua_rawset(L, -4);
    }
    // Drops the identity table from under the value, so that just one item has been pushed.
    lua_remove(L, -2);
}

}  // namespace

bool Box::Matches(const NativeType& type) {
    if (type.kind != view->kind || type.kind == Kind::Value) return false;
    // A shared instance went into the box as a `SharedObject*`, and the void pointer must be cast
    // back to that same type before the test.
    const bool matches = type.kind == Kind::Engine ? view->engine_class->DerivesFrom(type.engine_class())
                                                   : type.is_instance(*static_cast<SharedObject*>(instance));
    if (matches) last_match = &type;
    return matches;
}

std::string Box::ClassName() {
    if (view->engine_class) return std::string(view->engine_class->Name());
    const ClassRecord* record = view->context->classes.Resolve(*view, instance);
    return record ? record->name : UnboundName(*view->id);
}

void Box::Collect() {
    if (!view->owning || !instance) return;
    // Cleared first, so that a second call does nothing. The owner is moved to the context's list,
    // so the instance is not released here, and the emptied pointer left behind holds nothing.
    instance = nullptr;
    view->context->collected.push_back(std::move(*reinterpret_cast<Owner*>(this + 1)));
}

// A plain value has no owner behind its box, so its view is marked as not owning and `Collect`
// passes over it.
View& ValueView(lua_State* L, const NativeType& type) {
    return Context::Of(L).classes.ViewFor(L, &type, {.id = type.id, .value_type = &type, .owning = !type.plain});
}

std::string DescribeValue(lua_State* L, int index) {
    Box* box = Box::At(L, index);
    if (!box) return luaL_typename(L, index);
    return (box->IsLive() ? "" : "destroyed ") + box->ClassName();
}

std::string NameOf(lua_State* L, const NativeType& type) {
    if (const ClassRecord* record = Context::Of(L).classes.Find(type)) return record->name;
    return type.engine_class ? std::string(type.engine_class().Name()) : UnboundName(*type.id);
}

void* ToInstance(lua_State* L, int index, const NativeType& type) {
    return LiveInstance(L, index, type);
}

// Throws with both names, so a number in place of a class named Sprite gives "Sprite expected, got
// number".
void* ReadInstance(lua_State* L, int index, const NativeType& type) {
    if (void* instance = LiveInstance(L, index, type)) return instance;
    throw Error("{0} expected, got {1}", NameOf(L, type), DescribeValue(L, index));
}

bool IsGoneInstance(lua_State* L, int index, const NativeType& type) {
    Box* box = Box::At(L, index);
    // An instance that is set but no longer live means a destroyed object; a box that was
    // collected or never filled does not count.
    return box && box->instance && !box->IsLive() && box->IsA(type);
}

void PushObject(lua_State* L, const Object* constant) {
    if (!constant->IsAlive()) return lua_pushnil(L);
    auto* object = const_cast<Object*>(constant);
    PushIdentity(L, object, object->Id(), object->Use(), [&](ClassRegistry& classes) {
        const ClassInfo& type = object->Class();
        Asset* asset = Cast<Asset>(object);
        // `owning` must agree with the kind of box pushed below: marked as owning without an owner
        // behind it, a box would make `Collect` read past its end.
        View& view = classes.ViewFor(
            L, &type,
            {.id = &typeid(*object), .kind = Kind::Engine, .engine_class = &type, .owning = asset != nullptr});
        // An asset is kept by a `Ref` for as long as its box owns it. Other objects are not kept,
        // and their id and use tell a later push whether the box still fits.
        Box& box = asset ? PushOwningBox(L, view, object, std::make_shared<Ref<Asset>>(asset)) : PushBox(L, view, 0);
        box.instance = object;
        box.id = object->Id();
        box.use = object->Use();
    });
}

void PushObject(lua_State* L, const SharedObject* constant) {
    auto* object = const_cast<SharedObject*>(constant);
    const uint64_t use = object->Use();
    PushIdentity(L, object, 0, use, [&](ClassRegistry& classes) {
        const std::type_info& id = typeid(*object);
        // The script needs a share in the ownership, so an object on the stack or in a unique
        // pointer is refused. The id stays 0 for shared objects, and the use alone tells apart two
        // lives at one address.
        Owner owner = object->weak_from_this().lock();
        if (!owner) throw Error("a script cannot hold this {0}, since no shared pointer owns it", UnboundName(id));
        View& view = classes.ViewFor(L, &id, {.id = &id, .kind = Kind::Shared, .owning = true});
        PushOwningBox(L, view, object, std::move(owner)).use = use;
    });
}

void* PushPlainValue(lua_State* L, const NativeType& type, size_t size) {
    // The value lies inside the userdata itself, and the returned address is that of its still
    // unwritten bytes.
    Box& box = PushBox(L, ValueView(L, type), size);
    return box.instance = &box + 1;
}

void PushOwnedValue(lua_State* L, const NativeType& type, Owner value) {
    // Read before the move: within one call, the owner might be moved out before `get` is
    // evaluated.
    void* instance = value.get();
    PushOwningBox(L, ValueView(L, type), instance, std::move(value));
}

}  // namespace vyr::lua::detail
