/*
 * Updates a level in two steps that must come in this order: GetAvailableLevelJson fetches the
 * level's list and keeps the outdated files in diffFileDic, then DownloadLevelRes hands them to
 * the DownloadManager. In that map, no entry means that the level is not listed, and an empty
 * entry that nothing is left to fetch. The progress queries ask the DownloadManager directly, so
 * they describe its work and not a particular level.
 */
#include "online/level_packs/level_pack_manager.h"

#include "client/core/config/client_info.h"
#include "foundation/log/ylog.h"
#include "online/download/download_manager.h"
#include "online/level_packs/pack_store.h"
#include "online/update/res_service.h"
#include "platform/base/json.h"

namespace vyr {
namespace {

std::string LevelListPath(int level) {
    // The level that stands for all resources uses the general list. Otherwise level 3 on an OS
    // type "x" gives "/version/remote/x_remote_file_3.json".
    if (level == ClientInfo::kAllResourcesLevel) return ResService::RemoteListPath();
    return Format("/version/remote/{0}_remote_file_{1}.json", ClientInfo::GetOsType(), level);
}

DiffFileList FilesToUpdate(const Json& level_list) {
    if (!level_list.is_object()) throw Error("the level's list is not a JSON object");
    DiffFileList files;
    for (const auto& [path, entry] : level_list.items()) {
        // One incomplete entry rejects the whole list; skipping it would make the level look
        // complete without that file.
        if (!DataInfo::IsComplete(entry)) throw Error("{0} has no size or no version", path);
        auto file = std::make_shared<DataInfo>(DataInfo::FromJson(entry));
        // Replaces any priority from the entry, so the files of a level rank equally.
        file->priority = 0;
        if (ResService::Instance().CheckIsNeedUpdate(path, file->version)) files.Add(path, std::move(file));
    }
    return files;
}

}  // namespace

void LevelPackManager::SaveAvailableLevelJson(const Json& json) {
    pack_store::SaveRemoteInfo(json);
}

void LevelPackManager::SetLocalLevel(int level) {
    ResService::Instance().SetLocalLevel(level);
}

int LevelPackManager::GetLoalLevel() const {
    return ResService::Instance().GetLocalLevel();
}

void LevelPackManager::GetAvailableLevelJson(int level, ListCallback callback) {
    // The callback runs before this method returns here, but later when the list must be fetched.
    // After a successful download the count is 0.
    if (const auto known = diffFileDic.find(level); known != diffFileDic.end()) {
        if (callback) callback(level, static_cast<int>(known->second.list.size()), true);
        return;
    }
    pack_store::FetchList(pack_store::UrlOf(LevelListPath(level)),
                          [self = Share(this), level, callback = std::move(callback)](const HttpRequestResult& reply) {
                              // The list is stored before the callback runs, so the callback may
                              // call DownloadLevelRes right away.
                              const std::optional<int> count = self->TakeLevelList(level, reply);
                              if (callback) callback(level, count, count.has_value());
                              if (count) YLog::Log("GetAvailableLevelJson count:{0} level:{1}", *count, level);
                          });
}

bool LevelPackManager::DownloadLevelRes(int level, LevelCallback allCallback) {
    const auto known = diffFileDic.find(level);
    if (known == diffFileDic.end()) return false;

    DownloadManager& downloads = DownloadManager::Instance();
    ResService& service = ResService::Instance();
    // This comes before the check for an empty list, so a level with nothing to fetch also ends
    // the running batch.
    downloads.Reset();
    service.WithdrawBatchFiles();
    if (known->second.list.empty()) {
        if (allCallback) allCallback(level);
        return true;
    }

    const auto on_end = [self = Share(this), level, allCallback](DownloadResult result, const auto&) {
        // The entry is emptied, not erased: the level stays known, and another call to
        // DownloadLevelRes succeeds at once.
        if (result == DownloadResult::SUCCESS) self->diffFileDic[level] = {};
        if (allCallback) allCallback(level);
    };
    service.Start();
    // The batch gets its own copy of the list, so the entry in the map is still there for another
    // try after a failure.
    downloads.AddBatchDownload(std::make_shared<DiffFileList>(known->second), on_end, FileType::NormalFile);
    return true;
}

void LevelPackManager::GetDownLoadInfo(const InfoCallback& callback) const {
    if (!callback) return;
    const DownloadManager& downloads = DownloadManager::Instance();
    callback(downloads.TotalDownSize(), downloads.ShowDownSize(), downloads.ShowDownSpeed(),
             downloads.GetNeedDownCount(), downloads.GetDownLoadCount());
}

bool LevelPackManager::GetDownloadState() const {
    return DownloadManager::Instance().DownloadState();
}

std::optional<int> LevelPackManager::TakeLevelList(int level, const HttpRequestResult& reply) {
    try {
        // Thrown so that a failed transfer, malformed JSON and an incomplete entry share one log
        // line and one result.
        if (!reply.Error.empty()) throw Error(reply.Error);
        const Json level_list = ParseJson(reply.Content);
        DiffFileList files = FilesToUpdate(level_list);
        const int count = static_cast<int>(files.list.size());
        // An empty object counts as success with 0 files but is not stored, so the level stays
        // unlisted and the next call asks the server again. A list whose files are all current is
        // stored, as an empty entry.
        if (!level_list.empty()) diffFileDic[level] = std::move(files);
        return count;
    } catch (const Error& failure) {
        YLog::Log("LevelPackManager Download Error: {0}", failure.what());
        return std::nullopt;
    }
}

}  // namespace vyr
