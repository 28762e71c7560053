#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <stop_token>
#include <string>
#include <unordered_map>

#include "online/download/download_attempt.h"
#include "platform/base/worker.h"

namespace vyr {

class ResService;

/// The provider `Download_TheadManual`: worker loops that share a queue of attempts. Retries use the backup root.
/// `ResService::ResDownloadTimeoutSecond` bounds the wait for the reply and each span in which the body makes too
/// little progress, and a time-out is `FAILED` like any other fault of the transfer. Called on the main thread only.
class WWWDownloader2 {
public:
    explicit WWWDownloader2(ResService& service) : mService(service) {}

    /// Starts those of the first `threadNum` workers that are not running.
    void Start(int threadNum);
    /// With as many as "EngineModule.http_thread" says.
    void Start();
    /// Cleared, each worker leaves after the attempt in hand and queued attempts wait. Set, all workers run again.
    void SetThreadStartFlag(bool flag);
    /// Cancels the attempts in flight and waits for the workers.
    void OnDestroy();

    /// Queues an attempt and returns its id.
    int StartRequestGetEx(DownResInfo request);
    /// 0 for an attempt that is not in flight.
    int64_t GetByteDownloaded(int requestId) const;
    /// Once per frame: passes one finished attempt to the service.
    void OnUpdate();

private:
    struct DownResInfoEx : DownloadAttempt {
        int Id = 0;
        int ThreadId = 0;
        std::string Error;
        std::atomic<int64_t>* bytes_received = nullptr;  ///< Its entry of `_byteDownloadedDic`.
    };

    /// A worker index. Its loops take turns on its thread, so a start right after a stop neither loses nor doubles it.
    struct Lane {
        bool running = false;
        std::stop_source leave;
        Worker thread{"download"};
        ~Lane() { leave.request_stop(); }
    };

    void StartLanes(int count);
    void RunLoop(int index, std::stop_token leave, std::stop_token cancel);

    ResService& mService;
    int _requestId = 0;
    Mailbox<DownResInfoEx> RequestQueue;
    Mailbox<DownResInfoEx> ResponseQueue;
    std::unordered_map<int, std::atomic<int64_t>> _byteDownloadedDic;
    std::deque<Lane> mLanes;
};

}  // namespace vyr
