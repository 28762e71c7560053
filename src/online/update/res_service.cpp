/*
 * Decides which copy of a resource counts, the packaged, the downloaded or a newer one on the
 * server, by comparing versions from the update database's rows, the packaged list and the remote
 * list. A published list never changes, so a lookup takes a snapshot under `mListLock` and reads
 * it without the lock. Construction opens the database and rolls back an unfinished install before
 * it loads the packaged list; the remote list stays empty until a reload. Download requests go on
 * to the queue, and a round number lets `WriteInRound` refuse writes that come after
 * `StopDownloadOrWriteFile`.
 */
#include "online/update/res_service.h"

#include <filesystem>

#include "client/core/config/client_info.h"
#include "foundation/common/util.h"
#include "foundation/database/sql_tools.h"
#include "foundation/files/file_helper_ex.h"
#include "foundation/log/ylog.h"
#include "online/download/download_queue.h"
#include "online/update/install_journal.h"
#include "online/update/version_list.h"
#include "platform/base/json.h"
#include "platform/base/number.h"
#include "platform/engine/frame/task.h"

namespace vyr {
namespace {

constexpr std::string_view kDatabasePath = "pack/rawpack/update_res.wzdb";
constexpr std::string_view kPackagedListPath = "pack/rawpack/local_res.json";
constexpr std::string_view kPackagedVersionPath = "version/version.txt";

/// The one column of the first row that `sql` finds for `key`.
template <class T>
std::optional<T> QueryValue(std::string_view sql, std::string_view key) {
    // The key is bound to the `?`, never pasted into the statement, so a path with quotes in it
    // needs no escaping.
    const std::optional<DataTable> table = SQLTools::Instance().ExecuteQuery(sql, {key});
    if (!table || table->Rows().empty()) return std::nullopt;
    // A null here gives nothing, just as a missing row does. Callers that add `value_or(0)`
    // therefore cannot tell "no row" from a stored 0.
    const T* value = (*table)[0].Find<T>(table->Columns().front());
    return value ? std::optional(*value) : std::nullopt;
}

// A constructor has no address to pass, so this function stands in for it as the default `make` of
// `LoadList`.
template <class List>
List MakeList(const Json& json) {
    return List(json);
}

/// Nothing, with a warning, when the file is missing or `make` does not take its JSON.
template <class List>
std::optional<List> LoadList(std::string_view path, std::string (*read)(std::string_view),
                             List (*make)(const Json&) = MakeList<List>) {
    try {
        return make(ParseJson(read(path)));
    } catch (const std::exception& failure) {
        YLog::LogWarning("[KeyPath] cannot load {0}: {1}", path, failure.what());
        return std::nullopt;
    }
}

// Both parameters are taken by value because the coroutine outlives its caller: its frame keeps
// the service alive and holds its own list, so a reload of `remainFileList` between frames does
// not disturb the loop. Without a list nothing is concluded; an empty list counts as complete at
// once.
Task CheckRemainFileCompleteCor(std::shared_ptr<ResService> service, std::optional<std::vector<std::string>> files) {
    bool complete = files.has_value();
    for (size_t i = 0; files && i < files->size(); ++i) {
        if (service->CheckIsNeedUpdate((*files)[i])) {
            YLog::Log("[KeyPath]CheckRemainFileCompleteCor file not download:  {0}", (*files)[i]);
            complete = false;
        }
        // One file is checked per frame, so a long list does not stall a single one. A missing
        // file does not end the loop, so each missing file gets logged.
        co_await NextFrame();
    }
    if (complete) {
        YLog::Log("[KeyPath]Close remain file download");
        ClientInfo::bPlayResDownload = false;
        ClientInfo::bSceneResDownload = false;
        service->SetLocalLevel(ClientInfo::kAllResourcesLevel);
    }
    YLog::Log("[KeyPath]Check remian file download complete");
}

}  // namespace

// The remote list starts out empty rather than null, since `Reset` does not publish one and
// lookups dereference it unchecked. The queue is handed this object before `mRoundLock`, `mRound`
// and `mJournal` are initialised, so its constructor must not use them.
ResService::ResService()
    : remote_res_list(std::make_shared<VersionList>()),
      mQueue(std::make_unique<DownloadQueue>(*this)),
      mJournal(std::make_unique<InstallJournal>(*this)) {
    Reset();
}

// The queue is shut down first, because its work can still reach the database and this object's
// members.
ResService::~ResService() {
    mQueue->OnDestroy();
    Stop();
}

void ResService::Reset() {
    SQLTools::Instance().OpenOrCreateDB(kDatabasePath);
    // Needs the open database, since rolling back restores rows as well as files. Statuses cached
    // before that may name the wrong copy, so they are dropped.
    if (mJournal->RollBack()) ClearResourceStatusCache();
    Publish(local_res_list, LoadList<VersionList>(kPackagedListPath, FileHelperEx::ReadAllTextInStreamingAsset));
}

void ResService::Stop() {
    SQLTools::Instance().CloseDB();
}

int ResService::GetClientInfo(const std::string& key) const {
    return QueryValue<int32_t>("SELECT info_value FROM client_info WHERE info_type = ?", key).value_or(0);
}

void ResService::SetClientInfo(const std::string& key, int value) {
    YLog::Log("[KeyPath] set {0} with {1}", key, value);
    SQLTools::Instance().ExecuteQuery("INSERT OR REPLACE INTO client_info (info_type, info_value) VALUES (?, ?)",
                                      {key, int64_t{value}});
}

int ResService::GetGlobalVersion() const {
    // A stored 0 counts as not stored: with 12 in the database the answer is 12, with 0 or no row
    // the packaged text file is parsed.
    if (const int stored = GetClientInfo("local_version")) return stored;
    const std::optional<int> packaged = ParseInt(FileHelperEx::ReadAllTextInStreamingAsset(kPackagedVersionPath));
    if (!packaged) throw Error("{0} holds no version", kPackagedVersionPath);
    return *packaged;
}

int ResService::GetLocalResVersion(const std::string& path) const {
    const int downloaded = GetLocalDBResVersion(path);
    // With a downloaded 3 and a packaged 5 this gives 3. A row at version 0, as
    // `BeginReplacingRes` leaves it, falls through to the packaged 5.
    return downloaded != 0 ? downloaded : GetLocalJsonResVersion(path);
}

int ResService::GetLocalDBResVersion(const std::string& path) const {
    return QueryValue<int32_t>("SELECT version FROM update_file_info WHERE path = ?", path).value_or(0);
}

int ResService::GetLocalJsonResVersion(const std::string& path) const {
    // The snapshot lives until the end of the full expression, which keeps the entry's reference
    // valid while its version is read. The remote getters below rely on the same.
    return (*Snapshot(local_res_list))[path].version;
}

std::optional<std::string> ResService::GetLocalResMd5(const std::string& path) const {
    return QueryValue<std::string>("SELECT md5 FROM update_file_info WHERE path = ?", path);
}

int ResService::GetRemoteResVersion(const std::string& path) const {
    return (*GetRemoteList())[path].version;
}

std::string ResService::GetRemoteResMd5(const std::string& path) const {
    return (*GetRemoteList())[path].md5;
}

int64_t ResService::GetRemoteResSize(const std::string& path) const {
    return (*GetRemoteList())[path].size;
}

// Unlike `GetLocalDBResVersion`, this tells a missing row from one at version 0: the first gives
// nothing, the second a `ResRow` with version 0.
std::optional<ResRow> ResService::GetLocalRow(const std::string& path) const {
    const std::optional<DataTable> table =
        SQLTools::Instance().ExecuteQuery("SELECT version, md5 FROM update_file_info WHERE path = ?", {path});
    if (!table || table->Rows().empty()) return std::nullopt;
    const DataRow& row = (*table)[0];
    const int32_t* version = row.Find<int32_t>("version");
    const std::string* md5 = row.Find<std::string>("md5");
    return ResRow{version ? *version : 0, md5 ? *md5 : ""};
}

void ResService::DeleteRes(const std::string& path) {
    SQLTools::Instance().ExecuteQuery("DELETE FROM update_file_info WHERE path = ?", {path});
}

void ResService::UpdateRes(const std::string& path, int version, const std::string& md5) {
    SQLTools::Instance().ExecuteQuery("INSERT OR REPLACE INTO update_file_info (path, version, md5) VALUES (?, ?, ?)",
                                      {path, int64_t{version}, md5});
}

bool ResService::CheckIsNeedUpdate(const std::string& file) const {
    const std::string path = Util::NormalizePath(file);
    const int remote = GetRemoteResVersion(path);
    // The first test drops unlisted files and those the package covers; the second also drops
    // downgrades. With a downloaded 9, a listed 7 and a packaged 1, the versions differ, but 9 < 7
    // fails, so no update is needed.
    return CheckIsNeedUpdate(file, remote) && GetLocalResVersion(path) < remote;
}

bool ResService::IsPackagedCopy(const std::string& path, int remoteVersion) const {
    // The server's lists are matched by exact string, so `path` must be normalised already.
    if (IsServerList(path)) return false;
    const int packaged = GetLocalJsonResVersion(path);
    // A packaged 7 covers an offered 5 or 7 but not 8. A packaged 0 means that the package lacks
    // the file, so it covers nothing.
    return packaged != 0 && remoteVersion <= packaged;
}

bool ResService::CheckIsNeedUpdate(const std::string& file, int remoteVersion) const {
    if (remoteVersion == 0) {
        YLog::Log("[KeyPath]CheckIsNeedUpdate remote version not exist   {0} ", file);
        return false;
    }
    const std::string path = Util::NormalizePath(file);
    // With an offered 4, a packaged 3 and a downloaded 5, the package does not cover the file and
    // 5 != 4, so the earlier version is fetched. With a packaged 6 the answer is false, whatever
    // was downloaded.
    return !IsPackagedCopy(path, remoteVersion) && GetLocalResVersion(path) != remoteVersion;
}

int ResService::UsePackagedCopies() {
    // The paths are read into a table of their own first, so deleting rows in the loop does not
    // disturb the iteration.
    const std::optional<DataTable> rows = SQLTools::Instance().ExecuteQuery("SELECT path FROM update_file_info");
    if (!rows) return 0;
    const SharedList remote = GetRemoteList();
    int count = 0;
    for (const DataRow& row : rows->Rows()) {
        const std::string* path = row.Find<std::string>("path");
        if (!path || !IsPackagedCopy(*path, (*remote)[*path].version)) continue;
        // Must come before the removal and the row's deletion: it throws when the old state cannot
        // be kept, and this file is then still untouched.
        mJournal->Keep(*path);
        std::error_code ignored;
        // A failed removal is tolerated, because it is the row that makes a downloaded copy count:
        // once that is deleted, lookups find the packaged version.
        std::filesystem::remove(Util::GetWritablePath(*path), ignored);
        DeleteRes(*path);
        ++count;
    }
    if (count > 0) YLog::Log("[KeyPath] {0} files are the package's copies again", count);
    return count;
}

DiffFileList ResService::DownloadsOffTheRemoteList() const {
    DiffFileList files;
    const std::optional<DataTable> rows =
        SQLTools::Instance().ExecuteQuery("SELECT path, version FROM update_file_info");
    if (!rows) return files;
    const SharedList remote = GetRemoteList();
    for (const DataRow& row : rows->Rows()) {
        const std::string* path = row.Find<std::string>("path");
        const int32_t* version = row.Find<int32_t>("version");
        if (!path) continue;
        // Refers into the snapshot held by `remote`, so a reload during the loop cannot invalidate
        // it.
        const DataInfo& listed = (*remote)[*path];
        // A row at 6 with a listed 4 is added if the package holds 2, but not if it holds 5, which
        // covers 4. A row without a readable version counts as 0 and so differs from any listed
        // one.
        if (listed.version != 0 && listed.version != (version ? *version : 0) &&
            !IsPackagedCopy(*path, listed.version)) {
            files.Add(*path, std::make_shared<DataInfo>(listed));
        }
    }
    return files;
}

int64_t ResService::BatchEnsureFileList(const std::vector<std::string>& filelist,
                                        std::vector<std::string>& output_filelist) const {
    int64_t size = 0;
    for (const std::string& file : filelist) {
        std::string path = Util::NormalizePath(file);
        if (!CheckIsNeedUpdate(path)) continue;
        YLog::Log("[KeyPath] Scene need to download: {0}", path);
        // The size is looked up before `path` is moved into the output. A file named twice in
        // `filelist` is counted and appended twice.
        size += GetRemoteResSize(path);
        output_filelist.push_back(std::move(path));
    }
    return size;
}

LocalResourceStatus ResService::GetLocalResourceStatus(const std::string& path) {
    using enum LocalResourceStatus;
    // One lookup both finds and inserts. A new entry starts as not found and is corrected below,
    // so a failed search is cached too.
    const auto [cached, is_new] = ResourceStatusCacheDict.try_emplace(path, RESOURCE_NOT_FOUND);
    if (is_new) {
        const std::string normalised = Util::NormalizePath(path);
        const int downloaded = GetLocalDBResVersion(normalised);
        const int packaged = GetLocalJsonResVersion(normalised);
        if (downloaded != 0 || packaged != 0) {
            // A tie goes to the downloaded copy: 5 against 5 reads the writable folder, 5 against
            // 6 the package. A row at 0 during a replacement loses to any packaged version.
            cached->second = downloaded < packaged ? READ_STREAMINGASSETS : READ_PERSISTENTDATA;
        }
    }
    return cached->second;
}

std::optional<Bytes> ResService::ReadFileWithVersion(const std::string& path) {
    // This switch bypasses the versions and the status cache altogether.
    if (BResReadOutSide) return FileHelperEx::ReadAllBytes(path);
    switch (GetLocalResourceStatus(path)) {
        case LocalResourceStatus::READ_PERSISTENTDATA: return FileHelperEx::ReadAllBytes(path);
        case LocalResourceStatus::READ_STREAMINGASSETS: return FileHelperEx::ReadAllBytesInStreamingAsset(path);
        case LocalResourceStatus::RESOURCE_NOT_FOUND: break;
    }
    YLog::Log("[KeyPath]ResService->ReadFileWithVersion: Local resource {0} not found", path);
    return std::nullopt;
}

std::string ResService::RemoteListPath() {
    return Format("/version/remote/{0}_remote_file.json", ClientInfo::GetOsType());
}

std::string ResService::RemainListPath() {
    return Format("/version/remote/{0}_remain_file.json", ClientInfo::GetOsType());
}

// Uses the strict `FromServer`, so one entry without a version rejects the whole list. An empty
// list is then published in place of the previous one, and no file counts as needing an update.
bool ResService::ReloadRemoteVersionJson() {
    std::optional<VersionList> list =
        LoadList<VersionList>(RemoteListPath(), FileHelperEx::ReadAllText, VersionList::FromServer);
    const bool readable = list.has_value();
    Publish(remote_res_list, std::move(list));
    YLog::Log("reload remote version json finish: {0}", GetRemoteList()->Entries().size());
    return readable;
}

void ResService::ReloadRemoteVersionJson(const Json& json_data) {
    if (json_data.empty()) {
        ReloadRemoteVersionJson();
        return;
    }
    // The list is built before anything is published or written, so JSON that is not an object
    // throws and leaves both the current list and the stored file as they were.
    Publish(remote_res_list, VersionList(json_data));
    FileHelperEx::WriteAllText(RemoteListPath(), WriteJson(json_data));
}

void ResService::ReloadRemainFileJson() {
    remainFileList = LoadList<std::vector<std::string>>(RemainListPath(), FileHelperEx::ReadAllText);
}

void ResService::CheckRemainFileComplete() {
    Util::StartCoroutineFunc(CheckRemainFileCompleteCor(Share(this), remainFileList));
}

// Takes the pointer by reference so that it is copied under the lock; a copy made by the caller
// would race with `Publish`.
ResService::SharedList ResService::Snapshot(const SharedList& list) const {
    const std::lock_guard lock(mListLock);
    return list;
}

// The new list is built before the lock is taken. After the swap `replacement` holds the old one
// and, being declared before the lock, releases it only once the lock is gone, so readers wait for
// no more than a pointer swap.
void ResService::Publish(SharedList& list, std::optional<VersionList> content) {
    SharedList replacement = std::make_shared<VersionList>(std::move(content).value_or(VersionList()));
    const std::lock_guard lock(mListLock);
    list.swap(replacement);
}

void ResService::Start() {
    mQueue->Start();
}

void ResService::CreateNewLoadQuest(const std::string& path, AssetPRI priority, DownloadFileCompleteCallback callback) {
    const std::string normalised = Util::NormalizePath(path);
    // A path that the remote list lacks gets the shared default entry here, not an error.
    DownResInfo record(normalised, (*GetRemoteList())[normalised]);
    record.priority = static_cast<int>(priority);
    record.Callback = std::move(callback);
    CreateNewLoadQuest(std::move(record));
}

void ResService::CreateNewLoadQuest(DownResInfo record) {
    mQueue->Request(std::move(record));
}

void ResService::Update() {
    mQueue->Update();
}

void ResService::AddToFinishQueue(DownResInfo record) {
    mQueue->AddToFinishQueue(std::move(record));
}

void ResService::HttpDownloadComplete(DownResInfo record) {
    YLog::Log("HttpDownloadComplete: {0}", record.Path);
    AddToFinishQueue(std::move(record));
}

int64_t ResService::GetDownloadingSize() const {
    return mQueue->GetDownloadingSize();
}

void ResService::StopDownloadOrWriteFile() {
    YLog::Log("[KeyPath]StopDownloadOrWriteFile");
    {
        // Taking the lock alone waits for the writes in progress. After the increment, say from 4
        // to 5, a late write of round 4 is refused. The lock is released before the queue is
        // cleared.
        const std::unique_lock ending(mRoundLock);
        ++mRound;
    }
    mQueue->Clear();
}

bool ResService::WriteInRound(uint64_t round, const std::function<void()>& write) {
    // Held through `write`, not just the comparison, so the round cannot end between the two.
    // `write` must not call `StopDownloadOrWriteFile`, which would wait for this very lock.
    const std::shared_lock writing(mRoundLock);
    if (round != mRound) return false;
    write();
    return true;
}

void ResService::WithdrawBatchFiles() {
    // Leaves `mRound` alone, so other writes of the current round still land.
    mQueue->WithdrawBatchFiles();
}

void ResService::StopDownloadThread() {
    YLog::Log("[KeyPath] stop download thread");
    mQueue->StopThreads();
}

void ResService::OnDestroy() {
    // Ends the round first, so that attempts finishing during the shutdown write nothing.
    StopDownloadOrWriteFile();
    mQueue->OnDestroy();
}

}  // namespace vyr
