#pragma once

#include <optional>

#include "platform/base/math.h"
#include "ui/toolkit/events/event_delegate.h"

namespace vyr {

/// Tints a widget, and swaps its sprite, as the collider on the button's object is hovered and pressed.
class UIButton : public Component {
    VYR_CLASS(UIButton, Component);

public:
    enum class State { Normal, Hover, Pressed, Disabled };

    State GetState() const { return mState; }
    /// Shows the state's sprite, and its colour at once or over `duration`.
    virtual void SetState(State state, bool immediate);

    /// Whether it takes input. Setting it switches the collider, or without one the component, and shows the state.
    bool IsEnabled() const;
    void SetIsEnabled(bool enabled);

    /// The colour of the normal state: the widget's own, unless set.
    Color DefaultColor() const;
    void SetDefaultColor(Color color);
    /// The sprite of the normal state: the widget's own, unless set.
    virtual std::string NormalSprite() const;
    virtual void SetNormalSprite(std::string name);

    /// The object of the widget; the button's own unless set.
    Handle<SceneObject> tweenTarget;
    Color hover{0.9f, 0.9f, 0.9f, 1};
    Color pressed{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    float duration = 0.2f;
    // Empty ones stand for the normal sprite.
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    EventDelegateList onClick;

protected:
    /// The set-up when it starts.
    virtual void OnInit();
    virtual void OnPress(bool is_pressed);
    void OnDisable() override;
    /// The state that it has while it is not pressed.
    State RestingState() const;

private:
    SceneObject& Target() const;
    void SetStateIfEnabled(State state);
    void ShowColor(bool immediate);
    void ShowSprite();

    void OnStart() override { OnInit(); }
    void OnEnable() override;
    void OnHover(bool is_over);
    void OnDragOver(SceneObject* dragged);
    void OnDragOut(SceneObject* dragged);
    void OnClick();

    State mState = State::Normal;
    std::optional<Color> mDefaultColor;
    std::string mNormalSprite;
};

}  // namespace vyr
