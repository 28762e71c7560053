#pragma once

#include <string>
#include <vector>

#include "platform/base/text.h"

namespace vyr {

/// Collects entries, then makes a zip archive of them in that order. The same entries always give the same bytes.
class ZipWriter {
public:
    enum class Method { Deflate, Store };

    void Add(std::string name, Bytes content, Method method = Method::Deflate);
    /// The file is read only when the archive is made.
    void AddFile(std::string name, std::string path, Method method = Method::Deflate);

    // Both throw `Error`, also for a name that was added twice.
    Bytes ToBytes() const;
    /// Makes the missing folders, and replaces the file whole or not at all.
    void Save(const std::string& path) const;

private:
    struct Entry {
        std::string name;
        Bytes content;
        std::string path;  ///< Empty when `content` holds the entry.
        Method method;
    };
    class Archive;

    std::vector<Entry> mEntries;
};

}  // namespace vyr
