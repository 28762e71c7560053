/*
 * Publishes input events to Lua: the camera's static queries and settings, the touch being
 * handled, the per-object listener and the delegate lists of controls. A script can ask the camera
 * what was hit, or put functions on a listener and be called when the object gets a message.
 * Touches are exposed for reading only, and lists are reached through a proxy that first checks
 * that the owning component is alive.
 */
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/events/ui_event_listener.h"
#include "ui/toolkit/glue/delegate_list_proxy.h"
#include "ui/toolkit/glue/glue.h"

namespace vyr {

void UICameraWrap(lua::State& lua) {
    // `Raycast` turns a miss into an empty `UIHit`, so a script gets a null object instead of an
    // optional, and does not see the camera of a hit. Reading `onScreenResize` returns the event
    // by value, and assigning replaces the whole event. A script that wants to keep the earlier
    // subscribers must therefore build on the value it read.
    lua.Class<UICamera>("UICamera")
        .Function("FindCameraForLayer(layer)", &UICamera::FindCameraForLayer)
        .Function("Raycast(point)", [](Vector2 point) { return UICamera::Raycast(point).value_or(UIHit()).object; })
        .StaticField("showDrawCall", &UICamera::showDrawCall)
        .StaticProperty(
            "onScreenResize", [] { return UICamera::OnScreenResize(); },
            [](Event<> callback) { UICamera::OnScreenResize() = std::move(callback); })
        .StaticProperty("eventHandler", &UICamera::EventHandler)
        .StaticProperty("currentTouch", &UICamera::CurrentTouch)
        .StaticProperty("lastEventPosition", &UICamera::LastEventPosition)
        .StaticProperty("hoveredObject", &UICamera::HoveredObject)
        .StaticProperty("selectedObject", &UICamera::SelectedObject, &UICamera::SetSelectedObject)
        .Field("debug", &UICamera::debug)
        .Field("eventReceiverMask", &UICamera::eventReceiverMask)
        .Field("allowMultiTouch", &UICamera::allowMultiTouch)
        .Field("dragThreshold", &UICamera::dragThreshold)
        .Field("clickThreshold", &UICamera::clickThreshold)
        .Field("tooltipDelay", &UICamera::tooltipDelay);

    // `pressed` is flattened to the object that the touch went down on, leaving out the camera
    // stored beside it.
    lua.Class<UITouch>("UITouch")
        .ReadOnlyField("finger", &UITouch::finger)
        .ReadOnlyField("pos", &UITouch::pos)
        .ReadOnlyField("delta", &UITouch::delta)
        .ReadOnlyField("totalDelta", &UITouch::totalDelta)
        .Property("pressed", [](const UITouch& touch) { return touch.pressed.object; })
        .ReadOnlyField("current", &UITouch::current)
        .ReadOnlyField("dragStarted", &UITouch::dragStarted);
}

void UIEventListenerWrap(lua::State& lua) {
    // Only the script functions are bound, not the `Event` delegates. Scripts therefore cannot
    // displace native subscribers, but a second script that assigns `on_click` does replace the
    // first one's function.
    lua.Class<UIEventListener>("UIEventListener")
        .Function("Get(go)", &UIEventListener::Get)
        .Field("parameter", &UIEventListener::parameter)
        .Field("on_submit", &UIEventListener::on_submit)
        .Field("on_click", &UIEventListener::on_click)
        .Field("on_doubleClick", &UIEventListener::on_doubleClick)
        .Field("on_hover", &UIEventListener::on_hover)
        .Field("on_press", &UIEventListener::on_press)
        .Field("on_select", &UIEventListener::on_select)
        .Field("on_scroll", &UIEventListener::on_scroll)
        .Field("on_dragStart", &UIEventListener::on_dragStart)
        .Field("on_drag", &UIEventListener::on_drag)
        .Field("on_dragOver", &UIEventListener::on_dragOver)
        .Field("on_dragOut", &UIEventListener::on_dragOut)
        .Field("on_dragEnd", &UIEventListener::on_dragEnd)
        .Field("on_drop", &UIEventListener::on_drop)
        .Field("on_key", &UIEventListener::on_key)
        .Field("on_tooltip", &UIEventListener::on_tooltip);
}

void EventDelegateWrap(lua::State& lua) {
    lua.Library("EventDelegate").Function("FromLuaFunction(lf)", &EventDelegate::FromLuaFunction);

    using Proxy = DelegateListProxy;
    using Callback = EventDelegate::Callback;
    // Scripts know the proxy under the name of the list. A script may keep one in a variable for
    // longer than its control lives; each entry goes through `List()`, which throws then instead
    // of touching a dangling pointer.
    lua.Class<Proxy>("EventDelegateList")
        .Method("Add(callback, oneShot)",
                [](const Proxy& proxy, Callback callback, std::optional<bool> one_shot) {
                    // Leaving out `oneShot` counts as false. The result has to reach the script,
                    // since `Remove` takes a subscription and not the function that was added.
                    return proxy.List().Add(std::move(callback), one_shot.value_or(false));
                })
        .Method("Remove(id)", [](const Proxy& proxy, Subscription id) { proxy.List().Remove(id); })
        .Method("Clear", [](const Proxy& proxy) { proxy.List().Clear(); })
        .Method("Execute", [](const Proxy& proxy) { proxy.List().Execute(); })
        .Property("Count", [](const Proxy& proxy) { return proxy.List().Size(); });
}

}  // namespace vyr
