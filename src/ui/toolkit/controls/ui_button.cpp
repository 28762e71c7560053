/*
 * Turns input messages and enabling into a state, and shows that state on the target's widget as a
 * colour and a sprite. Everything passes through `SetState`, which a subclass may override. The
 * widget's own colour and sprite are recorded only when a state is about to replace them, and are
 * put back when the normal state returns.
 */
#include "ui/toolkit/controls/ui_button.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/physics/collider.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/sprites/ui_sprite.h"
#include "ui/toolkit/tweens/tweens.h"

namespace vyr {

VYR_DESCRIBE(UIButton) {
    type.Field("tweenTarget", &UIButton::tweenTarget)
        .Field("hover", &UIButton::hover)
        .Field("pressed", &UIButton::pressed)
        .Field("disabledColor", &UIButton::disabledColor)
        .Field("duration", &UIButton::duration)
        .Field("normalSprite", &UIButton::mNormalSprite)
        .Field("hoverSprite", &UIButton::hoverSprite)
        .Field("pressedSprite", &UIButton::pressedSprite)
        .Field("disabledSprite", &UIButton::disabledSprite)
        .Field("onClick", &UIButton::onClick)
        .Message("OnHover", &UIButton::OnHover)
        .Message("OnPress", &UIButton::OnPress)
        .Message("OnDragOver", &UIButton::OnDragOver)
        .Message("OnDragOut", &UIButton::OnDragOut)
        .Message("OnClick", &UIButton::OnClick);
}

SceneObject& UIButton::Target() const {
    return tweenTarget ? *tweenTarget : GetSceneObject();
}

// Either switch can turn the button off: its own component or the collider that receives the
// input.
bool UIButton::IsEnabled() const {
    const Collider* collider = GetSceneObject().GetComponent<Collider>();
    return Enabled() && (!collider || collider->Enabled());
}

void UIButton::SetIsEnabled(bool enabled) {
    Collider* collider = GetSceneObject().GetComponent<Collider>();
    if (collider) collider->SetEnabled(enabled);
    // With a collider, disabling leaves the component on, while enabling turns on both, so a
    // component that was off does not keep the button disabled.
    if (enabled || !collider) SetEnabled(enabled);
    SetState(RestingState(), !IsRunning());
}

Color UIButton::DefaultColor() const {
    if (mDefaultColor) return *mDefaultColor;
    const UIWidget* widget = Target().GetComponent<UIWidget>();
    return widget ? widget->GetColor() : kWhite;
}

void UIButton::SetDefaultColor(Color color) {
    mDefaultColor = color;
    SetState(mState, true);
}

std::string UIButton::NormalSprite() const {
    const UISprite* sprite = Target().GetComponent<UISprite>();
    return mNormalSprite.empty() && sprite ? sprite->ShownSprite() : mNormalSprite;
}

void UIButton::SetNormalSprite(std::string name) {
    mNormalSprite = std::move(name);
    if (mState == State::Normal) ShowSprite();
}

UIButton::State UIButton::RestingState() const {
    if (!IsEnabled()) return State::Disabled;
    // Asks the camera instead of remembering hover messages, so the answer also holds after a
    // press or a spell of being disabled.
    return UICamera::HoveredObject() == &GetSceneObject() && IsRunning() ? State::Hover : State::Normal;
}

void UIButton::SetState(State state, bool immediate) {
    mState = state;
    ShowColor(immediate);
    ShowSprite();
}

void UIButton::SetStateIfEnabled(State state) {
    if (IsEnabled()) SetState(state, false);
}

void UIButton::ShowColor(bool immediate) {
    UIWidget* widget = Target().GetComponent<UIWidget>();
    // A button that has only ever been normal leaves the widget's colour alone, so other code can
    // still change it.
    if (!widget || (!mDefaultColor && mState == State::Normal)) return;
    // Has to precede the tint. Once set, `DefaultColor` returns the stored value, so a tint is not
    // mistaken for the default later.
    mDefaultColor = DefaultColor();
    const Color color = mState == State::Hover      ? hover
                        : mState == State::Pressed  ? pressed
                        : mState == State::Disabled ? disabledColor
                                                    : *mDefaultColor;
    if (!immediate && color != widget->GetColor()) {
        TweenColor::Begin(Target(), duration, color);
        return;
    }
    // A tween still under way would overwrite the colour set below.
    if (TweenColor* tween = Target().GetComponent<TweenColor>()) tween->SetEnabled(false);
    widget->SetColor(color);
}

void UIButton::ShowSprite() {
    UISprite* sprite = Target().GetComponent<UISprite>();
    if (!sprite) return;
    // An empty name means that the state has no sprite of its own.
    const std::string& own = mState == State::Hover      ? hoverSprite
                             : mState == State::Pressed  ? pressedSprite
                             : mState == State::Disabled ? disabledSprite
                                                         : mNormalSprite;
    // Until a state swaps the sprite, others may change it freely.
    if (!own.empty()) mNormalSprite = NormalSprite();
    // If the widget shows "a" and `pressedSprite` is "b", a press records "a" and shows "b", and
    // the release finds "a" again. If no state has yet brought a sprite, both names are empty and
    // the widget is left as it is.
    const std::string& name = own.empty() ? mNormalSprite : own;
    if (!name.empty()) sprite->ShowSprite(name);
}

void UIButton::OnInit() {
    SetState(RestingState(), true);
}

void UIButton::OnEnable() {
    // Before the start there is nothing to show yet; `OnInit` sets the first state.
    if (HasStarted()) SetState(RestingState(), true);
}

void UIButton::OnDisable() {
    // Its release will not reach it.
    if (mState == State::Hover || mState == State::Pressed) SetState(State::Normal, true);
}

void UIButton::OnHover(bool) {
    // A press keeps its look while hover changes; `OnDragOut` and `OnDragOver` are what lift and
    // restore it.
    if (mState != State::Pressed) SetStateIfEnabled(RestingState());
}

void UIButton::OnPress(bool is_pressed) {
    // A release goes to hover or normal, depending on whether the pointer is still on the button.
    SetStateIfEnabled(is_pressed ? State::Pressed : RestingState());
}

void UIButton::OnDragOver(SceneObject* dragged) {
    // Only a drag that began on this button counts; another object dragged across it changes
    // nothing.
    if (dragged == &GetSceneObject()) SetStateIfEnabled(State::Pressed);
}

void UIButton::OnDragOut(SceneObject* dragged) {
    if (dragged == &GetSceneObject()) SetStateIfEnabled(State::Normal);
}

void UIButton::OnClick() {
    // Checked again here, as the message can also reach a button that is disabled.
    if (IsEnabled()) onClick.Execute();
}

}  // namespace vyr
