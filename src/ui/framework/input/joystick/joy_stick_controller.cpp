/*
 * Subscribes to the events that all joysticks share while the component is enabled, and calls the
 * script function bound to each. `Init` must have put the component on its host before
 * `GetInstance` can find and cache it.
 */
#include "ui/framework/input/joystick/joy_stick_controller.h"

#include "platform/base/error.h"
#include "platform/engine/object/describe.h"

namespace vyr {
namespace {

using Kind = TouchJoystick::MessageName;

constexpr char kHostName[] = "GameMain";

}  // namespace

VYR_DESCRIBE(JoyStickController) {}

void JoyStickController::Init() {
    // Calling it again is harmless, since an existing component is reused.
    if (SceneObject* host = SceneObject::Find(kHostName)) host->GetOrAddComponent<JoyStickController>();
}

JoyStickController* JoyStickController::GetInstance() {
    if (instance) return instance;
    const SceneObject* host = SceneObject::Find(kHostName);
    if (!host) throw Error("There is no object \"{0}\"", kHostName);
    // A null result is not kept as an answer: the next call searches again.
    return instance = host->GetComponent<JoyStickController>();
}

void JoyStickController::OnEnable() {
    Forward(Kind::On_JoystickTouchStart, &JoyStickController::JoystickTouchStart);
    Forward(Kind::On_JoystickMove, &JoyStickController::JoystickMove);
    Forward(Kind::On_JoystickMoveEnd, &JoyStickController::JoystickMoveEnd);
    Forward(Kind::On_JoystickTouchUp, &JoyStickController::JoystickTouchUp);
}

// Takes a pointer to the field, so a function bound after `OnEnable` is still the one called.
void JoyStickController::Forward(Kind kind, lua::Function JoyStickController::*field) {
    const auto forward = [self = Handle(this), kind, field](const MovingJoystick& move) {
        // An earlier listener of the same event may have destroyed or disabled this component.
        if (!self || !self->IsRunning()) return;
        const lua::Function function = (*self).*field;  // A copy: it may bind another.
        // Scripts learn the direction but not how far the stick is pushed: (0.3, 0.4) arrives as
        // (0.6, 0.8).
        const Vector2 direction = Normalized(move.joystickAxis);
        kind == Kind::On_JoystickMove ? function(direction.x, direction.y) : function();
    };
    mSubscriptions.emplace_back(kind, TouchJoystick::On(kind).Add(forward));
}

void JoyStickController::OnDisable() {
    // The list is emptied as it is read, so the next `OnEnable` starts afresh and no id is removed
    // twice.
    for (const auto& [kind, id] : std::exchange(mSubscriptions, {})) TouchJoystick::On(kind).Remove(id);
}

}  // namespace vyr
