#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/json_fwd.h"
#include "platform/base/ordered_map.h"

namespace vyr {

enum class FileType {
    NormalFile = 0,  ///< A resource.
    ZipFile = 1,     ///< An archive of resources.
};

/// One file that the update server offers.
struct DataInfo {
    int priority = 0;  ///< A larger one is fetched first.
    std::string md5;
    int version = 0;
    int64_t size = 0;

    /// Numbers may be decimal texts. What is missing or of another kind reads as 0 or as the empty text.
    static DataInfo FromJson(const Json& object);
    /// Whether `object` has both a size and a version that `FromJson` can read.
    static bool IsComplete(const Json& object);
};

/// Files to fetch: the server's list of differences, a download's checkpoint, a level pack.
/// A copy has a map of its own but shares the entries.
struct DiffFileList {
    OrderedMap<std::string, std::shared_ptr<DataInfo>> list;  ///< By normalised path.
    int64_t size = 0;                                         ///< Of all entries, in bytes.
    FileType file_type = FileType::NormalFile;

    /// Adds the entry, and its size to `size`, unless the path is there already.
    void Add(const std::string& path, std::shared_ptr<DataInfo> entry);

    /// Missing members keep their defaults. Throws `Error` when `object`, "list" or an entry is of another kind.
    static DiffFileList FromJson(const Json& object);
    /// Compact, in the list's order.
    std::string ToJson() const;
};

}  // namespace vyr
