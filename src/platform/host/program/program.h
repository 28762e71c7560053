#pragma once

#include <functional>
#include <string>

#include "platform/engine/render/display/display.h"

namespace vyr {

struct ProgramOptions {
    std::string package_folder;
    /// Empty: "vyrgame" in the user's data folder.
    std::string data_folder;
    /// Empty: the package's "settings.json", if it has one.
    std::string settings_file;
    DisplayOptions display;
    /// Quits after this many frames; 0 is no limit.
    int frames = 0;
    /// Above 0: the clock is simulated, and every frame takes this long. A headless run then waits for nothing.
    double frame_time = 0;
    /// A script for `Replay`, or empty.
    std::string input_file;
    /// Where the last frame goes as a PNG, or empty.
    std::string screenshot_file;
};

/// Runs the engine as a program: opens the display, lets `start` build the first scene, and runs frames until the
/// window closes, a signal or the game asks to quit, or the frames are used up. Once `start` has been called it always
/// ends with the quit path. Throws `Error` for what keeps it from running, among which another process that runs on the
/// same data folder: it is refused before it changes anything there.
void RunProgram(const ProgramOptions& options, const std::function<void()>& start);

}  // namespace vyr
