#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/pack/output_hold.h"

namespace vyr::pack {

/// Changes a folder in one step at the end. Until `Commit`, files are written to a staging folder beside it, and the
/// folder itself is as it was, whether it is new or holds an earlier package. A staging folder that is never
/// committed is removed, with the folders above it that were made for it, so a run that fails leaves nothing behind.
/// The folder is held from the start to the end (see `OutputHold`), so another process never shares the staging folder.
///
/// Paths are relative to the folder and begin with "/", as "/version/version.txt" does.
class StagedFolder {
public:
    /// Throws `Error`.
    explicit StagedFolder(const std::string& folder);
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;
    ~StagedFolder();

    /// The file on disk that holds what the folder will have at `path`: the staged one, or else the folder's own.
    std::string Where(const std::string& path) const;
    bool Exists(const std::string& path) const;

    /// The staging file to write to for `path`, with the folders above it.
    std::string Writing(const std::string& path);
    void Write(const std::string& path, std::string_view content);
    /// False when the folder has that content at `path` already.
    bool WriteIfChanged(const std::string& path, std::string_view content);
    void Remove(const std::string& path);

    /// Gives `check` a folder that holds all that the folder will hold once committed; whatever it throws ends the
    /// staging, and the folder is left as it was. Throws `Error`, whose message ends by saying so.
    void Check(const std::function<void(const std::string& whole)>& check);
    /// Moves the staged files into the folder and removes those to remove, in one step: a reader, even after a kill,
    /// finds the whole old folder or the whole new one. Throws `Error`, whose message ends by saying what the folder
    /// holds then.
    void Commit();

private:
    void RemoveWhatWasMade();
    /// Throws `Error` for an interrupted commit, after removing what was made for it.
    [[noreturn]] void Abandon(const std::exception& failure, bool existed);
    bool LinkTheRest();
    void ApplyPermissions() const;
    void PrepareMoves();
    void MoveEachFile();

    std::string mFolder;
    std::shared_ptr<OutputHold> mHold;
    std::string mStaging;
    /// The outermost folder that was made to hold the staging folder; empty for none.
    std::string mMadeAbove;
    std::set<std::string> mWritten;
    std::set<std::string> mRemoved;
    /// The folders that `LinkTheRest` made in the staging folder, with the permissions that they take once filled.
    std::vector<std::pair<std::string, int>> mPermissions;
    bool mCommitted = false;
    /// Whether the staging folder holds all that the folder will hold, after `Check`.
    bool mFilled = false;
    /// Whether the folder can be replaced by the staging folder in one step.
    bool mExchangeable = true;
    /// Each staged file, or its copy on the folder's file system, and its place in the folder.
    std::vector<std::pair<std::string, std::string>> mMoves;
};

/// The line that ends a failure's message: "<folder> is left as it was", or "<folder> was not made" for one that was
/// not there before.
std::string DescribeUnchanged(const std::string& folder, bool existed);

}  // namespace vyr::pack
