#pragma once

#include <memory>
#include <string>

#include <sys/types.h>

namespace vyr::pack {

/// Keeps every other process from writing a folder while this one may: an OS lock on a hidden file beside it
/// (".package.lock" for "out/package"), which ends with the process however it ends, even by a kill. Holds of one
/// folder within a process are one hold, however its path is spelt.
class OutputHold {
public:
    /// Throws `Error` at once, without waiting, when another process holds the folder.
    static std::shared_ptr<OutputHold> Take(const std::string& folder);
    OutputHold(const OutputHold&) = delete;
    OutputHold& operator=(const OutputHold&) = delete;
    /// Removes the lock file, and the folders above it that were made for it and are still empty.
    ~OutputHold();

private:
    OutputHold(int file, std::string path, std::string made_above, dev_t device, ino_t inode);

    int mFile;
    std::string mPath;
    /// The outermost folder that was made to hold the lock file; empty for none.
    std::string mMadeAbove;
    dev_t mDevice;
    ino_t mInode;
};

/// A hidden path beside a folder: ".package.staging" beside "out/package" for the suffix ".staging".
std::string BesideFolder(const std::string& folder, const std::string& suffix);
/// The outermost of the folders above `path` that are not there; empty when they all are.
std::string FirstMissingAbove(const std::string& path);
/// Removes the folder above `path`, and those above it up to `outermost`, while each is empty. Nothing for an empty
/// `outermost`.
void RemoveEmptyFoldersAbove(const std::string& path, const std::string& outermost);

}  // namespace vyr::pack
