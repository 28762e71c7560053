#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/text.h"

namespace vyr {

// Paths are plain strings. Everything here may be called from any thread.

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
/// Nothing when `path` is not a regular file that can be read to its end.
std::optional<Bytes> ReadFile(const std::string& path);
/// Makes the folder and its missing parents. Throws `Error` when it cannot.
void MakeFolders(const std::string& path);
/// Writes a whole file through a `FileReplacement`. Throws `Error`.
void ReplaceFile(const std::string& path, std::string_view content);

/// Whether `relative`, appended to a folder and a "/", still names something inside that folder: it is not empty and
/// holds no zero byte and no ".." component (with either kind of slash). A leading "/" is only a separator.
bool StaysInside(std::string_view relative);

/// Replaces a file so that readers, even after a kill, find all of the old content or all of the new.
/// The bytes go to a temporary file beside it, which is removed unless `Commit` succeeds. Every step throws `Error`.
class FileReplacement {
public:
    /// Makes the missing parent folders.
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    std::string mPath;
    std::string mTemporaryPath;
    int mDescriptor = -1;
};

}  // namespace vyr
