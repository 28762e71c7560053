#pragma once

#include <string>

#include "online/update/diff_file_list.h"
#include "platform/base/json_fwd.h"
#include "platform/base/ordered_map.h"

namespace vyr {

/// The version, checksum and size of each resource of a package or of the update server, by normalised path.
class VersionList {
public:
    VersionList() = default;
    /// Throws `Error` when `object` is none.
    explicit VersionList(const Json& object);
    /// The update server's list. Throws `Error` also for an entry without a version that can be read, which would
    /// pass for a file that needs no update.
    static VersionList FromServer(const Json& object);

    /// An entry of zeros for a path that is not listed.
    const DataInfo& operator[](const std::string& path) const;
    const OrderedMap<std::string, DataInfo>& Entries() const { return mEntries; }

private:
    OrderedMap<std::string, DataInfo> mEntries;
};

}  // namespace vyr
