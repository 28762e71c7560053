/*
 * Runs the two waiting stages of the update: fetching a batch of files and unpacking archives. The
 * download state hands its list to the download manager and then only paints progress, until the
 * completion callback picks the next step. Ordinary files lead to a recheck that may start another
 * batch inside the same state; archives lead to extraction, which makes the same recheck
 * afterwards. A failure goes to the error state with its code, and success ends in FinishUpdate.
 */
#include "client/shell/update/transfer_states.h"

#include <filesystem>

#include "client/core/config/client_info.h"
#include "client/shell/update/update_controller_ex.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "online/download/download_manager.h"
#include "online/update/install_journal.h"
#include "online/update/res_service.h"
#include "online/zip/zip_loader.h"
#include "platform/engine/system/engine_log.h"
#include "ui/framework/loading/ui_load_panel.h"

namespace vyr {
namespace {

/// The share of the bar that the download fills.
constexpr float kDownloadShare = 0.8f;
/// On this channel, a wrong checksum means that the server is being updated.
constexpr std::string_view kLiveUpdatedChannel = "88";

}  // namespace

void FileDownloadState::Enter() {
    downloading_tips1 = LoadingText("downloading_tips1", "已下载");
    downloading_tips2 = LoadingText("downloading_tips2", "M/");
    downloading_tips3 = LoadingText("downloading_tips3", "M, 下载速度:");
    downloading_tips4 = LoadingText("downloading_tips4", "KB/s");
    mTipsConfig.Show(DownloadingText());
    StartBatch();
}

// Reads DownloadList and fileType, so both must be set before the state is entered; ToFileDownload
// does that.
void FileDownloadState::StartBatch() {
    const auto on_completed = [this](DownloadResult result, const auto&) { UpdateDownloadCompleted(result); };
    DownloadManager::Instance().AddBatchDownload(DownloadList, on_completed, fileType);
}

void FileDownloadState::Update(float elapsed) {
    const DownloadManager& batch = DownloadManager::Instance();
    const float done = batch.ShowDownSize(), total = batch.TotalDownSize();
    UILoadPanel& screen = UILoadPanel::Instance();
    screen.ShowUpdateTips(Format("{0}{1:N2}{2}{3:N2}{4}{5:N2}{6}", downloading_tips1, done, downloading_tips2, total,
                                 downloading_tips3, batch.ShowDownSpeed(), downloading_tips4));
    // A total of 0 would divide by zero, so the bar then stays where it is. With 50 of 200 done it
    // stands at 0.1 + 0.8 * 50 / 200 = 0.3, and a full batch brings it to 0.9, where FinishUpdate
    // puts it too.
    if (total > 0) screen.SetProcess(kConfigAcceptedProgress + kDownloadShare * done / total);
    mTipsConfig.Update(elapsed);
}

void FileDownloadState::UpdateDownloadCompleted(DownloadResult result) {
    using enum LoadingError;
    switch (result) {
        // This result changes nothing: the state stays current and shows no error.
        case DownloadResult::UNHANDLE: return;
        case DownloadResult::FAILED: return Flow().ToUpdateError(LS_FILE_DOWNLOAD_ERROR);
        case DownloadResult::TIME_OUT: return Flow().ToUpdateError(LS_TIMEOUT);
        case DownloadResult::MD5_NOT_MATCH:
            return Flow().ToUpdateError(ClientInfo::DitchName == kLiveUpdatedChannel ? LS_SERVER_IS_UPDATING
                                                                                     : LS_MD5_NOT_MATCH);
        case DownloadResult::SUCCESS: break;
    }
    UILoadPanel::Instance().ShowUpdateTips("");
    YLog::Log("key->path>>>>> download complete file completed");
    // Every batch brings the remote list. One that cannot be read would count every file as current, and the new
    // version would be committed without them.
    if (!ResService::Instance().ReloadRemoteVersionJson()) {
        YLog::Log("[KeyPath] the downloaded {0} cannot be read", ResService::RemoteListPath());
        // So that the next attempt fetches it again: the copy goes, its row stops calling it current, and a checkpoint
        // that holds its checksum goes too.
        std::error_code ignored;
        ResService::Instance().Journal().Keep(ResService::RemoteListPath());
        std::filesystem::remove(Util::GetWritablePath(ResService::RemoteListPath()), ignored);
        ResService::Instance().UpdateRes(ResService::RemoteListPath(), 0, "");
        std::filesystem::remove(Util::GetWritablePath(DownloadManager::kCheckpointPath), ignored);
        return Flow().ToUpdateError(LS_FILE_DOWNLOAD_ERROR);
    }
    // Archives are unpacked before the recheck, which FileExtractState::Update then makes.
    if (fileType == FileType::ZipFile) return Flow().ToFileExtract();
    // TakeFilesToFetchAgain clears its flag, so the second batch gets null here and goes on to the
    // finish instead of looping. StartBatch is called directly because the state is already
    // current.
    if (auto again = Flow().TakeFilesToFetchAgain()) {
        DownloadList = std::move(again);
        return StartBatch();
    }
    FinishUpdate();
}

void FileExtractState::Enter() {
    mTipsConfig.Show(LoadingText("extracting_file", "正在解压文件"));
    // The same state object serves a later visit. Without this reset, that visit would never start
    // the unzipping.
    mWorking = false;
}

void FileExtractState::Update(float elapsed) {
    // The exchange returns the old value, so the first update after Enter requests the unzip and
    // later ones only animate the tips.
    if (!std::exchange(mWorking, true)) {
        ZipLoader::Instance().UnzipFile(extractList, [](ZipLoader::UnzipResult result) {
            if (result != ZipLoader::UnzipResult::Success) return Flow().ToUpdateError(LoadingError::LS_EXTRACT_ERROR);
            EngineLog::Info("key->path>>>>> unzip file completed");
            // The files to fetch again go as NormalFile, so their download does not lead back to
            // extraction.
            if (auto again = Flow().TakeFilesToFetchAgain()) return Flow().ToFileDownload(again, FileType::NormalFile);
            FinishUpdate();
        });
    }
    mTipsConfig.Update(elapsed);
}

}  // namespace vyr
