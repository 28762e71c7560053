/*
 * Turns a frame's touches, pointer movement and key strokes into named messages to scene objects.
 * Update handles touches first, then the pointer, the keys and the tooltip's delay. A touch is
 * kept from press to release: the object it pressed receives its drag and click, while `current`
 * follows what lies under it. Receivers can change the selection or destroy objects, so objects
 * are kept in handles and state is mostly updated before a message goes out.
 */
#include "ui/toolkit/events/event_router.h"

#include <algorithm>

#include "platform/engine/frame/time.h"
#include "platform/engine/render/scene/camera.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/events/keys.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

// Longest gap between two clicks on one object that still makes a double click, this value
// included.
constexpr float kDoubleClickSeconds = 0.35f;

void Send(SceneObject* object, std::string_view event, const Value& argument = {}) {
    // Null and dead objects are skipped here, so callers can pass on whatever they hold.
    if (object && object->IsAlive()) object->SendMessage(event, argument);
}

UIHit HitAt(Vector2 position) {
    // A miss becomes an empty hit, whose null object Send ignores.
    return UICamera::Raycast(position).value_or(UIHit());
}

}  // namespace

EventRouter& EventRouter::Get() {
    static EventRouter router;
    return router;
}

SceneObject* EventRouter::Selected() const {
    return mSelected;
}

SceneObject* EventRouter::Hovered() const {
    return mHovered;
}

void EventRouter::Update(const UICamera& settings) {
    // An object that went inactive loses the selection without an OnSelect message.
    if (mSelected && !mSelected->IsActive()) mSelected = nullptr;
    UpdateTouches(settings);
    UpdateMouse();
    UpdateKeys();
    UpdateTooltip(settings);
}

void EventRouter::Notify(const UITouch& touch, SceneObject* object, std::string_view event, const Value& argument) {
    // Stored first, so that a receiver that asks for the current touch gets the one that caused
    // its event.
    mCurrent = touch;
    Send(object, event, argument);
}

void EventRouter::Select(SceneObject* object) {
    if (mSelected == object) return;
    // The selection changes before the old object is told, so a receiver that selects the same new
    // object again returns early instead of recursing.
    Send(std::exchange(mSelected, object), "OnSelect", false);
    // The one that was told may have chosen another.
    if (mSelected == object) Send(object, "OnSelect", true);
}

void EventRouter::UpdateTouches(const UICamera& settings) {
    const std::vector<Touch>& touches = Input::Touches();

    // A touch can end unseen while no event camera is running.
    for (size_t i = mTouches.size(); i-- > 0;) {
        const auto now = std::ranges::find(touches, mTouches[i].finger, &Touch::finger);
        // A finger that begins again is a new touch under a known id, so the old one is ended
        // first.
        if (now != touches.end() && now->phase != TouchPhase::Began) continue;
        // An end that was not seen must not click, but Release still sends the messages that close
        // the press and the drag.
        mTouches[i].mayClick = false;
        Release(mTouches[i]);
        mTouches.erase(mTouches.begin() + i);
    }

    for (const Touch& input : touches) {
        if (input.phase == TouchPhase::Began) {
            // A finger refused here gets no entry, so its later phases are ignored too.
            if (!settings.allowMultiTouch && !mTouches.empty()) continue;
            Press(mTouches.emplace_back(UITouch{.finger = input.finger, .pos = input.position}), settings);
            continue;
        }
        const auto touch = std::ranges::find(mTouches, input.finger, &UITouch::finger);
        if (touch == mTouches.end()) continue;
        // The last position counts before the release, so a final jump can still rule out the
        // click or change the drop target.
        Move(*touch, input.position, settings);
        if (!input.IsOver()) continue;
        if (input.phase == TouchPhase::Canceled) touch->mayClick = false;
        Release(*touch);
        mTouches.erase(touch);
    }
}

void EventRouter::Press(UITouch& touch, const UICamera& settings) {
    touch.pressed = HitAt(touch.pos);
    touch.current = touch.pressed.object;
    // mPointer still holds the last frame's position, as UpdateMouse runs later. A press elsewhere
    // did not come from a hovering mouse.
    if (touch.pos != mPointer) mHovers = false;
    if (settings.debug) UIHelper::Log("UICamera pressed: {0}", VelaTools::GetHierarchy(touch.current));

    // Needed before Select, whose messages do not go through Notify and so would show the previous
    // touch.
    mCurrent = touch;
    mHasTouched = true;
    AwaitTooltip(touch.current);
    Select(touch.current);
    Notify(touch, touch.current, "OnPress", true);
}

