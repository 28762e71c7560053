#pragma once

#include <atomic>
#include <cstdint>
#include <stop_token>

#include "online/download/down_res_info.h"
#include "platform/base/worker.h"

namespace vyr {

class ResService;
struct DownloadAttempt;

/// One slot of the provider `Download_ThreadPool`: it runs one attempt at a time, from the main resource root, and
/// hands it straight to the service's finish queue. Destroying it cancels the attempt and waits for it.
class WWWDownloader {
public:
    /// Milliseconds to wait for the reply's headers, and for each span in which the body makes too little progress;
    /// `ResService::ResDownloadTimeoutSecond` when that is shorter. A body that keeps coming takes what it needs.
    static constexpr int MAX_TIME_OUT = 30000;

    explicit WWWDownloader(ResService& service) : mService(service) {}

    /// Starts an attempt. The slot must be idle.
    void CreateWWWDownloader(DownResInfo record);
    /// Cancels the attempt in hand, waits for it and leaves the slot idle.
    void Reset();

    /// Stays true until the attempt has been handed back.
    bool isDownloading() const { return mIsDownloading; }
    int64_t bytesDownloaded() const { return mByteDownload; }

private:
    void Run(DownloadAttempt attempt, std::stop_token stop);

    ResService& mService;
    std::atomic<bool> mIsDownloading = false;
    std::atomic<int64_t> mByteDownload = 0;
    Worker mThread{"download slot"};
};

}  // namespace vyr
