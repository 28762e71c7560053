#include "platform/engine/render/display/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/base/error.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/gl/state.h"
#include "platform/engine/render/gl/surface.h"

namespace vyr {

Window::Window(const DisplayOptions& options)
    : mHeadless(options.headless), mWidth(options.width), mHeight(options.height) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (mHeadless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("cannot open the display: {0}", SDL_GetError());
    // Where it finds no desktop, SDL falls back on a window that nobody can see or close.
    if (!mHeadless && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        Close();
        throw Error("there is no desktop to open a window on; only a headless run is possible");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // The window only receives finished pictures.
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);

    // The driver stays loaded, and video started, until the process ends: drivers do not free their memory when they
    // are unloaded, which would look like a leak.
    if (SDL_GL_LoadLibrary(nullptr) != 0) throw Error("cannot load OpenGL ES: {0}", SDL_GetError());
    mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               mHeadless ? 1 : mWidth, mHeadless ? 1 : mHeight,
                               SDL_WINDOW_OPENGL | (mHeadless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE));
    if (mWindow) mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        const Error failure("cannot get an OpenGL ES 3 context: {0}", SDL_GetError());
        Close();
        throw failure;
    }
    if (!mHeadless) SDL_GL_SetSwapInterval(1);
    gl::InitializeState();
}

Window::~Window() {
    Close();
}

void Window::Close() {
    if (mContext) SDL_GL_DeleteContext(mContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
}

void Window::FollowSize() {
    if (mHeadless) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(mWindow, &width, &height);
    if (width == mWidth && height == mHeight) return;
    mWidth = width, mHeight = height;
    Screen::SetResolution(width, height);
}

void Window::Present() {
    if (mHeadless) return glFlush();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
    gl::Surface::Of(nullptr).CopyToWindow(width, height);
    // Some systems swap only while the window's own buffer is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(mWindow);
}

}  // namespace vyr
