#pragma once

#include <iosfwd>
#include <optional>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"

namespace vyr {

/// Reads and writes the game's files. It holds no state and serves any thread.
///
/// Writes make missing folders and replace a file whole or not at all. They never throw: a failure is logged.
class FileHelperEx {
public:
    static FileHelperEx& Instance();

    // Reads take a relative path. A file that is nowhere gives no bytes, but throws `Error` when asked for as text.
    // A byte-order mark stays in the text.

    /// The downloaded copy if there is one, else the packaged copy.
    static std::optional<Bytes> ReadAllBytes(std::string_view path);
    static std::string ReadAllText(std::string_view path);
    /// The packaged copy, whose file name is in lower case. Throws `Error` for a path without an extension.
    static std::optional<Bytes> ReadAllBytesInStreamingAsset(std::string_view path);
    static std::string ReadAllTextInStreamingAsset(std::string_view path);

    // These take a path relative to the writable folder.
    static void WriteAllBytes(std::string_view path, std::string_view content);
    static void WriteAllText(std::string_view path, std::string_view content);
    /// Copies the packaged copy into the writable folder.
    static bool ExportFile(std::string_view path);

    // These take full paths.
    static void WriteAllBytesAbs(const std::string& path, std::string_view content);
    /// Fails, touching nothing, when there is no buffer.
    static bool WriteFile(std::optional<std::string_view> buffer, const std::string& dst);
    /// Copies the rest of `stream` through `buffer`, or through one of its own.
    static bool WriteFile(std::istream& stream, const std::string& dst, std::span<char> buffer = {});
    static bool CreateParentDirectory(const std::string& file);
    static bool CopyFile(const std::string& src_path, const std::string& dest_path, bool over_ride);
    /// Takes the sources off the queue as it goes, and gives up at the first that is missing.
    static bool FileConcat(const std::string& dest_file, std::queue<std::string>& src_file_list, bool over_ride);

    /// `fileFilter` is a regular expression that a file's name must contain; an empty one passes all.
    static bool ZipDirtory(const std::string& zipFileName, const std::string& sourceDirectory, bool recurse,
                           const std::string& fileFilter);
    /// Extracts nothing from an archive with an entry that would land outside `target_path`.
    static bool UnzipToDirectory(const std::string& target_path, const std::string& zip_file_path);
    /// Does nothing and fails.
    static bool ZipFileList(const std::string& /*zipFileName*/, const std::vector<std::string>& /*fileList*/) {
        return false;
    }
};

}  // namespace vyr
