/*
 * Binds the scene object model to Lua: the Wrap functions declare script classes and libraries on
 * the given state, pairing a script signature with a C++ member or a small lambda. What scene
 * objects and components have in common comes from one template, which reaches the scene object
 * through an overload of OwnerOf. Arguments that a script may omit arrive as empty optionals and
 * get their default inside the lambda. Destruction takes raw Lua values instead of typed objects,
 * so that a dead object can be told from a wrong argument.
 */
#include "platform/base/error.h"
#include "platform/engine/object/value.h"
#include "platform/engine/scene/layers.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/scenes.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"

namespace vyr {
namespace {

using Flag = std::optional<bool>;

/// Null for nil and for an object that is destroyed already, so that destroying can be repeated.
Object* ToDoomed(const lua::Value& value) {
    // A live object leaves here. Nil and a dead object take the next exit, and a value such as the
    // number 5 fails both tests and reaches the throw, which names argument 1.
    if (const auto object = value.As<Object*>()) return *object;
    if (value.IsNil() || (value.GetKind() == lua::Value::Kind::Other && !value.IsLiveObject())) return nullptr;
    throw Error("bad argument #1 (Object expected, got {0})", value);
}

Inactive ToInactive(bool include) {
    return include ? Inactive::Include : Inactive::Skip;
}

// Overload resolution on T picks this one or the one for components at compile time, so a single
// template can serve both classes.
SceneObject& OwnerOf(SceneObject& object) {
    return object;
}

SceneObject& OwnerOf(Component& component) {
    return component.GetSceneObject();
}

/// What a scene object offers and each of its components offers on its behalf.
template <class T>
void AddSceneObjectMembers(lua::ClassBuilder<T> type) {
    using Argument = std::optional<Value>;
    // Taken from T itself, so both SceneObject and Component need a GetTransform; the lambdas
    // below go through OwnerOf instead.
    type.Property("transform", &T::GetTransform)
        .Method("GetComponent(type)", [](T& self, const ClassInfo& type) { return OwnerOf(self).GetComponent(type); })
        .Method("GetComponents(type)", [](T& self, const ClassInfo& type) { return OwnerOf(self).GetComponents(type); })
        .Method("GetComponentInParents(type, inactive)",
                [](T& self, const ClassInfo& type, Flag inactive) {
                    // An omitted flag counts as true here but as false in the two searches through
                    // children: GetComponentInParents(type) passes Inactive::Include,
                    // GetComponentInChildren(type) passes Inactive::Skip.
                    return OwnerOf(self).GetComponentInParents(type, ToInactive(inactive.value_or(true)));
                })
        .Method("GetComponentInChildren(type, inactive)",
                [](T& self, const ClassInfo& type, Flag inactive) {
                    return OwnerOf(self).GetComponentInChildren(type, ToInactive(inactive.value_or(false)));
                })
        .Method("GetComponentsInChildren(type, inactive)",
                [](T& self, const ClassInfo& type, Flag inactive) {
                    return OwnerOf(self).GetComponentsInChildren(type, ToInactive(inactive.value_or(false)));
                })
        .Method("SendMessage(name, argument)",
                [](T& self, std::string_view name, Argument argument) {
                    return OwnerOf(self).SendMessage(name, argument.value_or(Value()));
                })
        .Method("SendMessageToAncestors(name, argument)",
                [](T& self, std::string_view name, Argument argument) {
                    return OwnerOf(self).SendMessageToAncestors(name, argument.value_or(Value()));
                })
        .Method("SendMessageToDescendants(name, argument)", [](T& self, std::string_view name, Argument argument) {
            return OwnerOf(self).SendMessageToDescendants(name, argument.value_or(Value()));
        });
}

}  // namespace

void ObjectWrap(lua::State& lua) {
    lua.Class<Object>("Object")
        .Property("name", &Object::Name)
        .Property("key", &Object::Key)
        .Property("className", [](Object& object) { return object.Class().Name(); })
        .Method("IsA(type)", &Object::IsA)
        .Function("IsAlive(value)", [](const lua::Value& value) { return value.IsLiveObject(); })
        .Function("Destroy(object)", [](const lua::Value& object) { Destroy(ToDoomed(object)); })
        .Function("Destroy(object, delay)",
                  [](const lua::Value& object, float delay) { DestroyAfter(ToDoomed(object), delay); })
        .Function("DestroyNow(object)", [](const lua::Value& object) { DestroyNow(ToDoomed(object)); })
        .Function("FindAll(type)", [](const ClassInfo& type) { return ObjectRegistry::All(type); });
    lua.Class<Asset>("Asset").Property("name", &Asset::Name, &Asset::SetName);
}

void SceneObjectWrap(lua::State& lua) {
    // The inner chain is evaluated first, so the class and its own members are declared before the
    // shared ones are added. A pointer to Create carries no default arguments, which is why the
    // form without arguments needs a lambda, and the Clone and AddComponent lambdas fix the
    // parameter types a script may pass. Activity is read through activeSelf and isActive but
    // changed through SetActive.
    AddSceneObjectMembers(
        lua.Class<SceneObject>("SceneObject")
            .Constructor([] { return SceneObject::Create(); })
            .Constructor(&SceneObject::Create, "name, parent")
            .Function("Find(path)", &SceneObject::Find)
            .Function("FindWithTag(tag)", &SceneObject::FindWithTag)
            .Function("FindAllWithTag(tag)", &SceneObject::FindAllWithTag)
            .Property("name", &SceneObject::Name, &SceneObject::SetName)
            .Property("tag", &SceneObject::Tag, &SceneObject::SetTag)
            .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
            .Property("activeSelf", &SceneObject::ActiveSelf)
            .Property("isActive", &SceneObject::IsActive)
            .Method("SetActive(active)", &SceneObject::SetActive)
            .Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes)
            .Method("Clone(parent)", [](SceneObject& object, Transform* parent) { return object.Clone(parent); })
            .Method("Clone(at, turn)",
                    [](SceneObject& object, Vector3 at, Quaternion turn) { return object.Clone(at, turn); })
            .Method("AddComponent(type)",
                    [](SceneObject& object, const ClassInfo& type) { return object.AddComponent(type); }));
}

