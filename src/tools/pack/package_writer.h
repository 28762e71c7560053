#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/event.h"
#include "tools/pack/release.h"

namespace vyr::pack {

// Both return the number of the release's files that they wrote anew, and throw `Error`. They change their folder
// only once all is written, so a failure leaves it as it was, new or not; the last line of its message says so.

/// Throws `Error` for a folder that no run may write: a file, or a folder that lies inside a content folder or holds
/// one, since the run would pack its own output or overwrite its sources.
void CheckOutput(const std::string& folder, const PackContext& context);

class StagedFolder;

/// An output that is written beside its folder, to be read back and committed.
struct ReadBack {
    enum class Kind { kPackage, kUpdate };

    Kind kind;
    /// What the output's folder will hold once committed, as files on disk.
    std::string folder;
    /// The output's own folder, by which a failure names a file.
    std::string output;
    const Release& release;
    /// For an update: the version of what its clients have before it, 0 for nothing.
    int version_before = 0;
};

/// Reads back an output before it is committed, as its reader will read it, and throws `Error`, which names the first
/// file that it would not find whole. Set by the library that holds those readers; unset, no output is committed.
Hook<void(const ReadBack& output)>& ReadingBack();

/// An output that is written but not yet in its folder's place. Dropped uncommitted, it leaves its folder as it was.
class StagedOutput {
public:
    StagedOutput(const std::string& folder, ReadBack::Kind kind, const Release& release);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    /// The number of the release's files that were written anew.
    int Written() const { return mWritten; }
    const std::string& Folder() const { return mFolder; }
    /// Whether the folder was there before the run.
    bool Existed() const { return mExisted; }
    /// Whether `Commit` was called, whatever came of it.
    bool Committed() const { return mCommitted; }
    /// Reads the output back (see `ReadingBack`). Throws `Error`, whose last line says what became of the folder.
    void Check();
    /// Checks, unless that was done, and moves the output into place. Throws as `Check` does.
    void Commit();
    /// Runs `stage`, which writes into the staging folder and returns the count of files written, and the version
    /// that clients had before. Throws as `Check` does.
    void Stage(const std::function<std::pair<int, int>(StagedFolder&)>& stage);

private:
    std::string mFolder;
    ReadBack::Kind mKind;
    const Release& mRelease;
    std::unique_ptr<StagedFolder> mStaged;
    int mWritten = 0;
    int mVersionBefore = 0;
    bool mExisted = false;
    bool mChecked = false;
    bool mCommitted = false;
};

/// Commits the outputs as one: each is read back before any is committed, so that one that fails leaves all as they
/// were. An output that lies inside another is committed before the other is read back, which then carries it.
/// Throws `Error`, whose message ends with a line for each folder that is left as it was or was not made.
void CommitTogether(const std::vector<StagedOutput*>& outputs);

/// Makes `folder` the package that a client is installed with. Files that an earlier run put there and that the
/// release no longer has are removed; anything else is left alone.
int WritePackage(const Release& release, const std::string& folder);
/// The same, waiting to be committed.
std::unique_ptr<StagedOutput> StagePackage(const Release& release, const std::string& folder);

struct UpdateOptions {
    /// What the update server serves. Use the same folder for every update: it gathers what older clients need.
    std::string folder;
    /// The oldest package in use. It is read for the first update only; without one, every file counts as changed.
    std::string base_package;
    /// Whether to write the changed files as a zip pack too, and each resource level as another.
    bool zip = false;
};

/// Adds to the folder the files that changed since the last update, those that packages leave out, and the lists.
/// A file keeps the version in which it last changed.
int WriteUpdate(const Release& release, const UpdateOptions& options);
/// The same, waiting to be committed.
std::unique_ptr<StagedOutput> StageUpdate(const Release& release, const UpdateOptions& options);

}  // namespace vyr::pack
