#pragma once

#include "platform/engine/input/input.h"

// Keys that a keyboard has two of.

namespace vyr {

inline bool IsEnter(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::KeypadEnter;
}

inline bool ShiftHeld() {
    return Input::KeyHeld(KeyCode::LeftShift) || Input::KeyHeld(KeyCode::RightShift);
}

inline bool ControlHeld() {
    return Input::KeyHeld(KeyCode::LeftControl) || Input::KeyHeld(KeyCode::RightControl);
}

}  // namespace vyr
