#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/engine/render/texture/image.h"

namespace vyr {

struct DisplayOptions {
    std::string title = "vyrgame";
    int width = 1280;
    int height = 720;
    /// No window, and no need of a desktop. The pixels are the same.
    bool headless = false;
};

/// The window and its OpenGL ES 3 context. Main thread only.
///
/// Nothing needs it until pixels are wanted. While it is closed, assets can be made and each frame still culls and
/// raises its render events, but draws nothing. While it is open, each frame is drawn and shown, and `Screen` follows
/// the window's size. `FrameLoop::Shutdown` closes it for good. It leaves events and signals to others.
class Display {
public:
    /// Throws `Error` when there is no window or context to be had, or the display has been opened before.
    static void Open(const DisplayOptions& options);
    /// Opens it headless, at the screen's size, unless it is open. Blits, read-backs and `Camera::Render` call this.
    static void EnsureOpen();
    static bool IsOpen();
    static bool HasWindow();

    /// The screen as it was last drawn, in RGB24.
    static Image Screenshot();
    /// From the coordinates of the window's events (origin top left) to screen pixels (origin bottom left).
    static Vector2 WindowToScreen(Vector2 point);
};

}  // namespace vyr
