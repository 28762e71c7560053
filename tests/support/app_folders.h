#pragma once

#include "platform/engine/system/application.h"
#include "support/temp_folder.h"

namespace vyr {

/// Gives the application an empty package and an empty writable folder.
struct AppFolders {
    AppFolders() { Application::SetFolders(package.Path(), writable.Path()); }

    TempFolder package;
    TempFolder writable;
};

}  // namespace vyr
