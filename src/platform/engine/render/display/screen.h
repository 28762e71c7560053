#pragma once

#include "platform/base/math.h"

namespace vyr {

/// The picture that the player sees. Screen coordinates are pixels from its bottom left corner.
class Screen {
public:
    // Values of the sleep time-out.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;

    /// 1280 x 720 unless set.
    static int Width();
    static int Height();
    static Vector2 Size() { return {Width(), Height()}; }
    /// Resizes the window too, if there is one. Each side is kept within 1..`Image::kMaxSide`.
    static void SetResolution(int width, int height);
    /// 96 where the monitor does not tell.
    static float Dpi();

    static bool FullScreen();
    static void SetFullScreen(bool full_screen);
    /// `kNeverSleep` holds the screen saver off; any other value leaves it to the system.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace vyr
