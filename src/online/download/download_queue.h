#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "online/download/down_res_info.h"
#include "online/download/www_downloader.h"
#include "online/download/www_downloader2.h"
#include "online/update/res_service.h"
#include "platform/base/worker.h"

namespace vyr {

/// The part of `ResService` that orders downloads, hands them to a provider, retries them and reports their outcome.
/// A path is fetched once however many ask for it. Main thread only, but for `AddToFinishQueue`.
class DownloadQueue {
public:
    static constexpr int kMaxAttempts = 4;

    explicit DownloadQueue(ResService& service) : mService(service), m_downloader2(service) {}

    void Start();
    /// A path that would leave the writable folder fails without a request.
    void Request(DownResInfo record);
    void Update();
    void AddToFinishQueue(DownResInfo record) { m_finish_queue.Push(std::move(record)); }
    int64_t GetDownloadingSize() const;

    void Clear();
    void WithdrawBatchFiles();
    void StopThreads() { m_downloader2.SetThreadStartFlag(false); }
    void OnDestroy();

private:
    struct Waiter {
        DownloadFileCompleteCallback callback;
        bool from_batch;
    };
    /// A path, from its first request until its outcome is reported.
    struct PendingFile {
        int version;
        std::vector<Waiter> waiters;
    };

    /// A key that sorts larger priorities first, and equal ones by age.
    uint64_t CombineLoadPriority(int priority);
    void Enqueue(DownResInfo record);
    DownResInfo TakeMostUrgent();
    void UnHanlderResDownLoad();
    void Report(const DownResInfo& record);

    ResService& mService;
    bool _bDownloadFile = false;
    ResService::DownloadProvider downloadProvider = ResService::DownloadProvider::Download_ThreadPool;
    int m_download_thread_num = 3;

    uint64_t m_res_request_handle_count = 0;
    std::map<uint64_t, DownResInfo> m_unhandle_res_request_list;
    std::unordered_map<std::string, PendingFile> m_res_request_map;
    Mailbox<DownResInfo> m_finish_queue;

    // The providers come last, so that their threads end before the finish queue goes.
    std::deque<WWWDownloader> m_downloading_list;
    WWWDownloader2 m_downloader2;
    std::unordered_map<std::string, int> m_downloading_list2;  ///< The request id of each path in flight.
};

}  // namespace vyr
