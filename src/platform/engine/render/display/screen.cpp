/*
 * Keeps the screen's size and sleep time-out whether or not a window exists, and passes them on to
 * SDL when a visible one does. The SDL calls depend on `VisibleWindow`, so while the display is
 * closed or headless the setters change stored numbers at most.
 */
#include "platform/engine/render/display/screen.h"

#include <SDL.h>

#include "platform/engine/render/display/window.h"

namespace vyr {
namespace {

constexpr float kUsualDpi = 96;

int sWidth = 1280;
int sHeight = 720;
int sSleepTimeout = Screen::kSystemSleep;

SDL_Window* VisibleWindow() {
    return Window::Current() ? Window::Current()->Visible() : nullptr;
}

}  // namespace

int Screen::Width() {
    return sWidth;
}

int Screen::Height() {
    return sHeight;
}

void Screen::SetResolution(int width, int height) {
    sWidth = Clamp(width, 1, Image::kMaxSide);
    sHeight = Clamp(height, 1, Image::kMaxSide);
    SDL_Window* window = VisibleWindow();
    if (!window) return;
    // The parameters now take the window's present size. When `Window::FollowSize` reports a drag
    // the two agree already, and the window is not resized again.
    SDL_GetWindowSize(window, &width, &height);
    if (width != sWidth || height != sHeight) SDL_SetWindowSize(window, sWidth, sHeight);
}

float Screen::Dpi() {
    float dpi = 0;
    if (SDL_Window* window = VisibleWindow())
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr);
    return dpi > 0 ? dpi : kUsualDpi;
}

bool Screen::FullScreen() {
    return VisibleWindow() && (SDL_GetWindowFlags(VisibleWindow()) & SDL_WINDOW_FULLSCREEN);
}

void Screen::SetFullScreen(bool full_screen) {
    if (VisibleWindow()) SDL_SetWindowFullscreen(VisibleWindow(), full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Screen::SleepTimeout() {
    return sSleepTimeout;
}

void Screen::SetSleepTimeout(int timeout) {
    // Stored even without a window, for `Display::Open` to apply later.
    sSleepTimeout = timeout;
    if (VisibleWindow()) timeout == kNeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace vyr
