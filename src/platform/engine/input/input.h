#pragma once

#include <string>
#include <vector>

#include "platform/engine/input/input_event.h"

namespace vyr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

    /// The same from the touch's first frame to its last.
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    /// Since the frame before.
    Vector2 delta;
};

/// What the player does. It changes only at the start of a frame. Main thread only.
class Input {
public:
    /// Oldest first. However short a touch is, it has one frame as `Began` and a later one as over.
    /// The mouse is a touch too while its left button is held.
    static const std::vector<Touch>& Touches();
    /// Of the mouse or the finger that moved last.
    static Vector2 PointerPosition();
    static Vector2 ScrollDelta();

    static bool KeyHeld(KeyCode key);
    // True for the one frame of the edge.
    static bool KeyPressed(KeyCode key);
    static bool KeyReleased(KeyCode key);
    /// This frame's presses in order, with the keyboard's repeats: what a text field acts on.
    static const std::vector<KeyCode>& KeyStrokes();

    /// The window reports text only while a field asks for it, so that no input method swallows the game's keys.
    static void SetWantsText(bool wants);
    static bool WantsText();
    /// What was typed for this frame, after its strokes.
    static const std::string& TypedText();
    static const std::string& Composition();

    /// Zero on a device without the sensor.
    static Vector3 Acceleration();

    /// Queues an event for the next frame. One whose edge would hide another waits a frame more, and so do those
    /// after it. The window, replays and tests all come in here. Losing the focus lets go of every key and touch.
    static void Inject(InputEvent event);
};

}  // namespace vyr
