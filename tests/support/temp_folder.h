#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/error.h"
#include "platform/base/file.h"

namespace vyr {

/// A fresh folder that is removed with all that it holds.
class TempFolder {
public:
    TempFolder() : mPath(std::filesystem::temp_directory_path() / ("vyr-" + std::string(kUniqueLetters, 'X'))) {
        // mkdtemp replaces the closing run of letters with a unique name.
        if (!mkdtemp(mPath.data())) throw Error("Cannot make a temporary folder");
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Absolute, without a closing "/".
    const std::string& Path() const { return mPath; }
    std::string Path(std::string_view relative) const { return mPath + "/" + std::string(relative); }
    /// Writes a file, with the folders above it, and returns its path.
    std::string Write(std::string_view relative, std::string_view content) const {
        ReplaceFile(Path(relative), content);
        return Path(relative);
    }
    std::optional<Bytes> Read(std::string_view relative) const { return ReadFile(Path(relative)); }

private:
    static constexpr size_t kUniqueLetters = 6;

    std::string mPath;
};

}  // namespace vyr
