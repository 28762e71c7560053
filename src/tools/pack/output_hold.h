#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace vyr::pack {

/// Keeps every other process from writing a folder while this one may: an OS lock on a hidden file beside it
/// (".package.lock" for "out/package"), which ends with the process however it ends, even by a kill. Holds of one
/// folder within a process are one hold, however its path is spelt.
///
/// A hold also keeps other runs from writing a folder that holds this one, or one inside it, as a package that holds
/// the served folder: the outer run's commit would carry the inner folder's old files and drop what the inner run
/// commits meanwhile. It locks the folder itself for writing and each folder above it for sharing, so that two
/// outputs side by side below one folder may be written at once, and nested ones may not. Folders above that cannot
/// be opened are no one's output, and are left out.
class OutputHold {
public:
    /// Throws `Error` at once, without waiting, when another process holds the folder.
    static std::shared_ptr<OutputHold> Take(const std::string& folder);
    OutputHold(const OutputHold&) = delete;
    OutputHold& operator=(const OutputHold&) = delete;
    /// Removes the lock file, and the folders above it that were made for it and are still empty.
    ~OutputHold();

    /// Locks the folder itself, when it is there, and stays so until the hold ends. `Take` does so; a run that made
    /// the folder since does so again before it commits. Throws `Error` when another run writes inside it.
    void HoldWhole();

private:
    struct Place;

    OutputHold(int file, std::string path, std::string made_above, dev_t device, ino_t inode, std::string folder);
    /// Locks the folders above for sharing. False when one of them changed places while it was locked.
    bool HoldAbove();
    /// False when the folder at `path` changed places while it was locked.
    bool Lock(const std::string& path, bool whole);
    void ReleasePlaces();

    int mFile;
    std::string mPath;
    /// The outermost folder that was made to hold the lock file; empty for none.
    std::string mMadeAbove;
    dev_t mDevice;
    ino_t mInode;
    /// Where the folder really is, as the lock file was placed.
    std::string mFolder;
    /// The folders locked for this hold, and whether for writing.
    std::vector<std::pair<std::pair<dev_t, ino_t>, bool>> mPlaces;
};

/// A hidden path beside a folder: ".package.staging" beside "out/package" for the suffix ".staging".
std::string BesideFolder(const std::string& folder, const std::string& suffix);
/// The outermost of the folders above `path` that are not there; empty when they all are.
std::string FirstMissingAbove(const std::string& path);
/// Removes the folder above `path`, and those above it up to `outermost`, while each is empty. Nothing for an empty
/// `outermost`.
void RemoveEmptyFoldersAbove(const std::string& path, const std::string& outermost);

}  // namespace vyr::pack
