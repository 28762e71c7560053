/*
 * Downloads a batch of files and tells one callback when all have succeeded or one has failed.
 * `Begin` sets up the state, each `Update` hands at most one file to `ResService`, and every
 * result comes back through `EachFileDownloadComplete`, which keeps the totals and from time to
 * time saves a checkpoint of the unfinished files. `Reset` raises the batch number, by which
 * results of an ended batch are recognised and ignored.
 */
#include "online/download/download_manager.h"

#include <cstdio>
#include <utility>

#include "client/core/config/client_info.h"
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "foundation/log/ylog.h"
#include "online/update/res_service.h"
#include "platform/base/file.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

constexpr int kDefaultStoreCount = 3;

/// Counts whole blocks of 8 KiB.
float Megabytes(int64_t bytes) {
    // 128 blocks make a megabyte: 1,000,000 bytes are 122 whole blocks and give about 0.953.
    return static_cast<float>(bytes >> 13) / 128;
}

double NowInMilliseconds() {
    return Time::PreciseRealTime() * 1000;
}

}  // namespace

void DownloadManager::AddBatchDownload(std::shared_ptr<DiffFileList> downloadList, DownloadAllComplete allCallback,
                                       FileType fileType) {
    YLog::Log("need to download: {0} M", Megabytes(downloadList->size));
    Begin(std::move(downloadList), std::move(allCallback), fileType);
}

void DownloadManager::AddBatchDownload(const std::vector<std::string>& downloadList, int64_t size,
                                       DownloadAllComplete allCallback, FileType fileType) {
    const ResService& service = ResService::Instance();
    auto files = std::make_shared<DiffFileList>();
    for (const std::string& path : downloadList) {
        const std::string normalised = Util::NormalizePath(path);
        // The entries carry no size of their own, so the caller's `size` below is the only total.
        files->Add(normalised,
                   std::make_shared<DataInfo>(DataInfo{.md5 = service.GetRemoteResMd5(normalised),
                                                       .version = service.GetRemoteResVersion(normalised)}));
    }
    files->size = size;
    Begin(std::move(files), std::move(allCallback), fileType);
}

void DownloadManager::Update() {
    // `Begin` and `Reset` change this flag together with `_downloadList`, so the list is not null
    // past this line.
    if (!_isDownloading) return;
    // False means that the file needed no download and was completed on the spot. That may have
    // ended the batch, and its callback may even have begun another, so this call does nothing
    // more.
    if (!_downloadList->list.empty() && !FeedNextFile()) return;
    if (const double now = NowInMilliseconds(); mSpeed.IsDue(now)) {
        mSpeed.Sample(now, _actualDownSize, ResService::Instance().GetDownloadingSize());
    }
}

void DownloadManager::Reset() {
    ++mBatch;
    _isDownloading = false;
    _downloadAllCallback = nullptr;
    _totalDownSize = 0;
    _actualDownSize = 0;
    _needDownloadCount = 0;
    _actualDownloadCount = 0;
    _zipList.reset();
    // The list is shared with whoever passed it in, and they see it emptied too.
    if (const auto list = std::exchange(_downloadList, nullptr)) {
        list->list.clear();
        list->size = 0;
    }
    _unfinishList = {};
    mFedCount = 0;
    mSpeed = SpeedMeter(NowInMilliseconds());
    _downloadStoreCount = kDefaultStoreCount;
    ClientInfo::ReadConfigNumber("EngineModule.download_store_count", _downloadStoreCount);
}

float DownloadManager::ShowDownSize() const {
    return Megabytes(_actualDownSize);
}

void DownloadManager::Begin(std::shared_ptr<DiffFileList> files, DownloadAllComplete callback, FileType type) {
    // Drops a batch that is still running without calling its callback. `files` must not be that
    // batch's own list, which is emptied here.
    Reset();
    files->file_type = type;
    _totalDownSize = Megabytes(files->size);
    if (files->list.empty()) {
        // Reports within the caller's own call, with no batch running, so the callback may begin
        // the next one.
        if (callback) callback(DownloadResult::SUCCESS, std::nullopt);
        return;
    }
    _isDownloading = true;
    _downloadAllCallback = std::move(callback);
    _needDownloadCount = static_cast<int>(files->list.size());
    // Taken before the first file is fed, because `FeedNextFile` erases entries from the list.
    if (type == FileType::ZipFile) _zipList = files->list.Keys();
    _unfinishList = DiffFileListText(*files);
    _downloadList = std::move(files);
}

