/*
 * Opens the process's one window and its context, hooks them into the frame loop and answers
 * questions about them. `sWindow` is the shared state: `Open` sets it, the shutdown callback
 * clears it, and `Window::Current` hands it out. `sWasOpened` outlives the window, so that a
 * display once closed cannot be opened again.
 */
#include "platform/engine/render/display/display.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/base/error.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/display/window.h"
#include "platform/engine/render/gl/surface.h"
#include "platform/engine/render/scene/frame_renderer.h"
#include "platform/engine/system/system_info.h"

namespace vyr {
namespace {

Window* sWindow = nullptr;
bool sWasOpened = false;

std::string DeviceText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

Window* Window::Current() {
    return sWindow;
}

void Display::Open(const DisplayOptions& options) {
    if (sWasOpened) throw Error(sWindow ? "the display is open already" : "the display has been closed");
    Image::CheckSize(options.width, options.height);
    // With no window yet, this only stores the numbers.
    Screen::SetResolution(options.width, options.height);
    sWindow = new Window(options);
    // Set after the constructor, so that a window that throws leaves `Open` free to be tried
    // again.
    sWasOpened = true;
    // A time-out chosen earlier had no window to act on, so it is applied now.
    Screen::SetSleepTimeout(Screen::SleepTimeout());
    SystemInfo::Current().graphics_device_name = DeviceText(GL_RENDERER);
    SystemInfo::Current().graphics_device_version = DeviceText(GL_VERSION);

    FrameRenderer::Start();
    FrameLoop::Add(FramePhase::Input, [] {
        if (sWindow) sWindow->FollowSize();
    });
    // The pointer is null before the destructor runs, so `IsOpen` is false already while the
    // context goes.
    FrameLoop::Add(FramePhase::Shutdown, [] { delete std::exchange(sWindow, nullptr); });
}

void Display::EnsureOpen() {
    if (!sWindow) Open({.width = Screen::Width(), .height = Screen::Height(), .headless = true});
}

bool Display::IsOpen() {
    return sWindow != nullptr;
}

bool Display::HasWindow() {
    return sWindow && sWindow->Visible();
}

Image Display::Screenshot() {
    gl::Surface& screen = gl::Surface::Of(nullptr);
    return screen.Read(screen.Whole()).Converted(TextureFormat::RGB24);
}

Vector2 Display::WindowToScreen(Vector2 point) {
    int width = Screen::Width(), height = Screen::Height();
    if (HasWindow()) SDL_GetWindowSize(sWindow->Visible(), &width, &height);
    // In a window of 640 x 360 showing a screen of 1280 x 720, the point (0, 0) becomes (0, 360),
    // then (0, 720).
    return Vector2(point.x, height - point.y) * (Screen::Size() / Vector2(width, height));
}

}  // namespace vyr
