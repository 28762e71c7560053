#pragma once

#include <string>

#include "platform/base/immortal.h"
#include "platform/base/math.h"

namespace vyr {

/// The face of an on-screen keyboard that the client does not have: it opens nothing and is done at once.
/// Text fields get their text from `Input`.
class YKeyboard {
public:
    /// Always the same one.
    static YKeyboard& Open(float /*x*/, float /*y*/, float /*width*/, int /*fontSize*/, const std::string& /*holder*/,
                           const std::string& /*text*/, int /*keyboardType*/, float /*anchorHorizontal*/,
                           float /*anchorVertical*/) {
        return Immortal<YKeyboard>();
    }
    static void SetUIScreenSize() {}

    void SetPosition(float /*x*/, float /*y*/) {}
    bool Active() const { return true; }
    void SetActive(bool /*active*/) {}
    bool WasCanceled() const { return false; }
    bool Done() const { return true; }
    std::string Text() const { return {}; }
    void SetText(const std::string& /*text*/) {}
    Color FontColor() const { return mFontColor; }
    void SetFontColor(Color color) { mFontColor = color; }

private:
    Color mFontColor = kTransparent;
};

}  // namespace vyr
