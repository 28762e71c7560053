#pragma once

#include "platform/engine/input/input.h"
#include "support/frames.h"

namespace vyr {

// Each does what a player would, and runs the frames in which the game sees it.

inline void PressAt(Vector2 position, int finger = 0) {
    Input::Inject(TouchEvent{TouchEvent::Action::Down, position, finger});
    RunFrames();
}

inline void DragTo(Vector2 position, int finger = 0) {
    Input::Inject(TouchEvent{TouchEvent::Action::Move, position, finger});
    RunFrames();
}

inline void ReleaseAt(Vector2 position, int finger = 0) {
    Input::Inject(TouchEvent{TouchEvent::Action::Up, position, finger});
    RunFrames();
}

inline void TapAt(Vector2 position, int finger = 0) {
    PressAt(position, finger);
    ReleaseAt(position, finger);
}

inline void StrikeKey(KeyCode key) {
    for (const bool down : {true, false}) {
        Input::Inject(KeyEvent{key, down});
        RunFrames();
    }
}

}  // namespace vyr
