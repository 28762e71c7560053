#pragma once

#include <utility>
#include <vector>

#include "platform/lua/reference.h"
#include "ui/framework/input/joystick/touch_joystick.h"

namespace vyr {

/// Passes the events of all joysticks on to the scripts. It lives on the object "GameMain".
class JoyStickController final : public Component {
    VYR_CLASS(JoyStickController, Component);

public:
    /// Does nothing without "GameMain".
    static void Init();
    /// Null before `Init`. Throws `Error` without "GameMain".
    static JoyStickController* GetInstance();

    /// It is kept, but never called.
    void BindMoveStartEvent(lua::Function moveStart) { JoystickMoveStart = std::move(moveStart); }
    /// Gets the x and y of the direction, which has a length of 1.
    void BindMoveEvent(lua::Function move) { JoystickMove = std::move(move); }
    void BindMoveEndEvent(lua::Function moveEnd) { JoystickMoveEnd = std::move(moveEnd); }
    void BindMoveTouchUp(lua::Function touchUp) { JoystickTouchUp = std::move(touchUp); }
    void BindMoveTouchStart(lua::Function touchStart) { JoystickTouchStart = std::move(touchStart); }

private:
    void Forward(TouchJoystick::MessageName kind, lua::Function JoyStickController::*field);
    void OnEnable() override;
    void OnDisable() override;

    static inline Handle<JoyStickController> instance;

    lua::Function JoystickMoveStart;
    lua::Function JoystickMove;
    lua::Function JoystickMoveEnd;
    lua::Function JoystickTouchUp;
    lua::Function JoystickTouchStart;
    std::vector<std::pair<TouchJoystick::MessageName, Subscription>> mSubscriptions;
};

}  // namespace vyr
