#pragma once

#include <deque>
#include <functional>
#include <string_view>

namespace vyr {

/// Plays timed input and host messages. The script is a JSON list of steps:
///
///     [{"time": 1.5, "tap": [640, 360]},
///      {"frame": 90, "touch": "down", "at": [120, 120], "finger": 1},
///      {"key": "Escape"}, {"key_down": "W"}, {"key_up": "W"}, {"text": "hello"},
///      {"message": "LoginResult", "text": "token", "object": "GameMain"},
///      {"pause": true}, {"focus": false}, {"acceleration": [0, -1, 0]}]
///
/// Steps run in order. Each waits for its "frame", or until "time" seconds have passed since start-up; one with neither
/// goes with the step before it. A "touch" is "down", "move", "up" or "cancel", at pixels from the bottom left corner.
class Replay {
public:
    Replay() = default;
    /// Throws `Error`, which names the step at fault.
    explicit Replay(std::string_view script);

    /// Hands over the steps that are due. Call it before each frame.
    void Advance();

private:
    struct Step {
        int frame;
        double time;
        std::function<void()> action;
    };

    std::deque<Step> mSteps;
};

}  // namespace vyr
