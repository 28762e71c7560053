#include "tools/pack/staged_folder.h"

#include <filesystem>

#include "platform/base/error.h"
#include "platform/base/file.h"

namespace vyr::pack {
namespace fs = std::filesystem;

namespace {

/// Beside the folder, and hidden. A run that was killed may have left one behind, which the next one replaces.
std::string StagingFor(const std::string& folder) {
    const fs::path path = fs::path(folder).lexically_normal();
    const fs::path name = path.has_filename() ? path.filename() : path.parent_path().filename();
    const fs::path parent = path.has_filename() ? path.parent_path() : path.parent_path().parent_path();
    return (parent / ("." + name.string() + ".staging")).string();
}

/// The outermost of the folders above `path` that are not there; empty when they all are.
fs::path FirstMissingAbove(const fs::path& path) {
    fs::path missing;
    std::error_code error;
    for (fs::path above = path.parent_path(); !above.empty() && !fs::exists(above, error);
         above = above.parent_path()) {
        missing = above;
        if (above == above.parent_path()) break;
    }
    return missing;
}

bool IsEmptyFolder(const std::string& folder) {
    std::error_code error;
    return fs::is_directory(folder, error) && fs::is_empty(folder, error) && !error;
}

}  // namespace

StagedFolder::StagedFolder(const std::string& folder)
    : mFolder(folder), mStaging(StagingFor(folder)), mMadeAbove(FirstMissingAbove(mStaging).string()) {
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
    if (mMadeAbove.empty()) return;
    // Only those that are still empty: anything else that came in since is left alone.
    for (fs::path above = fs::path(mStaging).parent_path(); fs::remove(above, ignored) && above != mMadeAbove;) {
        above = above.parent_path();
    }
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
    if (const bool is_new = !fs::exists(mFolder, error); is_new || IsEmptyFolder(mFolder)) {
        // A new folder appears whole.
        fs::rename(mStaging, mFolder, error);
        if (!error) return;
        throw Error("cannot move {0} to {1}: {2}\n{3}, and the new files are in {0}", mStaging, mFolder,
                    error.message(), DescribeUnchanged(mFolder, !is_new));
    }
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
    fs::remove_all(mStaging, error);
}

std::string DescribeUnchanged(const std::string& folder, bool existed) {
    return Format(existed ? "{0} is left as it was" : "{0} was not made", folder);
}

}  // namespace vyr::pack
