#include "online/download/download_queue.h"

#include <algorithm>

#include "client/core/config/client_info.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "platform/base/file.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

using enum ResService::DownloadProvider;

constexpr int kLastRetry = DownloadQueue::kMaxAttempts - 1;
constexpr int kMaxPriority = 255;
constexpr int kSequenceBits = 56;

}  // namespace

void DownloadQueue::Start() {
    ClientInfo::ReadConfigNumber("EngineModule.max_download_thread", m_download_thread_num);
    YLog::Log("Use {0} thread to download file", m_download_thread_num);
    int provider = 0;
    ClientInfo::ReadConfigNumber("download_provider", provider);
    const bool manual = provider == static_cast<int>(Download_TheadManual);
    downloadProvider = manual ? Download_TheadManual : Download_ThreadPool;
    YLog::Log("[KeyPath]Download Provider: {0}", manual ? "Download_TheadManual" : "Download_ThreadPool");

    if (manual) {
        m_downloader2.Start(m_download_thread_num);
    } else {
        for (int i = 0; i < m_download_thread_num; ++i) m_downloading_list.emplace_back(mService);
    }
    _bDownloadFile = true;
}

void DownloadQueue::Request(DownResInfo record) {
    record.Path = Util::NormalizePath(record.Path);
    record.Round = mService.CurrentRound();
    const auto [pending, is_first] = m_res_request_map.try_emplace(record.Path, PendingFile{record.version});
    pending->second.waiters.push_back({std::exchange(record.Callback, {}), record.FromBatch});
    if (!is_first) return;
    if (StaysInside(record.Path)) return Enqueue(std::move(record));

    YLog::LogWarning("[KeyPath] download path leaves the writable directory: {0}", record.Path);
    record.Result = DownloadResult::FAILED;
    record.RetryTime = kLastRetry;
    AddToFinishQueue(std::move(record));
}

void DownloadQueue::Update() {
    if (!_bDownloadFile) return;
    UnHanlderResDownLoad();
    m_downloader2.OnUpdate();
    // One at a time: a callback may empty the queue.
    while (std::optional<DownResInfo> record = m_finish_queue.TryPop()) {
        m_downloading_list2.erase(record->Path);
        // An attempt of an ended round wrote nothing, and is neither tried again nor reported.
        if (record->Round != mService.CurrentRound()) {
            YLog::Log("[key-path] ResService callback error, not in callback queue  {0}", record->Path);
        } else if (record->Result == DownloadResult::SUCCESS || record->RetryTime >= kLastRetry) {
            Report(*record);
        } else {
            YLog::Log("[key-path] Retry_Download_Resource: {0}", record->Path);
            ++record->RetryTime;
            Enqueue(std::move(*record));
        }
    }
}

int64_t DownloadQueue::GetDownloadingSize() const {
    int64_t size = 0;
    for (const WWWDownloader& slot : m_downloading_list) size += slot.isDownloading() ? slot.bytesDownloaded() : 0;
    for (const auto& [path, id] : m_downloading_list2) size += m_downloader2.GetByteDownloaded(id);
    return size;
}

void DownloadQueue::Clear() {
    const auto dropped_last = std::exchange(m_res_request_map, {});  // What a callback holds may call back here.
    m_unhandle_res_request_list.clear();
    for (const DownResInfo& record : m_finish_queue.Drain()) m_downloading_list2.erase(record.Path);
}

void DownloadQueue::WithdrawBatchFiles() {
    for (auto& [path, file] : m_res_request_map) {
        std::erase_if(file.waiters, [](const Waiter& waiter) { return waiter.from_batch; });
    }
    std::erase_if(m_res_request_map, [](const auto& entry) { return entry.second.waiters.empty(); });
    std::erase_if(m_unhandle_res_request_list,
                  [this](const auto& entry) { return !m_res_request_map.contains(entry.second.Path); });
}

void DownloadQueue::OnDestroy() {
    _bDownloadFile = false;
    for (WWWDownloader& slot : m_downloading_list) slot.Reset();
    m_downloader2.OnDestroy();
}

uint64_t DownloadQueue::CombineLoadPriority(int priority) {
    const uint64_t rank = kMaxPriority - std::clamp(priority, 0, kMaxPriority);
    return rank << kSequenceBits | ++m_res_request_handle_count;
}

void DownloadQueue::Enqueue(DownResInfo record) {
    const uint64_t key = CombineLoadPriority(record.priority);
    m_unhandle_res_request_list.emplace(key, std::move(record));
}

DownResInfo DownloadQueue::TakeMostUrgent() {
    return std::move(m_unhandle_res_request_list.extract(m_unhandle_res_request_list.begin()).mapped());
}

void DownloadQueue::UnHanlderResDownLoad() {
    if (downloadProvider == Download_TheadManual) {
        if (m_unhandle_res_request_list.empty() || std::ssize(m_downloading_list2) >= m_download_thread_num) return;
        DownResInfo record = TakeMostUrgent();
        const std::string path = record.Path;
        m_downloading_list2.try_emplace(path, m_downloader2.StartRequestGetEx(std::move(record)));
        return;
    }
    for (WWWDownloader& slot : m_downloading_list) {
        if (m_unhandle_res_request_list.empty()) return;
        if (slot.isDownloading()) continue;
        DownResInfo record = TakeMostUrgent();
        YLog::Log("CreateWWWDownloader {0}", record.Path);
        slot.CreateWWWDownloader(std::move(record));
    }
}

void DownloadQueue::Report(const DownResInfo& record) {
    // An attempt that outlived a stop does not answer a later request for another version of its file.
    const auto pending = m_res_request_map.find(record.Path);
    if (pending == m_res_request_map.end() || pending->second.version != record.version) {
        YLog::Log("[key-path] ResService callback error, not in callback queue  {0}", record.Path);
        return;
    }
    // Taken out first: a callback may clear the queue, or ask for the path again.
    const auto file = m_res_request_map.extract(pending);
    for (const Waiter& waiter : file.mapped().waiters) {
        if (waiter.callback) Guarded("download callback", [&] { waiter.callback(record); });
    }
}

}  // namespace vyr
