#include "tools/pack/output_hold.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/immortal.h"
#include "tools/pack/converter.h"

namespace vyr::pack {
namespace fs = std::filesystem;

namespace {

/// A lock file is found again by another spelling of its path, or made anew after a holder removed it, a few times
/// at most.
constexpr int kTries = 100;

using FileId = std::pair<dev_t, ino_t>;

/// The holds of this process, by their lock files.
std::map<FileId, std::weak_ptr<OutputHold>>& Holds() {
    return Immortal<std::map<FileId, std::weak_ptr<OutputHold>>>();
}

/// A folder that this process locks: shared while only outputs below it are held, exclusive once it is an output
/// itself. It stays exclusive until its last hold ends.
struct FolderLock {
    int file = -1;
    int writers = 0;
    int sharers = 0;
};

std::map<FileId, FolderLock>& FolderLocks() {
    return Immortal<std::map<FileId, FolderLock>>();
}

std::optional<FileId> IdOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileId(status.st_dev, status.st_ino);
}

}  // namespace

std::shared_ptr<OutputHold> OutputHold::Take(const std::string& folder) {
    // Beside where the folder really is, so that a symlink to it is no way round the hold.
    std::error_code error;
    const fs::path place = fs::weakly_canonical(folder, error);
    const std::string path = BesideFolder(error ? folder : place.string(), ".lock");
    const std::string made_above = FirstMissingAbove(path);
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (const fs::path parent = fs::path(path).parent_path(); !parent.empty()) MakeFolders(parent.string());
        const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (file < 0 && errno == ENOENT) continue;  // Its folder was removed by a run that ended just now.
        if (file < 0) throw Error("{0}: cannot make the lock file {1}: {2}", folder, path, SystemReason(errno));
        struct stat status {};
        fstat(file, &status);
        const FileId id(status.st_dev, status.st_ino);
        if (const auto known = Holds().find(id); known != Holds().end()) {
            close(file);
            return known->second.lock();
        }
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            const std::string why = SystemReason(errno);
            close(file);
            if (busy)
                throw Error("{0}: another run of vyrpack is writing it; try again when that run has ended", folder);
            throw Error("{0}: cannot lock {1}: {2}", folder, path, why);
        }
        // A holder that ended removes the file after this one opened it: the lock is then on a file that is gone.
        if (IdOf(path) != id) {
            close(file);
            continue;
        }
        std::shared_ptr<OutputHold> hold(
            new OutputHold(file, path, made_above, id.first, id.second, error ? folder : place.string()));
        Holds()[id] = hold;
        if (!hold->HoldAbove() || !hold->Lock(hold->mFolder, true) || IdOf(path) != id) continue;
        return hold;
    }
    throw Error("{0}: cannot lock {1}: it keeps being replaced", folder, path);
}

OutputHold::OutputHold(int file, std::string path, std::string made_above, dev_t device, ino_t inode,
                       std::string folder)
    : mFile(file),
      mPath(std::move(path)),
      mMadeAbove(std::move(made_above)),
      mDevice(device),
      mInode(inode),
      mFolder(std::move(folder)) {}

bool OutputHold::HoldAbove() {
    const fs::path folder = fs::path(mFolder).lexically_normal();
    for (fs::path above = folder.parent_path(); !above.empty(); above = above.parent_path()) {
        if (!Lock(above.string(), false)) return false;
        if (above == above.parent_path()) break;
    }
    return true;
}

bool OutputHold::Lock(const std::string& path, bool whole) {
    const int file = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) return true;  // Not there yet, or closed to this user, and so no output of this one's.
    struct stat status {};
    fstat(file, &status);
    const FileId id(status.st_dev, status.st_ino);
    FolderLock& lock = FolderLocks()[id];
    if (lock.file < 0) {
        lock.file = file;
    } else {
        close(file);
    }
    const bool first = lock.writers + lock.sharers == 0;
    if (first || (whole && lock.writers == 0)) {
        if (flock(lock.file, (whole ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            // A lock that could not be made exclusive may have been dropped on the way: it is taken again if it can.
            if (!first) flock(lock.file, LOCK_SH | LOCK_NB);
            if (first) {
                close(lock.file);
                FolderLocks().erase(id);
            }
            // A file system that locks no folders leaves only the lock file beside the output to keep runs apart.
            if (!busy) return true;
            ReleasePlaces();
            if (whole) {
                throw Error(
                    "{0}: another run of vyrpack is writing a folder inside it; try again when that run has "
                    "ended",
                    mFolder);
            }
            throw Error("{0}: another run of vyrpack is writing {1}, which holds it; try again when that run has ended",
                        mFolder, path);
        }
    }
    ++(whole ? lock.writers : lock.sharers);
    mPlaces.emplace_back(id, whole);
    // Locked after it changed places with another folder, as a commit of an outer folder does: a lock on the one
    // that has gone keeps no one out.
    if (IdOf(path) == id) return true;
    ReleasePlaces();
    return false;
}

void OutputHold::HoldWhole() {
    for (const auto& [id, whole] : mPlaces) {
        if (whole && IdOf(mFolder) == id) return;
    }
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (Lock(mFolder, true) && HoldAbove()) return;
    }
    throw Error("{0}: cannot lock it: it keeps being replaced", mFolder);
}

void OutputHold::ReleasePlaces() {
    for (const auto& [id, whole] : mPlaces) {
        const auto found = FolderLocks().find(id);
        if (found == FolderLocks().end()) continue;
        FolderLock& lock = found->second;
        --(whole ? lock.writers : lock.sharers);
        if (lock.writers + lock.sharers > 0) continue;
        close(lock.file);  // Which ends its lock.
        FolderLocks().erase(found);
    }
    mPlaces.clear();
}

OutputHold::~OutputHold() {
    ReleasePlaces();
    Holds().erase({mDevice, mInode});
    // Removed while it is still locked, so that a run that opened it meanwhile sees that it is gone.
    unlink(mPath.c_str());
    close(mFile);
    RemoveEmptyFoldersAbove(mPath, mMadeAbove);
}

std::string BesideFolder(const std::string& folder, const std::string& suffix) {
    const fs::path path = fs::path(folder).lexically_normal();
    const fs::path name = path.has_filename() ? path.filename() : path.parent_path().filename();
    const fs::path parent = path.has_filename() ? path.parent_path() : path.parent_path().parent_path();
    return (parent / ("." + name.string() + suffix)).string();
}

std::string FirstMissingAbove(const std::string& path) {
    fs::path missing;
    std::error_code error;
    for (fs::path above = fs::path(path).parent_path(); !above.empty() && !fs::exists(above, error);
         above = above.parent_path()) {
        missing = above;
        if (above == above.parent_path()) break;
    }
    return missing.string();
}

void RemoveEmptyFoldersAbove(const std::string& path, const std::string& outermost) {
    if (outermost.empty()) return;
    std::error_code ignored;
    // Only those that are still empty: anything else that came in since is left alone.
    for (fs::path above = fs::path(path).parent_path(); fs::remove(above, ignored) && above != outermost;) {
        above = above.parent_path();
    }
}

}  // namespace vyr::pack
