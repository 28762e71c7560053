#pragma once

#include "platform/engine/render/display/display.h"

struct SDL_Window;

namespace vyr {

/// What stands behind `Display` and `Screen` while the display is open: a window, seen or not, and its context.
class Window {
public:
    /// Null while the display is closed.
    static Window* Current();

    /// Throws `Error`.
    explicit Window(const DisplayOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Null when headless.
    SDL_Window* Visible() const { return mHeadless ? nullptr : mWindow; }
    /// Gives `Screen` the size to which the player has dragged the window.
    void FollowSize();
    /// Shows the screen's picture.
    void Present();

private:
    void Close();

    const bool mHeadless;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    int mWidth;
    int mHeight;
};

}  // namespace vyr