void ComponentWrap(lua::State& lua) {
    // Through the shared members a script can ask a component for its siblings or send messages
    // without fetching the scene object first: SendMessage on a component runs on the object that
    // OwnerOf returns.
    AddSceneObjectMembers(lua.Class<Component>("Component")
                              .Property("sceneObject", &Component::GetSceneObject)
                              .Property("enabled", &Component::Enabled, &Component::SetEnabled)
                              .Property("isRunning", &Component::IsRunning)
                              .Method("CallAfter(delay, call)", &Component::CallAfter)
                              .Method("CallRepeating(delay, interval, call)", &Component::CallRepeating)
                              .Method("StopTask(id)", &Component::StopTask)
                              .Method("StopAllTasks", &Component::StopAllTasks));
}

void ScenesWrap(lua::State& lua) {
    // Load leaves the mode to the default of Scenes::Load, while LoadAdditive passes Mode::Add.
    // Scripts thus get two names instead of a mode argument.
    lua.Library("Scenes")
        .Function("Load(name)", [](const std::string& name) { return Scenes::Load(name); })
        .Function("LoadAdditive(name)", [](const std::string& name) { return Scenes::Load(name, Scenes::Mode::Add); })
        .Function("CanLoad(name)", &Scenes::CanLoad)
        .StaticProperty("isLoading", &Scenes::IsLoading)
        .StaticProperty("currentName", &Scenes::CurrentName);
    lua.Library("Layers")
        .Function("Find(name)", &Layers::Find)
        .Function("Name(layer)", &Layers::Name)
        .Function("Mask(layer)", &Layers::Mask)
        .Constant("All", Layers::kAll);
    // Neither property has a setter: a script polls an operation and cannot alter its progress
    // here.
    lua.Class<Operation>("Operation").Property("isDone", &Operation::IsDone).Property("progress", &Operation::Progress);
}

}  // namespace vyr