void EventRouter::Move(UITouch& touch, Vector2 position, const UICamera& settings) {
    touch.delta = position - touch.pos;
    if (touch.delta == Vector2(0)) return;
    touch.pos = position;
    touch.totalDelta += touch.delta;
    mCurrent = touch;

    // This is the distance from the start, not the length of the path: 30 right and 30 back give
    // 0. A click ruled out on the way stays ruled out.
    const float strayed = Length(touch.totalDelta);
    if (strayed > settings.clickThreshold) touch.mayClick = false;
    if (!touch.dragStarted) {
        if (strayed <= settings.dragThreshold) return;
        touch.dragStarted = true;
        // Cleared so that the DragOver below sees a change and tells the pressed object that the
        // drag is over it, before the real target is looked up.
        touch.current = nullptr;
        AwaitTooltip(nullptr);
        Notify(touch, touch.pressed.object, "OnDragStart");
        DragOver(touch, touch.pressed.object);
    }
    DragOver(touch, HitAt(position).object);
    Notify(touch, touch.pressed.object, "OnDrag", touch.delta);
}

void EventRouter::DragOver(UITouch& touch, SceneObject* under) {
    if (touch.current == under) return;
    SceneObject* left = std::exchange(touch.current, under);
    // A touch that pressed nothing still tracks what is under it, but sends no drag messages.
    if (!touch.pressed.object) return;
    Notify(touch, left, "OnDragOut", touch.pressed.object.Get());
    Notify(touch, under, "OnDragOver", touch.pressed.object.Get());
}

void EventRouter::Release(UITouch& touch) {
    AwaitTooltip(nullptr);
    // The drag is closed first, then the press, and only then comes a click or a drop. A drag that
    // never strayed past the click threshold ends in a click, not a drop.
    const Handle<SceneObject> pressed = touch.pressed.object;
    if (touch.dragStarted && pressed) {
        Notify(touch, touch.current, "OnDragOut", pressed.Get());
        Notify(touch, pressed, "OnDragEnd");
    }
    Notify(touch, pressed, "OnPress", false);

    if (touch.mayClick) {
        Click(touch);
    } else if (touch.dragStarted && pressed && touch.current != pressed) {
        Notify(touch, touch.current, "OnDrop", pressed.Get());
    }
}

void EventRouter::Click(const UITouch& touch) {
    const Handle<SceneObject> clicked = touch.pressed.object;
    const float now = Time::UnscaledTime();
    // Clicks on one object at 0, 0.3 and 0.5 seconds give a double click at the second only,
    // because that one clears mLastClicked. Unscaled time keeps this independent of the game's
    // speed.
    const bool is_double = clicked == mLastClicked && now - mLastClickTime <= kDoubleClickSeconds;
    // A third click begins a new pair.
    mLastClicked = is_double ? Handle<SceneObject>() : clicked;
    mLastClickTime = now;
    Notify(touch, clicked, "OnClick");
    if (is_double) Notify(touch, clicked, "OnDoubleClick");
}

void EventRouter::UpdateMouse() {
    const Vector2 position = Input::PointerPosition();
    // The position is stored even while touches are down, so their movement is not taken for a
    // mouse's afterwards.
    const Vector2 delta = position - std::exchange(mPointer, position);
    const float wheel = Input::ScrollDelta().y;
    if (!Input::Touches().empty()) {
        // Without a mouse, an empty touch ends any hover. With one, the hover stays as it was
        // while the button is down.
        if (!mHovers) Hover(UITouch{.pos = position});
        return;
    }
    if (delta != Vector2(0) || wheel != 0) mHovers = true;
    if (!mHovers) return;

    const UITouch mouse{.pos = position, .delta = delta, .current = HitAt(position).object};
    mCurrent = mouse;
    Hover(mouse);
    if (wheel != 0) Notify(mouse, mouse.current, "OnScroll", wheel);
}

void EventRouter::Hover(const UITouch& mouse) {
    if (mHovered == mouse.current.Get()) return;
    if (mHovers) AwaitTooltip(mouse.current);
    // mHovered is replaced before the old object hears that it was left.
    Notify(mouse, std::exchange(mHovered, mouse.current), "OnHover", false);
    Notify(mouse, mouse.current, "OnHover", true);
}

void EventRouter::UpdateKeys() {
    for (const KeyCode key : Input::KeyStrokes()) {
        if (key >= KeyCode::MouseLeft) continue;
        // A copy, so that OnSubmit goes to the object that got OnKey even if that message moved
        // the selection.
        const Handle<SceneObject> selected = mSelected;
        Send(selected, "OnKey", static_cast<int>(key));
        if (IsEnter(key) && !ShiftHeld()) Send(selected, "OnSubmit");
    }
}

void EventRouter::AwaitTooltip(SceneObject* object) {
    SceneObject* previous = std::exchange(mTooltipObject, object);
    // The wait restarts even when the object is the same.
    mTooltipSince = Time::UnscaledTime();
    if (std::exchange(mTooltipShown, false)) Send(previous, "OnTooltip", false);
}

void EventRouter::UpdateTooltip(const UICamera& settings) {
    if (mTooltipShown || !mTooltipObject || Time::UnscaledTime() - mTooltipSince < settings.tooltipDelay) return;
    // Set before sending, so that a receiver that causes AwaitTooltip also gets the tooltip
    // hidden.
    mTooltipShown = true;
    Send(mTooltipObject, "OnTooltip", true);
}

}  // namespace vyr
