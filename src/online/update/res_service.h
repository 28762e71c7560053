#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/core/config/service_config.h"
#include "foundation/common/singleton.h"
#include "online/download/asset_pri.h"
#include "online/download/down_res_info.h"
#include "platform/base/json_fwd.h"
#include "platform/base/text.h"

namespace vyr {

class DownloadQueue;
class InstallJournal;
class VersionList;

/// A file's row in the update database.
struct ResRow {
    int version = 0;
    std::string md5;
};

/// Which copy of a resource is the current one.
enum class LocalResourceStatus {
    READ_STREAMINGASSETS = 0,  ///< The packaged one.
    READ_PERSISTENTDATA = 1,   ///< The downloaded one.
    RESOURCE_NOT_FOUND = 2,
};

/// Knows which version of each resource the device holds and which the update server offers, reads the right copy,
/// and fetches newer ones. Main thread only, except where noted.
class ResService : public Singleton<ResService>, public ResServiceConfig {
public:
    enum class DownloadProvider { Download_ThreadPool = 0, Download_TheadManual = 1 };

    ResService();
    ~ResService() override;

    /// Opens the update database, puts back what an install that was cut short replaced, and reads the packaged version
    /// list again.
    void Reset();
    /// Closes the update database.
    void Stop();
    /// Precedes the emptying of the database. Rows are written at once, so there is nothing to stop.
    void StopWriteDB() {}

    // The client's state in the update database. What was never stored is 0.

    int GetClientInfo(const std::string& key) const;
    void SetClientInfo(const std::string& key, int value);
    /// The version of the installed resources; the package's until one is stored. Throws `Error` if that has none.
    int GetGlobalVersion() const;
    void SetGlobalVersion(int version) { SetClientInfo("local_version", version); }
    /// The package's version and level when it was first run.
    int GetOriginVersion() const { return GetClientInfo("origin_version"); }
    void SetOriginVersion(int version) { SetClientInfo("origin_version", version); }
    int GetOriginLevel() const { return GetClientInfo("origin_level"); }
    void SetOriginLevel(int level) { SetClientInfo("origin_level", level); }
    /// The remote version that the download checkpoint belongs to.
    int GetTempVersion() const { return GetClientInfo("tmp_version"); }
    void SetTempVersion(int version) { SetClientInfo("tmp_version", version); }
    /// 0: resources are fetched on demand. `ClientInfo::kAllResourcesLevel`: all are present.
    int GetLocalLevel() const { return GetClientInfo("local_level"); }
    void SetLocalLevel(int level) { SetClientInfo("local_level", level); }
    bool CheckFirstEnterGame() const { return GetClientInfo("first_game") == 0; }
    /// `flag`: this is still the first game.
    void SetFirstEnterGameFlag(bool flag) { SetClientInfo("first_game", flag ? 0 : 1); }

    // Single files, by normalised path. What is not known is 0 or empty. Any thread.

    /// The downloaded copy's version, even if the package's is newer; without one, the package's.
    int GetLocalResVersion(const std::string& path) const;
    int GetLocalDBResVersion(const std::string& path) const;
    int GetLocalJsonResVersion(const std::string& path) const;
    std::optional<std::string> GetLocalResMd5(const std::string& path) const;
    /// Nothing when the package's copy is the one in use.
    std::optional<ResRow> GetLocalRow(const std::string& path) const;
    void DeleteRes(const std::string& path);
    int GetRemoteResVersion(const std::string& path) const;
    std::string GetRemoteResMd5(const std::string& path) const;
    int64_t GetRemoteResSize(const std::string& path) const;
    /// Never null. A reload leaves the list that was handed out as it is.
    std::shared_ptr<const VersionList> GetRemoteList() const { return Snapshot(remote_res_list); }
    /// What an install changes goes through this first.
    InstallJournal& Journal() { return *mJournal; }
    /// Records the copy that was just put into the writable folder.
    void UpdateRes(const std::string& path, int version, const std::string& md5);
    /// Comes before a copy is replaced: until `UpdateRes` records the new one, the copy counts as none, so that an
    /// interruption in between leaves no file that passes for the version of its old row.
    void BeginReplacingRes(const std::string& path) { UpdateRes(path, 0, ""); }

    // These take a path in any form.

    // A file that the server does not list never needs an update. Any thread.

