/*
 * Drains SDL's event queue and passes what matters on as input events. Pump first brings SDL's
 * text input in line with what the game wants, then sends each event through Translate, which
 * injects it or hands it to a helper for the window, a mouse button or a finger. Mouse and fingers
 * meet in InjectTouch, which gives each source a small index that stays the same while it is down.
 * Input applies the injected events at its next frame; a request to quit goes straight to the
 * application.
 */
#include "platform/engine/input/window_events.h"

#include <algorithm>

#include <SDL.h>

#include "platform/engine/input/input.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/system/application.h"

namespace vyr {
namespace {

using Action = TouchEvent::Action;

// Stands in the same table as SDL's finger ids, so it must not equal one of them.
constexpr int64_t kMouseSource = INT64_MIN;

// Keys that lie outside the two ranges which ToKeyCode handles by arithmetic. The back button of a
// phone acts as Escape.
constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {{SDLK_AC_BACK, KeyCode::Escape},
                                                          {SDLK_LEFT, KeyCode::Left},
                                                          {SDLK_RIGHT, KeyCode::Right},
                                                          {SDLK_UP, KeyCode::Up},
                                                          {SDLK_DOWN, KeyCode::Down},
                                                          {SDLK_HOME, KeyCode::Home},
                                                          {SDLK_END, KeyCode::End},
                                                          {SDLK_PAGEUP, KeyCode::PageUp},
                                                          {SDLK_PAGEDOWN, KeyCode::PageDown},
                                                          {SDLK_INSERT, KeyCode::Insert},
                                                          {SDLK_KP_ENTER, KeyCode::KeypadEnter},
                                                          {SDLK_LSHIFT, KeyCode::LeftShift},
                                                          {SDLK_RSHIFT, KeyCode::RightShift},
                                                          {SDLK_LCTRL, KeyCode::LeftControl},
                                                          {SDLK_RCTRL, KeyCode::RightControl},
                                                          {SDLK_LALT, KeyCode::LeftAlt},
                                                          {SDLK_RALT, KeyCode::RightAlt}};

// Needs the codes after the first to be numbered without gaps, in SDL's order.
KeyCode Offset(KeyCode first, int offset) {
    return static_cast<KeyCode>(static_cast<int>(first) + offset);
}

KeyCode ToKeyCode(SDL_Keycode key) {
    // SDL numbers these keys by their ASCII character, and the number is taken over unchanged, so
    // KeyCode must agree with it: the A key is 97, a small letter, with or without Shift.
    if (key >= 0 && key <= SDLK_DELETE) return static_cast<KeyCode>(key);
    // F2 is one past F1 in SDL, so it becomes the code one past KeyCode::F1.
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
    const auto named = std::ranges::find(kNamedKeys, key, &std::pair<SDL_Keycode, KeyCode>::first);
    return named == std::end(kNamedKeys) ? KeyCode::None : named->second;
}

}  // namespace

void WindowEvents::Pump() {
    // SDL is told only when its state differs from the wish, so a field that keeps asking for text
    // does not restart the input method in each call.
    if (Input::WantsText() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        Input::WantsText() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    for (SDL_Event event; SDL_PollEvent(&event);) Translate(event);
}

KeyCode WindowEvents::KeyFromName(const std::string& name) {
    // SDL answers an unknown name with key 0, which passes through the character range of
    // ToKeyCode as code 0.
    return ToKeyCode(SDL_GetKeyFromName(name.c_str()));
}

void WindowEvents::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_WINDOWEVENT: return TranslateWindow(event.window.event);
        case SDL_KEYDOWN:
        // SDL's repeats arrive as further key downs and are passed on as such; Input tells them
        // from first presses.
        case SDL_KEYUP: return Input::Inject(KeyEvent{ToKeyCode(event.key.keysym.sym), event.type == SDL_KEYDOWN});
        case SDL_TEXTINPUT: return Input::Inject(TextEvent{event.text.text});
        case SDL_TEXTEDITING: return Input::Inject(CompositionEvent{event.edit.text});
        case SDL_FINGERDOWN: return TranslateFinger(event, Action::Down);
        case SDL_FINGERMOTION: return TranslateFinger(event, Action::Move);
        case SDL_FINGERUP: return TranslateFinger(event, Action::Up);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return TranslateButton(event);
        case SDL_MOUSEWHEEL: return Input::Inject(ScrollEvent{{event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_MOUSEMOTION: {
            // SDL also reports a finger as mouse motion, and the finger's own event already covers
            // it.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vector2 position = Display::WindowToScreen({event.motion.x, event.motion.y});
            Input::Inject(MouseMoveEvent{position});
            // While the left button is up the mouse has no slot, so InjectTouch drops this and
            // just the pointer moves. During a drag it moves the touch as well.
            return InjectTouch(kMouseSource, Action::Move, position);
        }
    }
}

void WindowEvents::TranslateWindow(uint8_t change) {
    switch (change) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Input::Inject(FocusEvent{true});
        // Input cancels its touches on this event, so the sources are forgotten too. A finger
        // still on the glass then has no slot, and its moves are ignored until it goes down anew.
        case SDL_WINDOWEVENT_FOCUS_LOST: mFingers.clear(); return Input::Inject(FocusEvent{false});
        case SDL_WINDOWEVENT_MINIMIZED: return Input::Inject(PauseEvent{true});
        case SDL_WINDOWEVENT_RESTORED:
        // A minimized window may come back maximized without being restored first, so both end the
        // pause.
        case SDL_WINDOWEVENT_MAXIMIZED: return Input::Inject(PauseEvent{false});
    }
}

// The left button gives two events, a touch and a key; the middle and right ones give a key alone.
// Buttons beyond the right one are ignored.
void WindowEvents::TranslateButton(const SDL_Event& event) {
    const SDL_MouseButtonEvent& button = event.button;
    // A finger also poses as the mouse, and must not count twice.
    if (button.which == SDL_TOUCH_MOUSEID || button.button > SDL_BUTTON_RIGHT) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (button.button == SDL_BUTTON_LEFT) {
        InjectTouch(kMouseSource, down ? Action::Down : Action::Up, Display::WindowToScreen({button.x, button.y}));
    }
    // SDL counts left, middle, right as 1, 2, 3, so the right button is MouseLeft + 2.
    Input::Inject(KeyEvent{Offset(KeyCode::MouseLeft, button.button - SDL_BUTTON_LEFT), down});
}

void WindowEvents::TranslateFinger(const SDL_Event& event, Action action) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // The fingers on a touch pad move the mouse; they are not on the screen.
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(finger.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return;
    // SDL gives finger positions as fractions from the top left corner, hence the flip. On a
    // screen of 800 by 600, (0.25, 0.25) becomes (200, 450).
    InjectTouch(finger.fingerId, action, Vector2(finger.x, 1 - finger.y) * Screen::Size());
}

void WindowEvents::InjectTouch(int64_t source, Action action, Vector2 position) {
    auto slot = std::find(mFingers.begin(), mFingers.end(), source);
    if (slot == mFingers.end()) {
        // A Move or Up from an unknown source belongs to no touch, such as one dropped when the
        // focus was lost.
        if (action != Action::Down) return;
        slot = std::find(mFingers.begin(), mFingers.end(), std::nullopt);
        // With no free slot the list grows at its end. Slots are emptied rather than erased, so
        // the other fingers keep their index: if fingers 0 and 1 are down and 0 lifts, the next
        // touch becomes 0 while 1 stays 1.
        if (slot == mFingers.end()) slot = mFingers.emplace(slot);
    }
    *slot = action == Action::Up ? std::nullopt : std::optional(source);
    Input::Inject(TouchEvent{action, position, static_cast<int>(slot - mFingers.begin())});
}

}  // namespace vyr
