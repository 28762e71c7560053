#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"

namespace vyr {

/// Plays timed input and host messages. The script is a JSON list of steps:
///
///     [{"time": 1.5, "tap": [640, 360]},
///      {"frame": 90, "touch": "down", "at": [120, 120], "finger": 1},
///      {"key": "Escape"}, {"key_down": "W"}, {"key_up": "W"}, {"text": "hello"},
///      {"message": "LoginResult", "text": "token", "object": "GameMain"},
///      {"pause": true}, {"focus": false}, {"acceleration": [0, -1, 0]},
///      {"wait": "Logged in", "file": "vyrgame.log"},
///      {"after": 0.5, "screenshot": "world.png"}, {"after": 2, "record": "music.raw"}]
///
/// Steps run in order. Each waits for its "frame", until "time" seconds have passed since start-up, and for "after"
/// seconds from the step before it; one with none of them goes with that step. A "touch" is "down", "move", "up" or
/// "cancel", at pixels from the bottom left corner.
///
/// Files lie in the data folder. A "wait" lasts until its file has that text, beyond where the last one was found in
/// it. "record" saves what a run without a sound card has mixed since the step before: floats, left and right in turn.
class Replay {
public:
    Replay() = default;
    /// Throws `Error`, which names the step at fault.
    explicit Replay(std::string_view script);

    /// Hands over the steps that are due. Call it before each frame.
    void Advance();
    /// Whether it is held up by a "wait". What that waits for may take real time, so no clock should race meanwhile.
    bool IsWaiting() const { return mIsWaiting; }

private:
    struct Step {
        int frame;
        double time;
        double after;
        bool records;
        /// False while it cannot be done.
        std::function<bool(Replay&)> action;
    };

    static Step ReadStep(const Json& step);
    bool Find(const std::string& file, const std::string& text);
    void SaveRecording(const std::string& file);

    std::deque<Step> mSteps;
    double mLastStepTime = 0;
    bool mIsWaiting = false;
    /// For each file, the end of the last text that was found.
    std::map<std::string, size_t> mReadUpTo;
    std::vector<float> mRecording;
};

}  // namespace vyr
