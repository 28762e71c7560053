#include "tools/pack/staged_folder.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "tools/pack/converter.h"

namespace vyr::pack {
namespace fs = std::filesystem;

namespace {

/// Where the folder really is: the staging folder goes beside that, and takes its place, rather than a symlink's.
std::string RealPlace(const std::string& folder) {
    std::error_code error;
    const fs::path place = fs::weakly_canonical(folder, error);
    return error ? folder : place.string();
}

dev_t DeviceOf(const fs::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_dev;
}

/// Whether another file system is mounted at `folder`.
bool IsMountPoint(const std::string& folder) {
    return DeviceOf(folder) != DeviceOf(fs::path(folder).lexically_normal().parent_path());
}

/// Removes a folder and all below it, also folders that are closed to writing: those of a package that was copied
/// with its permissions.
void RemoveFolder(const std::string& folder) {
    std::error_code error;
    if (fs::remove_all(folder, error) != static_cast<std::uintmax_t>(-1) && !error) return;
    for (auto it = fs::recursive_directory_iterator(folder, error), end = fs::recursive_directory_iterator();
         !error && it != end; it.increment(error)) {
        if (!it->is_symlink() && it->is_directory())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(folder, error);
}

bool IsEmptyFolder(const std::string& folder) {
    std::error_code error;
    return fs::is_directory(folder, error) && fs::is_empty(folder, error) && !error;
}

}  // namespace

StagedFolder::StagedFolder(const std::string& folder)
    : mFolder(RealPlace(folder)),
      mHold(OutputHold::Take(folder)),
      // Beside the folder, and hidden. A run that was killed may have left one behind, which the next one replaces.
      mStaging(BesideFolder(mFolder, ".staging")),
      mMadeAbove(FirstMissingAbove(mStaging)) {
    // Also one whose folders a package closed to writing, as a run killed in the middle leaves.
    RemoveFolder(mStaging);
    std::error_code error;
    if (fs::exists(fs::symlink_status(mStaging, error)))
        throw Error("cannot clear the staging folder {0}: it cannot all be removed", mStaging);
    try {
        MakeFolders(mStaging);
    } catch (...) {
        RemoveWhatWasMade();
        throw;
    }
}

StagedFolder::~StagedFolder() {
    if (!mCommitted) RemoveWhatWasMade();
}

void StagedFolder::RemoveWhatWasMade() {
    // The copies that wait beside their places, on another file system.
    for (const auto& [from, to] : mMoves) {
        if (!from.starts_with(mStaging + '/')) std::remove(from.c_str());
    }
    mMoves.clear();
    RemoveFolder(mStaging);
    RemoveEmptyFoldersAbove(mStaging, mMadeAbove);
}

std::string StagedFolder::Where(const std::string& path) const {
    return (mWritten.contains(path) ? mStaging : mFolder) + path;
}

bool StagedFolder::Exists(const std::string& path) const {
    return mWritten.contains(path) || (!mRemoved.contains(path) && FileExists(mFolder + path));
}

std::string StagedFolder::Writing(const std::string& path) {
    if (!StaysInside(path.substr(1))) throw Error("\"{0}\" lies outside the folder", path);
    mRemoved.erase(path);
    mWritten.insert(path);
    const std::string staged = mStaging + path;
    MakeFolders(staged.substr(0, staged.rfind('/') + 1));
    return staged;
}

void StagedFolder::Write(const std::string& path, std::string_view content) {
    ReplaceFile(Writing(path), content);
}

bool StagedFolder::WriteIfChanged(const std::string& path, std::string_view content) {
    if (ReadFile(Where(path)) == content) return false;
    Write(path, content);
    return true;
}

void StagedFolder::Remove(const std::string& path) {
    if (!StaysInside(path.substr(1)) || mWritten.contains(path)) return;
    mRemoved.insert(path);
}

void StagedFolder::Check(const std::function<void(const std::string& whole)>& check) {
    std::error_code error;
    const bool existed = fs::exists(mFolder, error);
    try {
        // A folder that another run made since this one began may hold that run's output by now.
        mHold->HoldWhole();
        if (!mFilled && fs::exists(mFolder, error)) mExchangeable = LinkTheRest();
        if (!mFilled) ApplyPermissions();
        // What cannot be exchanged whole gets its files one by one, and those that cross are copied now.
        if (!mFilled && !mExchangeable) PrepareMoves();
        mFilled = true;
        if (check) check(mStaging);
    } catch (const std::exception& failure) {
        mCommitted = true;
        Abandon(failure, existed);
    }
}

void StagedFolder::Commit() {
    if (!mFilled) Check({});
    mCommitted = true;
    std::error_code error;
    bool exchangeable = mExchangeable;
    if (const bool is_new = !fs::exists(mFolder, error); is_new || (exchangeable && IsEmptyFolder(mFolder))) {
        // A new folder appears whole. An empty mount point cannot be replaced, and gets the files one by one.
        fs::rename(mStaging, mFolder, error);
        if (!error) return;
        if (is_new || (error != std::errc::device_or_resource_busy && error != std::errc::cross_device_link)) {
            Abandon(Error("cannot move {0} to {1}: {2}", mStaging, mFolder, error.message()), !is_new);
        }
        exchangeable = false;
    }
    if (exchangeable && renameat2(AT_FDCWD, mStaging.c_str(), AT_FDCWD, mFolder.c_str(), RENAME_EXCHANGE) != 0) {
        // A file system that cannot exchange two folders, or a folder that is a mount point, gets the files one by
        // one.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EBUSY && errno != EXDEV) {
            Abandon(Error("cannot move {0} into place: {1}", mStaging, SystemReason(errno)), true);
        }
        exchangeable = false;
    }
    if (!exchangeable) {
        if (mExchangeable) {
            try {
                PrepareMoves();
            } catch (const std::exception& failure) {
                Abandon(failure, true);
            }
        }
        MoveEachFile();
    }
    RemoveFolder(mStaging);  // The old folder, or what is left of the staging one.
}

void StagedFolder::Abandon(const std::exception& failure, bool existed) {
    RemoveWhatWasMade();
    throw Error("{0}\n{1}", failure.what(), DescribeUnchanged(mFolder, existed));
}

/// Gives the staging folder what the folder has besides the staged files and those to remove: as hard links, or as
/// copies where a file cannot be linked. Folders get their permissions only once they are filled (see
/// `ApplyPermissions`), so that a folder closed to writing is copied too. False when the folder is a mount point or
/// holds one, which cannot go with it: only moving the new files in one by one keeps it. Throws `Error`.
bool StagedFolder::LinkTheRest() {
    bool exchangeable = !IsMountPoint(mFolder);
    mPermissions.emplace_back(mStaging, static_cast<int>(fs::status(mFolder).permissions()));
    for (auto it = fs::recursive_directory_iterator(mFolder), end = fs::recursive_directory_iterator(); it != end;
         ++it) {
        const std::string path = '/' + it->path().lexically_relative(mFolder).string();
        const fs::path staged = mStaging + path;
        if (!it->is_symlink() && it->is_directory()) {
            if (DeviceOf(it->path()) != DeviceOf(mFolder)) exchangeable = false;
            std::error_code error;
            fs::create_directory(staged, error);
            if (error) throw Error("cannot make {0}: {1}", staged.string(), SystemReason(error.value()));
            if (fs::is_symlink(staged) || !fs::is_directory(staged)) {
                it.disable_recursion_pending();  // Taken by a staged file, which wins.
            } else {
                mPermissions.emplace_back(staged, static_cast<int>(it->status().permissions()));
            }
        } else if (!mWritten.contains(path) && !mRemoved.contains(path) && !fs::exists(fs::symlink_status(staged))) {
            std::error_code unlinkable;
            fs::create_hard_link(it->path(), staged, unlinkable);
            if (!unlinkable) continue;
            std::error_code error;
            fs::copy(it->path(), staged, fs::copy_options::copy_symlinks, error);
            if (error) throw Error("cannot copy {0} to {1}: {2}", path, mStaging, SystemReason(error.value()));
        }
    }
    return exchangeable;
}

/// Gives the folders that `LinkTheRest` made the permissions of those that they stand for, the innermost first.
void StagedFolder::ApplyPermissions() const {
    for (auto folder = mPermissions.rbegin(); folder != mPermissions.rend(); ++folder) {
        std::error_code error;
        fs::permissions(folder->first, static_cast<fs::perms>(folder->second), error);
        if (error) throw Error("cannot set the permissions of {0}: {1}", folder->first, SystemReason(error.value()));
    }
}

/// Copies whatever must cross to another file system beside its place, so that a failure on the way (a full disk)
/// leaves the folder as it was, and notes where each file goes. Throws `Error`, after removing the copies.
void StagedFolder::PrepareMoves() {
    std::vector<std::string> copies;
    std::vector<std::pair<std::string, std::string>> made;  // Files, and the outermost folder made for each.
    mMoves.clear();
    try {
        for (const std::string& path : mWritten) {
            const std::string target = mFolder + path;
            const std::string place = fs::path(target).parent_path().string();
            made.emplace_back(target, FirstMissingAbove(target));
            MakeFolders(place);
            if (DeviceOf(place) == DeviceOf(fs::path(mStaging + path).parent_path())) {
                mMoves.emplace_back(mStaging + path, target);
                continue;
            }
            const std::string copy = BesideFolder(target, ".staging");
            copies.push_back(copy);
            std::error_code error;
            fs::copy_file(mStaging + path, copy, fs::copy_options::overwrite_existing, error);
            if (error) throw Error("cannot copy {0} to {1}: {2}", path, place, SystemReason(error.value()));
            mMoves.emplace_back(copy, target);
        }
    } catch (...) {
        mMoves.clear();
        for (const std::string& copy : copies) std::remove(copy.c_str());
        for (const auto& [target, outermost] : made) RemoveEmptyFoldersAbove(target, outermost);
        throw;
    }
}

/// Renames each file into its place, and removes those to remove.
void StagedFolder::MoveEachFile() {
    for (const auto& [from, to] : mMoves) {
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            throw Error("cannot move {0} into place: {1}\n{2} holds only some of the new files; the others are in {3}",
                        to, SystemReason(errno), mFolder, mStaging);
        }
    }
    for (const std::string& path : mRemoved) std::remove((mFolder + path).c_str());
}

std::string DescribeUnchanged(const std::string& folder, bool existed) {
    return Format(existed ? "{0} is left as it was" : "{0} was not made", folder);
}

}  // namespace vyr::pack
