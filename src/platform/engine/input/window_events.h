#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/input/input_event.h"

union SDL_Event;

namespace vyr {

/// Turns what happens to the window into input events, and its closing into a request to quit.
class WindowEvents {
public:
    /// Takes all waiting events. Call it between frames, while the display is open.
    void Pump();

    /// By its label, in any case: "A", "F2", "Escape", "Left Shift". `None` for an unknown name.
    static KeyCode KeyFromName(const std::string& name);

private:
    void Translate(const SDL_Event& event);
    void TranslateWindow(uint8_t change);
    void TranslateButton(const SDL_Event& event);
    void TranslateFinger(const SDL_Event& event, TouchEvent::Action action);
    /// `source` is the system's name for a finger, or the mouse.
    void InjectTouch(int64_t source, TouchEvent::Action action, Vector2 position);

    /// The source of each finger index. A new touch takes the lowest free one.
    std::vector<std::optional<int64_t>> mFingers;
};

}  // namespace vyr
