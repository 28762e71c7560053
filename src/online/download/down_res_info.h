#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "online/update/diff_file_list.h"
#include "platform/base/text.h"

namespace vyr {

enum class DownloadResult { UNHANDLE = 0, SUCCESS = 1, FAILED = 2, TIME_OUT = 3, MD5_NOT_MATCH = 4 };

struct DownResInfo;

/// Called once, on the main thread. After `SUCCESS` the file and its database row are in place.
using DownloadFileCompleteCallback = std::function<void(const DownResInfo&)>;

/// One file's download. It moves from the queue to a downloader and back, so one thread has it at a time.
struct DownResInfo : DataInfo {
    DownResInfo() = default;
    /// A request for `file`, to be written to `path` in the writable folder.
    DownResInfo(std::string path, const DataInfo& file);

    std::string Path;
    int RetryTime = 0;  ///< Attempts that have failed.
    /// The queue takes it out of the record, so that it never reaches another thread.
    DownloadFileCompleteCallback Callback;
    DownloadResult Result = DownloadResult::UNHANDLE;
    int64_t Size = 0;  ///< Bytes received; `size` is what the list promised.
    Bytes Buffer;
    std::string OutputPath;
    vyr::FileType FileType = vyr::FileType::NormalFile;
    bool FromBatch = false;  ///< See `ResService::WithdrawBatchFiles`.
    uint64_t Round = 0;      ///< The round of downloads that asked for it; see `ResService::CurrentRound`.
};

}  // namespace vyr
