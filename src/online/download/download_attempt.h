#pragma once

#include <atomic>
#include <cstdint>
#include <stop_token>

#include "online/download/down_res_info.h"
#include "platform/engine/net/transfer.h"

namespace vyr {

class ResService;

/// One try at fetching a file, as both providers make it. It is prepared on the main thread, where the settings live,
/// and run on another.
struct DownloadAttempt {
    DownloadAttempt(DownResInfo file, bool use_backup_root);

    /// Fetches the body, checks it, replaces the file and then stores its row. The outcome is in `record.Result`.
    /// A body that is larger than the listed size, by more than a small margin, fails without being read to its end;
    /// so does one of a file listed without a size that is larger than the HTTP client's reply limit.
    /// Returns how the transfer went, for the caller to log; a failed one is always `FAILED`.
    TransferResult Run(ResService& service, std::atomic<int64_t>& bytes_received, std::stop_token stop);

    DownResInfo record;
    Transfer transfer;  ///< The provider sets its time limits.
    int timeout_ms;     ///< `ResService::ResDownloadTimeoutSecond`.
    bool check_md5;
    /// The version that the file's row had when the attempt was prepared.
    int row_version;

private:
    /// Nothing is written when the attempt's round has ended.
    DownloadResult Store(ResService& service, Bytes body);
    DownloadResult Replace(ResService& service);
};

}  // namespace vyr
