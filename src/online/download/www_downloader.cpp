#include "online/download/www_downloader.h"

#include <algorithm>

#include "foundation/log/ylog.h"
#include "online/download/download_attempt.h"
#include "online/update/res_service.h"

namespace vyr {
namespace {

using Failure = TransferResult::Failure;

void LogFailure(const TransferResult& reply, const std::string& url) {
    if (reply.failure == Failure::Invalid) {
        YLog::Log("[KeyPath]HttpWebRequest Exception: {0}, file: {1}", reply.error, url);
    } else if (reply.failure == Failure::Status || reply.status == 0) {
        YLog::Log("[KeyPath]Http Response WebException: {0}, status code: {1}, file: {2}", reply.error, reply.status,
                  url);
    } else {
        YLog::Log("[KeyPath] ReadCallBack WebException: {0}, status code: {1}, file: {2}", reply.error, reply.status,
                  url);
    }
}

}  // namespace

void WWWDownloader::CreateWWWDownloader(DownResInfo record) {
    YLog::Log("CreateWWWDownloader: {0}", record.Path);
    DownloadAttempt attempt(std::move(record), /*use_backup_root=*/false);
    attempt.transfer.timeout_ms = std::min(MAX_TIME_OUT, attempt.timeout_ms);
    mByteDownload = 0;
    mIsDownloading = true;
    mThread.Post([this, attempt = std::move(attempt)](std::stop_token stop) mutable { Run(std::move(attempt), stop); });
}

void WWWDownloader::Reset() {
    mThread.Stop();
    mByteDownload = 0;
    mIsDownloading = false;
}

void WWWDownloader::Run(DownloadAttempt attempt, std::stop_token stop) {
    const TransferResult reply = attempt.Run(mService, mByteDownload, stop);
    if (!reply.Succeeded()) LogFailure(reply, attempt.transfer.url);
    if (reply.failure == Failure::TimeOut) attempt.record.Result = DownloadResult::TIME_OUT;
    mService.HttpDownloadComplete(std::move(attempt.record));
    mIsDownloading = false;
}

}  // namespace vyr
