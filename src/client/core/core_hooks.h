#pragma once

#include <optional>
#include <string>

#include "platform/base/event.h"
#include "platform/base/immortal.h"
#include "platform/base/text.h"

namespace vyr {

class Font;

/// What the client's core asks of the layers above it.
struct CoreHooks {
    static CoreHooks& Get() { return Immortal<CoreHooks>(); }

    // The resource service.
    Hook<int()> get_global_version;
    Hook<void(int)> set_global_version;
    Hook<int()> get_local_level;
    Hook<void(int)> set_local_level;
    /// The newer of a resource's downloaded and packaged copies. Unset, the downloaded copy wins.
    Hook<std::optional<Bytes>(const std::string& path)> read_file_with_version;

    // The UI.
    /// Moves the loading screen's bar, from 0 to 1.
    Hook<void(float)> set_loading_progress;
    /// The labels' default font; null when there is none.
    Hook<Font*()> default_font;
    /// The UI units to a pixel, as the window manager's root scales them.
    Hook<float()> pixel_size_adjustment;
};

}  // namespace vyr
