/*
 * Receives the messages that the camera sends to an object and passes them on to native
 * subscribers and to a script. A message finds its private handler by name through the table
 * below; the handler picks its delegate and script function and hands both to `Tell`, either
 * directly or through the collider check in `TellIfTouchable`. No state is kept between events, so
 * what is assigned at that moment decides who hears one.
 */
#include "ui/toolkit/events/ui_event_listener.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

// The strings are the contract with the sender: they must match the message names listed at
// `UICamera`, while the C++ methods may be renamed freely.
VYR_DESCRIBE(UIEventListener) {
    type.Message("OnSubmit", &UIEventListener::OnSubmit)
        .Message("OnClick", &UIEventListener::OnClick)
        .Message("OnDoubleClick", &UIEventListener::OnDoubleClick)
        .Message("OnHover", &UIEventListener::OnHover)
        .Message("OnPress", &UIEventListener::OnPress)
        .Message("OnSelect", &UIEventListener::OnSelect)
        .Message("OnScroll", &UIEventListener::OnScroll)
        .Message("OnDragStart", &UIEventListener::OnDragStart)
        .Message("OnDrag", &UIEventListener::OnDrag)
        .Message("OnDragOver", &UIEventListener::OnDragOver)
        .Message("OnDragOut", &UIEventListener::OnDragOut)
        .Message("OnDragEnd", &UIEventListener::OnDragEnd)
        .Message("OnDrop", &UIEventListener::OnDrop)
        .Message("OnKey", &UIEventListener::OnKey)
        .Message("OnTooltip", &UIEventListener::OnTooltip);
}

UIEventListener* UIEventListener::Get(SceneObject& go) {
    return go.GetOrAddComponent<UIEventListener>();
}

// The script member is read only after the delegate has returned, so a function that a subscriber
// sets or clears already counts for the same event.
template <class... Args>
void UIEventListener::Tell(const Event<SceneObject*, Args...>& delegate, const lua::Function& script, Args... args) {
    SceneObject* object = &GetSceneObject();
    delegate(object, args...);
    // A copy, since the script may replace itself.
    if (const lua::Function function = script) function(object, args...);
}

template <class... Args>
void UIEventListener::TellIfTouchable(const Event<SceneObject*, Args...>& delegate, const lua::Function& script,
                                      Args... args) {
    // Looked up anew for each event, so switching the collider off counts from the next one. If
    // that happens between press and release, the listener hears `OnPress(true)` but not
    // `OnPress(false)`.
    const Collider* collider = GetSceneObject().GetComponent<Collider>();
    if (collider && collider->Enabled()) Tell(delegate, script, args...);
}

void UIEventListener::OnSubmit() {
    TellIfTouchable(onSubmit, on_submit);
}

void UIEventListener::OnClick() {
    TellIfTouchable(onClick, on_click);
}

void UIEventListener::OnDoubleClick() {
    TellIfTouchable(onDoubleClick, on_doubleClick);
}

void UIEventListener::OnHover(bool is_over) {
    TellIfTouchable(onHover, on_hover, is_over);
}

void UIEventListener::OnPress(bool is_pressed) {
    TellIfTouchable(onPress, on_press, is_pressed);
}

void UIEventListener::OnSelect(bool selected) {
    TellIfTouchable(onSelect, on_select, selected);
}

void UIEventListener::OnScroll(float delta) {
    TellIfTouchable(onScroll, on_scroll, delta);
}

// Start, move and end bypass the collider check, so a drag still reports its end when the collider
// is switched off halfway.
void UIEventListener::OnDragStart() {
    Tell(onDragStart, on_dragStart);
}

void UIEventListener::OnDrag(Vector2 delta) {
    Tell(onDrag, on_drag, delta);
}

void UIEventListener::OnDragOver() {
    TellIfTouchable(onDragOver, on_dragOver);
}

void UIEventListener::OnDragOut() {
    TellIfTouchable(onDragOut, on_dragOut);
}

void UIEventListener::OnDragEnd() {
    Tell(onDragEnd, on_dragEnd);
}

void UIEventListener::OnDrop(SceneObject* dropped) {
    TellIfTouchable(onDrop, on_drop, dropped);
}

void UIEventListener::OnKey(KeyCode key) {
    TellIfTouchable(onKey, on_key, key);
}

void UIEventListener::OnTooltip(bool show) {
    TellIfTouchable(onTooltip, on_tooltip, show);
}

// Pointers are listed because the members themselves must be disposed, not copies of them. A new
// script function has to be added here as well.
void UIEventListener::OnDestroy() {
    for (lua::Function* script :
         {&on_submit, &on_click, &on_doubleClick, &on_hover, &on_press, &on_select, &on_scroll, &on_dragStart, &on_drag,
          &on_dragOver, &on_dragOut, &on_dragEnd, &on_drop, &on_key, &on_tooltip}) {
        script->Dispose();
    }
}

}  // namespace vyr
