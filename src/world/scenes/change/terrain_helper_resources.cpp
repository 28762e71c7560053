// Making sure that a scene's resources are on the device before it is built.

#include <algorithm>

#include "client/core/config/client_info.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "online/download/download_manager.h"
#include "online/update/res_service.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/system/application.h"
#include "world/scenes/change/terrain_helper.h"

namespace vyr {
namespace {

// Stands in for a target frame rate of 0, which would make the time step in ResourceCheck
// infinite, so that its loop would never wait for a frame.
constexpr int kDefaultFrameRate = 30;

std::vector<std::string> RemainingFiles() {
    ResService& resources = ResService::Instance();
    resources.ReloadRemainFileJson();
    // Returns a copy, empty when there is no list, so StartResourceCheck can filter it without
    // touching the service's own.
    return resources.remainFileList.value_or(std::vector<std::string>());
}

void AddIfOutdated(DiffFileList& files, const std::string& path) {
    const ResService& resources = ResService::Instance();
    if (!resources.CheckIsNeedUpdate(path)) return;
    // The need for an update is asked with the path as given, while the remote md5, version and
    // size, and the entry in the list, go by the normalized one.
    const std::string key = Util::NormalizePath(path);
    files.Add(key, std::make_shared<DataInfo>(DataInfo{.md5 = resources.GetRemoteResMd5(key),
                                                       .version = resources.GetRemoteResVersion(key),
                                                       .size = resources.GetRemoteResSize(key)}));
}

}  // namespace

void TerrainHelper::AddSceneResInfo(const std::string& res_name) {
    std::string path = Util::NormalizePath(Util::GetAssetPath(res_name));
    // Compared after normalizing, so two names that lead to the same path are listed once.
    if (std::ranges::count(mTmpResEnsureList, path) == 0) mTmpResEnsureList.push_back(std::move(path));
}

void TerrainHelper::DownloadSceneRes(lua::Function callback) {
    const uint32_t change = mChangesBegun;
    ReportTips("terrain_check_res");
    ReportStage("DownloadSceneRes");
    // The reports above may have begun another change. Going on would overwrite the callback of
    // that change with this one.
    if (change != mChangesBegun) return;
    TerrianLoadCallback = std::move(callback);
    const bool on_demand = ClientInfo::bSceneResDownload && ClientInfo::ResLevel() == 0;
    // When StartResourceCheck returns true, the completion comes later from ResourceCheck or
    // DownloadCompleted; otherwise it is made here, as a success.
    if (!on_demand || !StartResourceCheck()) DownloadSceneResComplete(true);
}

bool TerrainHelper::StartResourceCheck() {
    // The interface is checked once. After that, CheckUI falls through to the check of the named
    // resources below.
    const bool check_interface = checkType == ResCheckType::CheckUI && !checkUIResource;
    if (check_interface || checkType == ResCheckType::CheckAll) {
        // Raised before the coroutine starts, because its completion lowers the flag again and
        // must come second.
        mSteps.mDownloadingRes = true;
        std::vector<std::string> paths = RemainingFiles();
        if (check_interface) {
            // Keeps just the interface's files. The named resources are added after the filter,
            // which would otherwise drop those outside /gui/.
            std::erase_if(paths, [](const std::string& path) { return !Contains(path, "/gui/"); });
            paths.insert(paths.end(), mTmpResEnsureList.begin(), mTmpResEnsureList.end());
            checkUIResource = true;
        }
        Util::StartCoroutineFunc(ResourceCheck(std::move(paths)));
        return true;
    }

    std::vector<std::string> missing;
    const int64_t size = ResService::Instance().BatchEnsureFileList(mTmpResEnsureList, missing);
    // A total size of 0 means that every named resource is present, and the caller completes at
    // once.
    if (size == 0) return false;
    DownloadManager::Instance().AddBatchDownload(
        missing, size, [](DownloadResult result, auto&) { Instance().DownloadCompleted(result); },
        FileType::NormalFile);
    ReportTips("terrain_download_res");
    return true;
}

Task TerrainHelper::ResourceCheck(std::vector<std::string> paths) {
    const Handle<TerrainHelper> self = this;
    const int frame_rate = Application::TargetFrameRate();
    const float step_time = 1.0f / static_cast<float>(frame_rate == 0 ? kDefaultFrameRate : frame_rate);

    const auto missing = std::make_shared<DiffFileList>();
    for (const std::string& path : paths) {
        AddIfOutdated(*missing, path);
        // While frames take longer than the target, one file is handled per frame. At a target of
        // 30 the step is about 0.033 s, so a frame of 0.05 s makes the loop wait and one of 0.02 s
        // lets it go on.
        if (Time::UnscaledDeltaTime() > step_time) co_await NextFrame();
    }
    // The loop uses nothing but locals, so the component needs to be alive only from here on.
    if (!self) co_return;

    if (missing->list.empty()) {
        ResService::Instance().remainFileList.reset();
        // Reset before the completion is reported, so that a mode which the scripts choose from
        // the report is kept.
        checkType = ResCheckType::None;
        DownloadSceneResComplete(true);
    } else {
        DownloadManager::Instance().AddBatchDownload(
            missing, [](DownloadResult result, auto&) { Instance().DownloadCompleted(result); }, FileType::NormalFile);
        ReportTips("terrain_download_res");
    }
    YLog::Log("[keypath] ResourceCheck end");
}

void TerrainHelper::ReportDownloadProgress() const {
    const DownloadManager& downloads = DownloadManager::Instance();
    const float done = downloads.ShowDownSize(), total = downloads.TotalDownSize();
    // A total of 0 reports 0 instead of dividing by it. With 25 of 100 fetched, the stage gets
    // 0.25, while the tips get both sizes and the speed.
    ReportStage("isDownLoadingRes", total > 0 ? done / total : 0.0f);
    ReportTips("isDownLoadingRes", done, total, downloads.ShowDownSpeed());
}

void TerrainHelper::DownloadCompleted(DownloadResult result) {
    // Reset first: the scripts may choose a mode for a retry from the reports.
    const ResCheckType mode = std::exchange(checkType, ResCheckType::None);
    if (result != DownloadResult::SUCCESS) {
        YLog::Log("KeyPath: Download scene resource failed !!!");
        ReportTips("DownLoadError");
        return DownloadSceneResComplete(false);
    }
    YLog::Log("KeyPath: Download scene resource complete !!!");
    DownloadSceneResComplete(true);
    // Once a full check has succeeded, nothing is left to fetch on demand. With bSceneResDownload
    // off, later calls of DownloadSceneRes skip the check and complete directly.
    if (mode == ResCheckType::CheckAll && ClientInfo::ResLevel() == 0) {
        ClientInfo::SetResLevel(ClientInfo::kAllResourcesLevel);
        ClientInfo::bSceneResDownload = ClientInfo::bPlayResDownload = false;
        ResService::Instance().remainFileList.reset();
    }
}

void TerrainHelper::DownloadSceneResComplete(bool result) {
    mSteps.mDownloadingRes = false;
    // mResDownloadFinish is not raised on failure, so the change stays at this step.
    if (!result) return ReportTips("terrain_download_failed");
    mSteps.mResDownloadFinish = true;
    ReportTips("scene_loading_finish");
    ReportStage("DownloadSceneResComplete");
}

}  // namespace vyr
