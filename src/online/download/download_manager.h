#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/singleton.h"
#include "online/download/down_res_info.h"
#include "online/download/speed_meter.h"

namespace vyr {

/// Fetches one batch of files at a time, through `ResService`, and keeps a checkpoint of those still missing.
/// Main thread only.
class DownloadManager : public Singleton<DownloadManager> {
public:
    using FileList = std::optional<std::vector<std::string>>;
    /// Called once: with the result of the first file that fails, or with `SUCCESS` and, for archives, their paths.
    /// The batch's figures can still be read during the call, and the next batch may be started from it.
    using DownloadAllComplete = std::function<void(DownloadResult isSuccess, const FileList& file_list)>;
    using DownloadFileCompleteCallback = vyr::DownloadFileCompleteCallback;

    /// A `DiffFileList` in the writable folder. It belongs to the version that `ResService::GetTempVersion` names.
    static constexpr const char* kCheckpointPath = "pack/rawpack/tmp_download.json";

    // Both abandon the running batch. One without files succeeds within the call.

    /// Consumes the list, which must not be null: entries leave it as they are fed to the queue.
    void AddBatchDownload(std::shared_ptr<DiffFileList> downloadList, DownloadAllComplete allCallback,
                          FileType fileType);
    /// Fetches the versions that the remote list names. `size` is in bytes.
    void AddBatchDownload(const std::vector<std::string>& downloadList, int64_t size, DownloadAllComplete allCallback,
                          FileType fileType);

    /// Once per frame, before `ResService::Update`: feeds one file to the queue.
    void Update();
    /// Abandons the running batch without calling its callback. Files that are queued already are still fetched.
    void Reset();

    // In MB, in steps of 8 KiB.
    float TotalDownSize() const { return _totalDownSize; }
    void SetTotalDownSize(float size) { _totalDownSize = size; }
    float ShowDownSize() const;
    /// In bytes per millisecond.
    float ShowDownSpeed() const { return mSpeed.Speed(); }
    int GetNeedDownCount() const { return _needDownloadCount; }
    int GetDownLoadCount() const { return _actualDownloadCount; }
    bool DownloadState() const { return _isDownloading; }

private:
    void Begin(std::shared_ptr<DiffFileList> files, DownloadAllComplete callback, FileType type);
    /// Returns false when the file was current already.
    bool FeedNextFile();
    /// `index`: the file's place in the batch.
    void EachFileDownloadComplete(size_t index, const DownResInfo& file);
    void StoreTempVersion();
    void Finish(DownloadResult result);

    DownloadAllComplete _downloadAllCallback;
    bool _isDownloading = false;
    uint64_t mBatch = 0;  ///< Changes with each `Reset`, which tells the files of an ended batch from this one's.
    float _totalDownSize = 0;
    int64_t _actualDownSize = 0;
    int _needDownloadCount = 0;
    int _actualDownloadCount = 0;
    int _downloadStoreCount = 0;  ///< Files between checkpoints.
    FileList _zipList;
    std::shared_ptr<DiffFileList> _downloadList;  ///< Not yet fed to the queue.
    size_t mFedCount = 0;                         ///< Files taken from `_downloadList`.
    /// Not yet completed: the checkpoint's content. Its text is made once, since a long batch writes it often.
    DiffFileListText _unfinishList;
    SpeedMeter mSpeed;
};

}  // namespace vyr
