#include "tools/pack/staged_folder.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/error.h"
#include "platform/base/file.h"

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
    std::error_code error;
    fs::remove_all(mStaging, error);
    if (error) throw Error("cannot clear the staging folder {0}: {1}", mStaging, error.message());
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
    std::error_code ignored;
    fs::remove_all(mStaging, ignored);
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

void StagedFolder::Commit() {
    mCommitted = true;
    std::error_code error;
    const bool existed = fs::exists(mFolder, error);
    try {
        // A folder that another run made since this one began may hold that run's output by now.
        mHold->HoldWhole();
    } catch (const std::exception& failure) {
        RemoveWhatWasMade();
        throw Error("{0}\n{1}", failure.what(), DescribeUnchanged(mFolder, existed));
    }
    if (const bool is_new = !fs::exists(mFolder, error); is_new || IsEmptyFolder(mFolder)) {
        // A new folder appears whole.
        fs::rename(mStaging, mFolder, error);
        if (!error) return;
        throw Error("cannot move {0} to {1}: {2}\n{3}, and the new files are in {0}", mStaging, mFolder,
                    error.message(), DescribeUnchanged(mFolder, !is_new));
    }
    bool whole = false;
    try {
        whole = LinkTheRest();
    } catch (const std::exception& failure) {
        RemoveWhatWasMade();
        throw Error("{0}\n{1}", failure.what(), DescribeUnchanged(mFolder, true));
    }
    if (!whole) {
        MoveEachFile();
    } else if (renameat2(AT_FDCWD, mStaging.c_str(), AT_FDCWD, mFolder.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            const std::error_code cause(errno, std::generic_category());
            RemoveWhatWasMade();
            throw Error("cannot move {0} into place: {1}\n{2}", mStaging, cause.message(),
                        DescribeUnchanged(mFolder, true));
        }
        MoveEachFile();  // A file system that cannot exchange two folders gets the files one by one.
    }
    fs::remove_all(mStaging, error);  // The old folder, or what is left of the staging one.
}

/// Gives the staging folder, as hard links, what the folder has besides the staged files and those to remove. Only
/// a file that cannot be linked is copied. False when the folder holds the mount point of another file system, which
/// cannot go with it: only moving the new files in one by one keeps it.
bool StagedFolder::LinkTheRest() const {
    const auto copy_permissions = [](const fs::path& from, const fs::path& to) {
        fs::permissions(to, fs::status(from).permissions());
    };
    copy_permissions(mFolder, mStaging);
    for (auto it = fs::recursive_directory_iterator(mFolder), end = fs::recursive_directory_iterator(); it != end;
         ++it) {
        const std::string path = '/' + it->path().lexically_relative(mFolder).string();
        const fs::path staged = mStaging + path;
        std::error_code taken;  // By a staged file or folder, which wins.
        if (!it->is_symlink() && it->is_directory()) {
            if (DeviceOf(it->path()) != DeviceOf(mFolder)) return false;
            if (fs::create_directory(staged, taken)) copy_permissions(it->path(), staged);
            if (taken || fs::is_symlink(staged) || !fs::is_directory(staged)) it.disable_recursion_pending();
        } else if (!mWritten.contains(path) && !mRemoved.contains(path) && !fs::exists(fs::symlink_status(staged))) {
            std::error_code unlinkable;
            fs::create_hard_link(it->path(), staged, unlinkable);
            if (unlinkable) fs::copy(it->path(), staged, fs::copy_options::copy_symlinks);
        }
    }
    return true;
}

void StagedFolder::MoveEachFile() {
    std::error_code error;
    for (const std::string& path : mWritten) {
        const std::string target = mFolder + path;
        fs::create_directories(fs::path(target).parent_path(), error);
        if (!error) fs::rename(mStaging + path, target, error);
        if (error) {
            throw Error("cannot move {0} into place: {1}\n{2} holds only some of the new files; the others are in {3}",
                        path, error.message(), mFolder, mStaging);
        }
    }
    for (const std::string& path : mRemoved) std::remove((mFolder + path).c_str());
}

std::string DescribeUnchanged(const std::string& folder, bool existed) {
    return Format(existed ? "{0} is left as it was" : "{0} was not made", folder);
}

}  // namespace vyr::pack