bool DownloadManager::FeedNextFile() {
    const auto first = _downloadList->list.begin();
    const std::string path = first->first;
    // Numbers the files from 0 as they are fed. `_unfinishList` removes a file by this number, so
    // completions may come in any order.
    const size_t index = mFedCount++;
    DownResInfo file(path, *first->second);
    // The server's lists are no archives, in zip mode either: their rows must say which version they hold, or a stale
    // one passes for current.
    file.FileType = ResService::IsServerList(path) ? FileType::NormalFile : _downloadList->file_type;
    // `path` and `file` are copies made beforehand, as this destroys the entry. It also has to
    // precede any completion, since the last one clears the list through `Reset`.
    _downloadList->list.erase(first);

    ResService& service = ResService::Instance();
    // The package's copy is never fetched: a server need not host what the package has.
    if (StaysInside(path) && !service.CheckIsNeedUpdate(path, file.version) &&
        (FileExists(file.OutputPath) || service.IsPackagedCopy(path, file.version))) {
        file.Result = DownloadResult::SUCCESS;
        // Nothing is received, but the file still counts with its remote size in the progress.
        file.Size = service.GetRemoteResSize(path);
        EachFileDownloadComplete(index, file);
        return false;
    }
    file.FromBatch = true;
    file.Callback = [self = Share(this), batch = mBatch, index](const DownResInfo& finished) {
        if (self->mBatch == batch) self->EachFileDownloadComplete(index, finished);
    };
    service.CreateNewLoadQuest(std::move(file));
    return true;
}

void DownloadManager::EachFileDownloadComplete(size_t index, const DownResInfo& file) {
    // The first failure ends the whole batch, and a checkpoint saved earlier stays on disk.
    if (file.Result != DownloadResult::SUCCESS) return Finish(file.Result);

    _actualDownSize += file.Size;
    _unfinishList.Remove(index, file.Size);
    // Comes before the checkpoint write below, so that another version's checkpoint is gone before
    // this batch saves its own.
    if (++_actualDownloadCount == 1) StoreTempVersion();

    if (_unfinishList.Empty()) {
        Finish(DownloadResult::SUCCESS);
    } else if (_actualDownloadCount % _downloadStoreCount == 0) {
        // With a store count of 3, a batch of 10 files saves after the 3rd, 6th and 9th; the last
        // file takes the branch above instead.
        FileHelperEx::WriteAllText(kCheckpointPath, _unfinishList.ToJson());
        StoreTempVersion();
    }
}

void DownloadManager::StoreTempVersion() {
    ResService& service = ResService::Instance();
    // Another version's checkpoint goes first, or an interruption would let it pass for this version's.
    if (service.GetTempVersion() != ClientInfo::remoteResVersion) {
        // The result is ignored, as there may be no checkpoint to remove.
        std::remove(Util::GetWritablePath(kCheckpointPath).c_str());
    }
    service.SetTempVersion(ClientInfo::remoteResVersion);
}

void DownloadManager::Finish(DownloadResult result) {
    const bool succeeded = result == DownloadResult::SUCCESS;
    // The callback may begin another batch, which raises `mBatch`. The comparison at the end then
    // leaves the new batch's state alone.
    const uint64_t batch = mBatch;
    const FileList archives = succeeded ? std::exchange(_zipList, {}) : std::nullopt;
    // Moved out of the member before the call, so that a batch begun inside the callback can store
    // its own there without destroying the function that is running.
    if (const auto callback = std::exchange(_downloadAllCallback, {})) {
        Guarded("batch download callback", [&] { callback(result, archives); });
    }
    if (succeeded) StoreTempVersion();
    if (mBatch == batch) Reset();
}

}  // namespace vyr
