#include "online/update/install_journal.h"

#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "online/download/download_manager.h"
#include "online/update/res_service.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/json.h"

namespace vyr {
namespace fs = std::filesystem;
namespace {

constexpr const char* kEntriesName = "entries";
/// What the client's state reads back to; the first line.
constexpr const char* kVersionKeys[] = {"local_version", "tmp_version"};

/// A folder that is being let go. It is renamed first, so that a kill never leaves half a journal to roll back.
std::string Discarded(const std::string& folder) {
    return folder + ".discarded";
}

void Discard(const std::string& folder) {
    std::error_code ignored;
    if (fs::exists(folder, ignored)) fs::rename(folder, Discarded(folder), ignored);
    fs::remove_all(Discarded(folder), ignored);
}

/// A second name for `from`, or else a copy of it.
void KeepCopy(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) == 0) return;
    std::error_code failure;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, failure)) {
        throw Error("cannot keep {0}: {1}", from, failure.message());
    }
}

/// The lines that were written whole. A kill in the middle of one leaves it without its end, and before the change
/// that it stands for.
std::vector<Json> ReadLines(const std::string& path) {
    std::vector<Json> lines;
    const std::string text = ReadFile(path).value_or("");
    size_t begin = 0;
    for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
        try {
            lines.push_back(ParseJson(std::string_view(text).substr(begin, end - begin)));
        } catch (const std::exception& failure) {
            YLog::LogWarning("[KeyPath] a line of the install journal cannot be read: {0}", failure.what());
        }
    }
    return lines;
}

}  // namespace

InstallJournal::~InstallJournal() {
    Close();
}

std::string InstallJournal::Folder() {
    return Util::GetWritablePath(kFolder);
}

void InstallJournal::Open() {
    const std::lock_guard lock(mLock);
    mOpen = true;
}

bool InstallJournal::IsOpen() const {
    const std::lock_guard lock(mLock);
    return mOpen;
}

void InstallJournal::Keep(const std::string& path) {
    const std::lock_guard lock(mLock);
    if (!mOpen || mKept.contains(path)) return;
    if (mEntries < 0) Create();
    const std::optional<ResRow> row = mRows.GetLocalRow(path);
    const std::string file = Util::GetWritablePath(path);
    Json copy = nullptr;
    if (FileExists(file)) {
        const std::string name = std::to_string(mCopies++);
        KeepCopy(file, Folder() + "/" + name);
        copy = name;
    }
    Append(WriteJson(
        Json{{"path", path}, {"row", row ? Json::array({row->version, row->md5}) : Json(nullptr)}, {"copy", copy}}));
    mKept.insert(path);
}

void InstallJournal::Create() {
    const std::string folder = Folder();
    Discard(folder);
    MakeFolders(folder);
    const std::string entries = folder + "/" + kEntriesName;
    mEntries = open(entries.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (mEntries < 0) throw Error("cannot write {0}", entries);
    Json state = Json::object();
    for (const char* key : kVersionKeys) state[key] = mRows.GetClientInfo(key);
    try {
        Append(WriteJson(state));
    } catch (const Error&) {
        // The state is the first line, or else the first entry would be read as the state: the next change begins
        // again.
        close(mEntries);
        mEntries = -1;
        throw;
    }
}

void InstallJournal::Append(const std::string& line) {
    if (mTorn) throw Error("the install journal holds a line cut short");
    const std::string whole = line + '\n';
    const off_t end = lseek(mEntries, 0, SEEK_END);
    // One write, so that a line is either all there or cut short, never mixed with another.
    if (write(mEntries, whole.data(), whole.size()) == std::ssize(whole)) return;
    // A line cut short, as on a full disk, would join the next one, and a rollback could read neither. It goes, or
    // else nothing more is kept.
    if (end < 0 || ftruncate(mEntries, end) != 0) mTorn = true;
    throw Error("cannot write the install journal");
}

void InstallJournal::Close() {
    if (mEntries >= 0) close(mEntries);
    mEntries = -1;
    mTorn = false;
    mOpen = false;
    mKept.clear();
    mCopies = 0;
}

void InstallJournal::Commit() {
    const std::lock_guard lock(mLock);
    Close();
    Discard(Folder());
}

bool InstallJournal::RollBack() {
    const std::lock_guard lock(mLock);
    Close();
    const std::string folder = Folder();
    std::error_code ignored;
    fs::remove_all(Discarded(folder), ignored);
    const std::vector<Json> lines = ReadLines(folder + "/" + kEntriesName);
    if (lines.empty()) {
        Discard(folder);
        return false;
    }
    // Latest first, though each path has one entry: what it replaced first.
    for (auto line = lines.rbegin(); line + 1 != lines.rend(); ++line) {
        if (!line->contains("path")) continue;
        const std::string path = (*line)["path"].get<std::string>();
        const std::string file = Util::GetWritablePath(path);
        if (const Json& copy = (*line)["copy"]; copy.is_string()) {
            // Gone once it was put back by a rollback that was itself cut short.
            if (const std::string kept = folder + "/" + copy.get<std::string>(); FileExists(kept)) {
                fs::create_directories(fs::path(file).parent_path(), ignored);
                std::error_code failure;
                fs::rename(kept, file, failure);
                if (failure) YLog::LogError("[KeyPath] cannot put back {0}: {1}", file, failure.message());
            }
        } else {
            fs::remove(file, ignored);
        }
        if (const Json& row = (*line)["row"]; row.is_array()) {
            mRows.UpdateRes(path, row[0].get<int>(), row[1].get<std::string>());
        } else {
            mRows.DeleteRes(path);
        }
    }
    for (const char* key : kVersionKeys) {
        if (const Json& value = lines.front()[key]; value.is_number_integer())
            mRows.SetClientInfo(key, value.get<int>());
    }
    // It names files that are no longer there.
    fs::remove(Util::GetWritablePath(DownloadManager::kCheckpointPath), ignored);
    YLog::Log("[KeyPath] an install that was cut short is undone: {0} files are as they were", lines.size() - 1);
    Discard(folder);
    return true;
}

}  // namespace vyr