    /// Whether the package's copy of `path` is the one that a server offering it at `remoteVersion` means: the package
    /// holds it at that version or a later one. The server's lists are always fetched.
    bool IsPackagedCopy(const std::string& path, int remoteVersion) const;
    /// Against a version that the server offers now: true when the local one differs, lower or higher, so that a
    /// server that went back to an earlier version gets its own files. Never for the package's copy: a server need not
    /// host what the package has.
    bool CheckIsNeedUpdate(const std::string& file, int remoteVersion) const;
    /// Against the stored remote list, which an install over an old package can leave older than the package: true
    /// only when the listed version is higher.
    bool CheckIsNeedUpdate(const std::string& file) const;
    /// Stops using the downloaded copies of the files that the remote list names as the package's, through the
    /// journal, and gives their number.
    int UsePackagedCopies();
    /// The downloaded files that the remote list names at another version, with that list's entries: what a server
    /// that went back to an earlier version may have left out of its list of differences.
    DiffFileList DownloadsOffTheRemoteList() const;
    /// Appends the normalised paths that need an update, and returns their size in bytes.
    int64_t BatchEnsureFileList(const std::vector<std::string>& filelist,
                                std::vector<std::string>& output_filelist) const;
    /// The first answer for each spelling of a path stands until the cache is cleared.
    LocalResourceStatus GetLocalResourceStatus(const std::string& path);
    void ClearResourceStatusCache() { ResourceStatusCacheDict.clear(); }
    /// The current copy's bytes; nothing when there is none or it cannot be read.
    std::optional<Bytes> ReadFileWithVersion(const std::string& path);

    // The server's lists. One that is missing or corrupt is logged and counts as none.

    /// The normalised paths of the remote list and of the remain list.
    static std::string RemoteListPath();
    static std::string RemainListPath();
    /// Whether `path` is one of those two.
    static bool IsServerList(const std::string& path) { return path == RemoteListPath() || path == RemainListPath(); }
    /// False when there is no list, it cannot be read, or one of its entries has no version that can be read.
    bool ReloadRemoteVersionJson();
    /// Stores `json_data` as the remote list, unless it is empty: then the stored one is read.
    void ReloadRemoteVersionJson(const Json& json_data);
    void ReloadRemainFileJson();
    /// Checks one file of `remainFileList` per frame. If none is missing, the install counts as full from then on.
    void CheckRemainFileComplete();

    // Downloads; see `DownloadQueue`.

    /// Starts the configured provider. Nothing is fetched before.
    void Start();
    /// Fetches the version of `path` that the remote list names.
    void CreateNewLoadQuest(const std::string& path, AssetPRI priority, DownloadFileCompleteCallback callback);
    void CreateNewLoadQuest(DownResInfo record);
    /// Once per frame.
    void Update();
    // Take back a finished attempt. Any thread.
    void AddToFinishQueue(DownResInfo record);
    void HttpDownloadComplete(DownResInfo record);
    /// The bytes that the attempts in flight have received.
    int64_t GetDownloadingSize() const;
    /// Forgets every request and callback, and ends the round of downloads. Attempts in flight go on, but once this
    /// returns none of them, nor any extraction of the round, writes a file or a row, and none is reported.
    void StopDownloadOrWriteFile();
    /// Like `StopDownloadOrWriteFile`, but only for the requests of `DownloadManager`.
    void WithdrawBatchFiles();
    void StopDownloadThread();
    /// At quit: cancels the attempts in flight and waits for their threads.
    void OnDestroy();

    // Rounds. What the update flow fetches and unpacks belongs to the round in which it was asked for, and so does
    // what a level pack or a loader asks for meanwhile. A round ends when the queue is stopped: a restarted or failed
    // update, or the quit. Its late results then land nowhere, so that nothing fetched for a withdrawn update can
    // overwrite what a later one committed.

    uint64_t CurrentRound() const { return mRound; }
    /// Runs `write` unless `round` has ended, and says whether it ran. Ending a round waits for the writes that are
    /// running. Any thread.
    bool WriteInRound(uint64_t round, const std::function<void()>& write);

    /// The resources that a partial install lacks; nothing until it is loaded.
    std::optional<std::vector<std::string>> remainFileList;

private:
    using SharedList = std::shared_ptr<const VersionList>;

    SharedList Snapshot(const SharedList& list) const;
    /// No content makes the list empty.
    void Publish(SharedList& list, std::optional<VersionList> content);

    mutable std::mutex mListLock;  ///< Guards the two pointers; the lists themselves never change.
    SharedList local_res_list;
    SharedList remote_res_list;
    std::unordered_map<std::string, LocalResourceStatus> ResourceStatusCacheDict;
    std::unique_ptr<DownloadQueue> mQueue;
    std::shared_mutex mRoundLock;  ///< Shared by each write of a round, taken alone to end the round.
    std::atomic<uint64_t> mRound = 1;
    std::unique_ptr<InstallJournal> mJournal;
};

}  // namespace vyr
