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
    if (const auto object = value.As<Object*>()) return *object;
    if (value.IsNil() || (value.GetKind() == lua::Value::Kind::Other && !value.IsLiveObject())) return nullptr;
    throw Error("bad argument #1 (Object expected, got {0})", value);
}

Inactive ToInactive(bool include) {
    return include ? Inactive::Include : Inactive::Skip;
}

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
    type.Property("transform", &T::GetTransform)
        .Method("GetComponent", [](T& self, const ClassInfo& type) { return OwnerOf(self).GetComponent(type); })
        .Method("GetComponents", [](T& self, const ClassInfo& type) { return OwnerOf(self).GetComponents(type); })
        .Method("GetComponentInParents",
                [](T& self, const ClassInfo& type, Flag inactive) {
                    return OwnerOf(self).GetComponentInParents(type, ToInactive(inactive.value_or(true)));
                })
        .Method("GetComponentInChildren",
                [](T& self, const ClassInfo& type, Flag inactive) {
                    return OwnerOf(self).GetComponentInChildren(type, ToInactive(inactive.value_or(false)));
                })
        .Method("GetComponentsInChildren",
                [](T& self, const ClassInfo& type, Flag inactive) {
                    return OwnerOf(self).GetComponentsInChildren(type, ToInactive(inactive.value_or(false)));
                })
        .Method("SendMessage",
                [](T& self, std::string_view name, Argument argument) {
                    return OwnerOf(self).SendMessage(name, argument.value_or(Value()));
                })
        .Method("SendMessageToAncestors",
                [](T& self, std::string_view name, Argument argument) {
                    return OwnerOf(self).SendMessageToAncestors(name, argument.value_or(Value()));
                })
        .Method("SendMessageToDescendants", [](T& self, std::string_view name, Argument argument) {
            return OwnerOf(self).SendMessageToDescendants(name, argument.value_or(Value()));
        });
}

}  // namespace

void ObjectWrap(lua::State& lua) {
    lua.Class<Object>("Object")
        .Property("name", &Object::Name)
        .Property("key", &Object::Key)
        .Property("className", [](Object& object) { return object.Class().Name(); })
        .Method("IsA", &Object::IsA)
        .Function("IsAlive", [](const lua::Value& value) { return value.IsLiveObject(); })
        .Function("Destroy", [](const lua::Value& object) { Destroy(ToDoomed(object)); })
        .Function("Destroy", [](const lua::Value& object, float delay) { DestroyAfter(ToDoomed(object), delay); })
        .Function("DestroyNow", [](const lua::Value& object) { DestroyNow(ToDoomed(object)); })
        .Function("FindAll", [](const ClassInfo& type) { return ObjectRegistry::All(type); });
    lua.Class<Asset>("Asset").Property("name", &Asset::Name, &Asset::SetName);
}

void SceneObjectWrap(lua::State& lua) {
    AddSceneObjectMembers(
        lua.Class<SceneObject>("SceneObject")
            .Constructor([] { return SceneObject::Create(); })
            .Constructor(&SceneObject::Create)
            .Function("Find", &SceneObject::Find)
            .Function("FindWithTag", &SceneObject::FindWithTag)
            .Function("FindAllWithTag", &SceneObject::FindAllWithTag)
            .Property("name", &SceneObject::Name, &SceneObject::SetName)
            .Property("tag", &SceneObject::Tag, &SceneObject::SetTag)
            .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
            .Property("activeSelf", &SceneObject::ActiveSelf)
            .Property("isActive", &SceneObject::IsActive)
            .Method("SetActive", &SceneObject::SetActive)
            .Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes)
            .Method("Clone", [](SceneObject& object, Transform* parent) { return object.Clone(parent); })
            .Method("Clone", [](SceneObject& object, Vector3 at, Quaternion turn) { return object.Clone(at, turn); })
            .Method("AddComponent",
                    [](SceneObject& object, const ClassInfo& type) { return object.AddComponent(type); }));
}

void ComponentWrap(lua::State& lua) {
    AddSceneObjectMembers(lua.Class<Component>("Component")
                              .Property("sceneObject", &Component::GetSceneObject)
                              .Property("enabled", &Component::Enabled, &Component::SetEnabled)
                              .Property("isRunning", &Component::IsRunning)
                              .Method("CallAfter", &Component::CallAfter)
                              .Method("CallRepeating", &Component::CallRepeating)
                              .Method("StopTask", &Component::StopTask)
                              .Method("StopAllTasks", &Component::StopAllTasks));
}

void ScenesWrap(lua::State& lua) {
    lua.Library("Scenes")
        .Function("Load", [](const std::string& name) { return Scenes::Load(name); })
        .Function("LoadAdditive", [](const std::string& name) { return Scenes::Load(name, Scenes::Mode::Add); })
        .Function("CanLoad", &Scenes::CanLoad)
        .StaticProperty("isLoading", &Scenes::IsLoading)
        .StaticProperty("currentName", &Scenes::CurrentName);
    lua.Library("Layers")
        .Function("Find", &Layers::Find)
        .Function("Name", &Layers::Name)
        .Function("Mask", &Layers::Mask)
        .Constant("All", Layers::kAll);
    lua.Class<Operation>("Operation").Property("isDone", &Operation::IsDone).Property("progress", &Operation::Progress);
}

}  // namespace vyr
