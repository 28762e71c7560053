#pragma once

namespace vyr {

/// Whether the caller runs on the thread that started the process, to which the scene and Lua belong.
bool IsMainThread();

}  // namespace vyr
