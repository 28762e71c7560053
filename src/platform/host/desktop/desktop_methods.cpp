/*
 * Provides the host methods for the screen, dialogs, the clipboard and web links, mostly through
 * SDL. `AddDesktopMethods` registers them by name, and the helpers above it do the work. Those
 * that need a desktop first ask `Display::HasWindow`, and without a window they fall back to a log
 * entry, a clipboard inside the process or nothing at all.
 */
#include <SDL.h>

#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/base/number.h"
#include "platform/base/text.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/system/application.h"
#include "platform/engine/system/engine_log.h"
#include "platform/host/desktop/host_methods.h"

namespace vyr {
namespace {

constexpr float kMillimetresPerInch = 25.4f;

// At 96 dots per inch, 960 pixels make 10 inches.
float Inches(int pixels) {
    return static_cast<float>(pixels) / Screen::Dpi();
}

/// Waits for the player's choice; false when nobody can be asked.
bool Confirm(const std::string& title, const std::string& message, const std::string& yes, const std::string& no) {
    // The numbers 1 and 0 are the ids that SDL reports back. Return picks the first button and
    // Escape the second.
    const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
                                                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()}};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                 SDL_GetKeyboardFocus(),
                                 title.c_str(),
                                 message.c_str(),
                                 no.empty() ? 1 : 2,
                                 buttons,
                                 nullptr};
    int choice = 0;
    // The window is checked first, so no box is tried without one. Only the id 1 counts as
    // consent: closing the box without a button gives another value.
    if (Display::HasWindow() && SDL_ShowMessageBox(&box, &choice) == 0) return choice == 1;
    EngineLog::Warning("Nobody can answer the dialog \"{0}\": {1}", title, message);
    return false;
}

void OpenLink(const std::string& url) {
    // The desktop would hand a path or another scheme to whatever program claims it.
    const std::string lower = ToLower(url);
    // The lower-case copy serves this test alone, since a scheme may be written in capitals; the
    // address is opened as it was given. The test comes before the one for a window, so a wrong
    // address throws with or without a desktop.
    if (!lower.starts_with("http://") && !lower.starts_with("https://")) throw Error("\"{0}\" is no web address", url);
    if (!Display::HasWindow()) return EngineLog::Info("There is no browser to open {0}", url);
    if (SDL_OpenURL(url.c_str()) != 0) throw Error("Cannot open {0}: {1}", url, SDL_GetError());
}

void ShowBusyCursor(bool busy) {
    if (!Display::HasWindow()) return;
    // Made at the first call that finds a window, then reused, so repeated calls do not pile up
    // cursors.
    static SDL_Cursor* const hourglass = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAITARROW);
    SDL_SetCursor(busy ? hourglass : SDL_GetDefaultCursor());
}

/// Serves where there is no desktop to share one with.
struct PrivateClipboard {
    std::string text;
};

void Copy(const HostCall& call) {
    // `Paste` makes the same test, so what was copied without a window is also read back from the
    // private text.
    if (!Display::HasWindow()) {
        Immortal<PrivateClipboard>().text = call.Text(0);
    } else if (SDL_SetClipboardText(call.Text(0).c_str()) != 0) {
        throw Error("Cannot copy to the clipboard: {0}", SDL_GetError());
    }
}

std::string Paste() {
    if (!Display::HasWindow()) return Immortal<PrivateClipboard>().text;
    // SDL allocates the text and wants it back through `SDL_free`. The returned string is a copy,
    // made before the pointer lets go.
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

}  // namespace

void AddDesktopMethods(HostMethods& methods) {
    // Callers find a method by its exact name, so the spelling must stay as it is here and below.
    methods.Add("getScreenWidth", [] { return static_cast<float>(Screen::Width()); });
    methods.Add("getScreenHeight", [] { return static_cast<float>(Screen::Height()); });
    methods.Add("getScreenMetricsWidth", [] { return Inches(Screen::Width()) * kMillimetresPerInch; });
    methods.Add("getScreenMetricsHeight", [] { return Inches(Screen::Height()) * kMillimetresPerInch; });
    // The diagonal: 1920 by 1080 pixels at 96 dots per inch are 20 by 11.25 inches, which gives
    // just under 23.
    methods.Add("getScreenInches", [] { return std::hypot(Inches(Screen::Width()), Inches(Screen::Height())); });
    methods.Add("getDPI", [] { return RoundToInt(Screen::Dpi()); });

    methods.Add("showProgress", [] { ShowBusyCursor(true); });
    methods.Add("closeProgress", [] { ShowBusyCursor(false); });
    methods.Add("copyToClipBoard", Copy);
    methods.Add("getTextFormClipBoard", Paste);
    methods.Add("openLink", [](const HostCall& call) { OpenLink(call.Text(0)); });
    methods.Add("OpenBowser", [](const HostCall& call) { OpenLink(call.Text(0)); });
    // The arguments are the title, the message, the labels for yes and no, and the address to open
    // on yes.
    methods.Add("popUpdateAlertView", [](const HostCall& call) {
        if (Confirm(call.Text(0), call.Text(1), call.Text(2), call.Text(3))) OpenLink(call.Text(4));
    });
    methods.Add("exitDialog", [] {
        // Consent does not end the program here. It only sends a message, and the receiver decides
        // what follows.
        if (Confirm("Quit", "Do you want to leave the game?", "Quit", "Stay")) HostChannel::Send("QuitGame", "");
    });
    methods.Add("RebootApplication", Application::Restart);
}

}  // namespace vyr
