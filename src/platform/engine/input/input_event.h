#pragma once

#include <string>
#include <variant>

#include "platform/base/math.h"
#include "platform/engine/input/key_code.h"

namespace vyr {

// Positions are screen pixels from the bottom left corner.

struct TouchEvent {
    enum class Action { Down, Move, Up, Cancel };

    Action action;
    Vector2 position;
    int finger = 0;
};

/// Going down again while held is the keyboard's repeat.
struct KeyEvent {
    KeyCode key;
    bool down;
};

struct MouseMoveEvent {
    Vector2 position;
};

/// In notches; up and right are positive.
struct ScrollEvent {
    Vector2 delta;
};

struct TextEvent {
    std::string text;
};

/// What an input method shows before it is committed as text.
struct CompositionEvent {
    std::string text;
};

/// In units of gravity.
struct AccelerationEvent {
    Vector3 acceleration;
};

struct FocusEvent {
    bool focused;
};

struct PauseEvent {
    bool paused;
};

using InputEvent = std::variant<TouchEvent, KeyEvent, MouseMoveEvent, ScrollEvent, TextEvent, CompositionEvent,
                                AccelerationEvent, FocusEvent, PauseEvent>;

}  // namespace vyr
