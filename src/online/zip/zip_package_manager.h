#pragma once

#include <optional>
#include <string>

#include "foundation/common/singleton.h"

namespace vyr {

/// In zip mode the package holds each bundle as an enciphered ".bytes" file. This keeps the deciphered copies.
class ZipPackageManager : public Singleton<ZipPackageManager> {
public:
    /// The copy of the packaged bundle `path`, which is made when it is missing or stale: its "file:///" URL if
    /// `isDown`, else its file's path. Nothing when the package has no such file or no copy can be made.
    std::optional<std::string> getResZipPath(const std::string& path, bool isDown);
};

}  // namespace vyr
