#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

namespace vyr {

class ResService;

/// Makes the install of a version one transaction on the client's own disk. While an install is open, the first change
/// to each file or row keeps what it replaces (the old copy, or the fact that there was none, and the old row) in a
/// folder of the writable directory, before the change is made. A commit forgets it all; an install that was cut short
/// is put back exactly as it was before it began, at the next start, without asking anyone for anything.
///
/// What was kept survives the process, not the machine: a copy is a second link to the old file, which a replacement
/// by rename leaves in place.
class InstallJournal {
public:
    /// The folder, under the writable directory.
    static constexpr const char* kFolder = "pack/rawpack/install_journal";

    explicit InstallJournal(ResService& rows) : mRows(rows) {}
    ~InstallJournal();
    InstallJournal(const InstallJournal&) = delete;
    InstallJournal& operator=(const InstallJournal&) = delete;

    /// From now until `Commit`, `Keep` records. Opening an install that is open already changes nothing: what it keeps
    /// is still the state before its first change.
    void Open();
    bool IsOpen() const;
    /// Comes before the first change of the open install to the file of `path` or its row. Nothing when no install is
    /// open. Any thread. Throws `Error` when what it would replace cannot be kept; the caller then changes nothing.
    void Keep(const std::string& path);
    /// Call once the version is recorded: the install is complete, and what it replaced is let go.
    void Commit();
    /// Closes an open install and puts back, file by file and row by row, what an unfinished one replaced, with the
    /// installed version. True when there was one. A kill in the middle of it is finished at the next call.
    bool RollBack();

private:
    void Create();
    void Append(const std::string& line);
    void Close();
    static std::string Folder();

    ResService& mRows;
    mutable std::mutex mLock;
    bool mOpen = false;
    int mEntries = -1;  ///< The descriptor of the entries file, once the first change has been kept.
    int mCopies = 0;
    bool mTorn = false;  ///< A line was cut short and could not be taken back.
    std::unordered_set<std::string> mKept;
};

}  // namespace vyr
