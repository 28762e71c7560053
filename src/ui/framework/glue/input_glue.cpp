/*
 * Registers the input event manager for Lua in two parts: the class itself, with its queries and
 * event fields, and the singleton base that it names.
 */
#include "foundation/glue/singleton_glue.h"
#include "platform/lua/glue.h"
#include "ui/framework/glue/glue.h"
#include "ui/framework/input/input_event_manager.h"

namespace vyr {

void InputEventManagerWrap(lua::State& lua) {
    using Manager = InputEventManager;
    // The base is given as text, so it must match the name that Singleton_InputEventManagerWrap
    // registers, letter for letter. The compiler will not notice when only one of the two is
    // renamed.
    lua.Class<Manager>("InputEventManager")
        .Base("Singleton_InputEventManager")
        .Constructor<>()
        .Function("GetInstance", &Manager::GetInstance)
        .Method("OnUpdate(deltaTime)", &Manager::OnUpdate)
        .Method("getTouchPos", &Manager::getTouchPos)
        .Method("GetHitTerrianPos(pos)", &Manager::GetHitTerrianPos)
        .Method("GetNearnestAvailablePos(srcPos, targetPos)", &Manager::GetNearnestAvailablePos)
        .Method("IsCanReach", &Manager::IsCanReach)
        .Method("GetAcceleration", &Manager::GetAcceleration)
        .Field("onClick", &Manager::onClick)
        .Field("onPress", &Manager::onPress)
        .Field("onRelease", &Manager::onRelease)
        .Field("onDrag", &Manager::onDrag)
        .Field("onDragStart", &Manager::onDragStart)
        .Field("onDragEnd", &Manager::onDragEnd)
        .Field("onSlide", &Manager::onSlide);
}

void Singleton_InputEventManagerWrap(lua::State& lua) {
    SingletonWrap<InputEventManager>(lua, "Singleton_InputEventManager");
}

}  // namespace vyr
