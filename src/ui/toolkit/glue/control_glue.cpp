/*
 * Publishes the buttons, bars and text input to Lua by binding script names to C++ members. Plain
 * members are bound as fields, which a script reads and writes directly, while properties run a
 * getter or setter of the control. Delegate lists go through `DelegateListProperty`, so scripts
 * hold a checked proxy instead of the list. Enumerations follow their class in a module of the
 * same name, which gives scripts paths such as `UIButton.State.Hover`.
 */
#include "ui/toolkit/controls/ex_ui_button.h"
#include "ui/toolkit/controls/ui_input.h"
#include "ui/toolkit/controls/ui_scroll_bar.h"
#include "ui/toolkit/glue/delegate_list_proxy.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tweens/tweens.h"

namespace vyr {

void UIButtonWrap(lua::State& lua) {
    // The builder is kept in a variable because `DelegateListProperty` takes it by reference after
    // the chain of bindings has ended.
    auto type = lua.Class<UIButton>("UIButton");
    // `state` has no setter: a script changes it with `SetState`, which also wants to know whether
    // the change is immediate.
    type.Method("SetState(state, immediate)", &UIButton::SetState)
        .Field("tweenTarget", &UIButton::tweenTarget)
        .Field("hover", &UIButton::hover)
        .Field("pressed", &UIButton::pressed)
        .Field("disabledColor", &UIButton::disabledColor)
        .Field("duration", &UIButton::duration)
        .Field("hoverSprite", &UIButton::hoverSprite)
        .Field("pressedSprite", &UIButton::pressedSprite)
        .Field("disabledSprite", &UIButton::disabledSprite)
        .Property("state", &UIButton::GetState)
        .Property("isEnabled", &UIButton::IsEnabled, &UIButton::SetIsEnabled)
        .Property("defaultColor", &UIButton::DefaultColor, &UIButton::SetDefaultColor)
        .Property("normalSprite", &UIButton::NormalSprite, &UIButton::SetNormalSprite);
    // The list is a member inside the button, so a bare pointer to it would dangle once the button
    // is gone. The proxy checks its owner before it gives the list out.
    DelegateListProperty<&UIButton::onClick>(type, "onClick");

    // `BeginModule` and `EndModule` must stay paired around the tables, or what is registered
    // later would land under the button's name.
    lua.BeginModule("UIButton");
    lua.Library("State")
        .Constant("Normal", UIButton::State::Normal)
        .Constant("Hover", UIButton::State::Hover)
        .Constant("Pressed", UIButton::State::Pressed)
        .Constant("Disabled", UIButton::State::Disabled);
    lua.EndModule();
}

void ExUIButtonWrap(lua::State& lua) {
    using Text = std::optional<std::string>;
    // The two `Create` forms differ in their number of arguments, one against ten, and the lambdas
    // choose the C++ overload. Assigning `ClickEvent` runs `BindClickEvent`, so `button.ClickEvent
    // = f` and `button:BindClickEvent(f)` do the same. `color` reads through `DefaultColor` but
    // writes through `SetColor`.
    lua.Class<ExUIButton>("ExUIButton")
        .Function("Create(go)", [](SceneObject* go) { return ExUIButton::Create(go); })
        .Function("Create(name, go, atlas, sprite, pressed, disabled, label, width, height, scale)",
                  [](const std::string& name, SceneObject* go, const std::string& atlas, const std::string& sprite,
                     const Text& pressed, const Text& disabled, const Text& label, int width, int height, bool scale) {
                      // A script may pass nil for `pressed`, `disabled` and `label`, which arrive
                      // as empty optionals and are replaced here, since the C++ function wants
                      // real strings. The name, the atlas and the normal sprite have no such
                      // fallback.
                      return ExUIButton::Create(name, go, atlas, sprite, pressed.value_or(""), disabled.value_or(""),
                                                label.value_or(""), width, height, scale);
                  })
        .Method("EnableScale", &ExUIButton::EnableScale)
        .Method("DisableScale", &ExUIButton::DisableScale)
        .Method("BindClickEvent(callback)", &ExUIButton::BindClickEvent)
        .Method("BindPressEvent(callback)", &ExUIButton::BindPressEvent)
        .Method("BindReleaseEvent(callback)", &ExUIButton::BindReleaseEvent)
        .Method("SetState(state, immediate)", &ExUIButton::SetState)
        .Property("tweenScale", &ExUIButton::GetTweenScale)
        .Property("sprite", &ExUIButton::Sprite, &ExUIButton::SetSprite)
        .Property("atlasName", &ExUIButton::AtlasName, &ExUIButton::SetAtlasName)
        .Property("ClickEvent", &ExUIButton::ClickEvent, &ExUIButton::BindClickEvent)
        .Property("label", &ExUIButton::Label, &ExUIButton::SetLabel)
        .Property("normalSprite", &ExUIButton::NormalSprite, &ExUIButton::SetNormalSprite)
        .Property("color", &ExUIButton::DefaultColor, &ExUIButton::SetColor);
}

void UIProgressBarWrap(lua::State& lua) {
    auto type = lua.Class<UIProgressBar>("UIProgressBar");
    // Writing `numberOfSteps` only stores the number, whereas `value`, the widgets, the direction
    // and `alpha` go through setters that can react to the change.
    type.Method("ForceUpdate", &UIProgressBar::ForceUpdate)
        .Field("numberOfSteps", &UIProgressBar::numberOfSteps)
        .Property("value", &UIProgressBar::GetValue, &UIProgressBar::SetValue)
        .Property("foregroundWidget", &UIProgressBar::ForegroundWidget, &UIProgressBar::SetForegroundWidget)
        .Property("backgroundWidget", &UIProgressBar::BackgroundWidget, &UIProgressBar::SetBackgroundWidget)
        .Property("thumb", &UIProgressBar::Thumb, &UIProgressBar::SetThumb)
        .Property("fillDirection", &UIProgressBar::GetFillDirection, &UIProgressBar::SetFillDirection)
        .Property("alpha", &UIProgressBar::Alpha, &UIProgressBar::SetAlpha);
    // Reading gives a new proxy for the same list, so two scripts that read `onChange` add to and
    // clear the same delegates.
    DelegateListProperty<&UIProgressBar::onChange>(type, "onChange");

    lua.BeginModule("UIProgressBar");
    // Scripts assign these to `fillDirection`, as in `bar.fillDirection =
    // UIProgressBar.FillDirection.BottomToTop`.
    lua.Library("FillDirection")
        .Constant("LeftToRight", UIProgressBar::FillDirection::LeftToRight)
        .Constant("RightToLeft", UIProgressBar::FillDirection::RightToLeft)
        .Constant("BottomToTop", UIProgressBar::FillDirection::BottomToTop)
        .Constant("TopToBottom", UIProgressBar::FillDirection::TopToBottom);
    lua.EndModule();
}

void UISliderWrap(lua::State& lua) {
    // This callback is a plain field and not a delegate list: assigning it overwrites the earlier
    // value, and there is no proxy with `Add` or `Remove`.
    lua.Class<UISlider>("UISlider").Field("onDragFinished", &UISlider::onDragFinished);
}

void UIScrollBarWrap(lua::State& lua) {
    lua.Class<UIScrollBar>("UIScrollBar").Property("barSize", &UIScrollBar::BarSize, &UIScrollBar::SetBarSize);
}

void UIInputWrap(lua::State& lua) {
    auto type = lua.Class<UIInput>("UIInput");
    // `value`, `defaultText`, `isSelected` and `cursorPosition` run the input's own setters. The
    // colors, the limit and the validation are bare fields, so assigning one runs no code of the
    // input at that moment.
    type.Method("Submit", &UIInput::Submit)
        .Field("label", &UIInput::label)
        .Field("inputType", &UIInput::inputType)
        .Field("validation", &UIInput::validation)
        .Field("characterLimit", &UIInput::characterLimit)
        .Field("multiLine", &UIInput::multiLine)
        .Field("activeTextColor", &UIInput::activeTextColor)
        .Field("caretColor", &UIInput::caretColor)
        .Field("selectionColor", &UIInput::selectionColor)
        .Property("value", &UIInput::GetValue, &UIInput::SetValue)
        .Property("defaultText", &UIInput::DefaultText, &UIInput::SetDefaultText)
        .Property("isSelected", &UIInput::IsSelected, &UIInput::SetIsSelected)
        .Property("cursorPosition", &UIInput::CursorPosition, &UIInput::SetCursorPosition);
    // The member is a template argument, so each list gets accessors of its own that need no
    // captured state. The compiler checks the member, but not that the string agrees with it.
    DelegateListProperty<&UIInput::onSubmit>(type, "onSubmit");
    DelegateListProperty<&UIInput::onChange>(type, "onChange");

    // Both tables share one module, giving `UIInput.InputType` and `UIInput.Validation`.
    lua.BeginModule("UIInput");
    lua.Library("InputType")
        .Constant("Standard", UIInput::InputType::Standard)
        .Constant("Password", UIInput::InputType::Password);
    // An enumerator removed from the C++ type stops this from compiling, but a newly added one
    // stays unknown to scripts until it gets a line here.
    lua.Library("Validation")
        .Constant("None", UIInput::Validation::None)
        .Constant("Integer", UIInput::Validation::Integer)
        .Constant("Float", UIInput::Validation::Float)
        .Constant("Alphanumeric", UIInput::Validation::Alphanumeric);
    lua.EndModule();
}

}  // namespace vyr
