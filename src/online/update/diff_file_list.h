#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

    /// Numbers are whole, and may be decimal texts: 8, 8.0 and "8.0" are all 8. What is missing or of another kind
    /// reads as 0 or as the empty text.
    static DataInfo FromJson(const Json& object);
    /// Whether `object` has both a size and a version that `FromJson` can read.
    static bool IsComplete(const Json& object);
    /// Whether `object` is an entry whose version `FromJson` reads as a real one, above 0.
    static bool HasVersion(const Json& object);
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

/// The entries of a `DiffFileList` that are still to come, written out as the list's JSON again and again as they
/// go. Each entry's text is made once, when this is made: a long batch writes its checkpoint every few files. An entry
/// is known by its place in the list, and keeps the values that it had then.
class DiffFileListText {
public:
    DiffFileListText() = default;
    explicit DiffFileListText(const DiffFileList& files);

    /// Takes the entry out, and its bytes off the size. False when it was out already.
    bool Remove(size_t index, int64_t bytes);
    bool Empty() const { return mLeft == 0; }
    /// As `DiffFileList::ToJson` would write the entries that are left.
    std::string ToJson() const;

private:
    std::string mText;           ///< Every entry's text, one after the other.
    std::vector<size_t> mEnds;   ///< Where each entry's text ends.
    std::vector<bool> mRemoved;  ///< By entry.
    size_t mLeft = 0;
    int64_t mSize = 0;
    FileType mFileType = FileType::NormalFile;
};

}  // namespace vyr
