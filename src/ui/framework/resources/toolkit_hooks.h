#pragma once

namespace vyr {

/// Points the widget toolkit's hooks at the UI resource manager, the Lua host and the log, and switches on the pools of
/// vertex lists with that time-out.
void InstallToolkitHooks(float vertex_list_timeout);

}  // namespace vyr
