#pragma once

#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/base/file.h"

namespace vyr {

/// Puts at `path` a regular file whose reading fails even for a user whom permissions do not stop.
inline void MakeUnreadableFile(const std::string& path) {
    MakeFolders(path.substr(0, path.rfind('/')));
    // No process has anything at address 0.
    ASSERT_EQ(symlink("/proc/self/mem", path.c_str()), 0);
}

}  // namespace vyr
