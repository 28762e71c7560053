/*
 * Makes touch gestures and the virtual screen usable from Lua. A script subscribes a handler to a
 * kind of gesture and receives a `Gesture` whenever that kind is reported. The virtual screen has
 * no table of its own: its size and ratios sit in the `TouchGestures` library.
 */
#include "platform/lua/glue.h"
#include "platform/packages/gestures/touch_gestures.h"
#include "platform/packages/gestures/virtual_screen.h"
#include "platform/packages/glue/glue.h"

namespace vyr {

void TouchGesturesWrap(lua::State& lua) {
    // Read-only, as handlers are given a gesture by const reference.
    lua.Class<Gesture>("Gesture")
        .ReadOnlyField("fingerIndex", &Gesture::fingerIndex)
        .ReadOnlyField("position", &Gesture::position)
        .ReadOnlyField("startPosition", &Gesture::startPosition)
        .ReadOnlyField("deltaPosition", &Gesture::deltaPosition)
        .ReadOnlyField("actionTime", &Gesture::actionTime)
        .ReadOnlyField("isOverReservedArea", &Gesture::isOverReservedArea);

    lua.Library("TouchGestures")
        .Constant("TouchStart", GestureKind::TouchStart)
        .Constant("TouchDown", GestureKind::TouchDown)
        .Constant("SimpleTap", GestureKind::SimpleTap)
        .Constant("DoubleTap", GestureKind::DoubleTap)
        .Constant("TouchUp", GestureKind::TouchUp)
        .Function("Subscribe(kind, handler)",
                  [](GestureKind kind, std::function<void(const Gesture&)> handler) {
                      // The id that this returns is what `Unsubscribe` needs, together with the
                      // same kind, since the kind picks the event to remove it from.
                      return TouchGestures::On(kind).Add(std::move(handler));
                  })
        .Function("Unsubscribe(kind, id)",
                  [](GestureKind kind, Subscription id) { TouchGestures::On(kind).Remove(id); })
        .Function("AddReservedArea(x, y, width, height)",
                  [](float x, float y, float width, float height) {
                      // The numbers are real pixels, so a control laid out in virtual ones has to
                      // be multiplied by `xRatio` and `yRatio` first. With a virtual width of 800
                      // on a screen 1600 wide, an x of 100 becomes 200.
                      TouchGestures::AddReservedArea({x, y, width, height});
                  })
        .Function("RemoveReservedArea(x, y, width, height)",
                  [](float x, float y, float width, float height) {
                      TouchGestures::RemoveReservedArea({x, y, width, height});
                  })
        .Function("ClearReservedAreas", &TouchGestures::ClearReservedAreas)
        .Function("IsReserved(position)", &TouchGestures::IsReserved)
        .Function("SetVirtualSize(width, height)", &VirtualScreen::SetSize)
        .StaticProperty("enabled", &TouchGestures::Enabled, &TouchGestures::SetEnabled)
        .StaticProperty("touchCount", &TouchGestures::TouchCount)
        .StaticProperty("virtualWidth", &VirtualScreen::Width)
        .StaticProperty("virtualHeight", &VirtualScreen::Height)
        .StaticProperty("xRatio", &VirtualScreen::XRatio)
        .StaticProperty("yRatio", &VirtualScreen::YRatio);
}

}  // namespace vyr
