#include "online/download/download_attempt.h"

#include <array>
#include <mutex>

#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "foundation/log/ylog.h"
#include "online/http/http_accessor.h"
#include "online/update/install_journal.h"
#include "online/update/res_service.h"
#include "online/update/version_list.h"
#include "platform/base/file.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

constexpr int kFirstRedirectStatus = 300;
/// What a body may hold beyond the size that the list gives, before it is refused without being read to its end.
constexpr int64_t kListedSizeMargin = 64 * 1024;

/// A file that its batch lists without a size, as a batch of paths does, is bounded by the remote list's size when
/// that list holds the same version. A file that no list gives a size, 0 being no size, is held in memory like any
/// reply, and so is bounded like one.
Transfer TransferOf(const DownResInfo& file, bool use_backup_root) {
    int64_t listed = file.size;
    if (listed <= 0) {
        const std::shared_ptr<const VersionList> remote = ResService::Instance().GetRemoteList();
        if (const DataInfo& entry = (*remote)[file.Path]; entry.version == file.version) listed = entry.size;
    }
    return {.url = Util::GetHTTPDownloadPath(file.Path, file.version, use_backup_root),
            .max_body_bytes = listed > 0 ? listed + kListedSizeMargin : HttpAccessor::Instance().ReplyLimit()};
}

/// Held while a file and its row are replaced, so that two attempts never leave the bytes of one under the version of
/// the other. Paths share a few locks.
std::mutex& LockOf(const std::string& path) {
    static std::array<std::mutex, 16> locks;
    return locks[std::hash<std::string>()(path) % locks.size()];
}

}  // namespace

DownloadAttempt::DownloadAttempt(DownResInfo file, bool use_backup_root)
    : record(std::move(file)),
      transfer(TransferOf(record, use_backup_root)),
      timeout_ms(ResService::ResDownloadTimeoutSecond > 0 ? ToInt(ResService::ResDownloadTimeoutSecond * 1000.0)
                                                          : Transfer::kDefaultTimeoutMs),
      check_md5(ResService::BCheckMd5),
      row_version(ResService::Instance().GetLocalDBResVersion(record.Path)) {}

TransferResult DownloadAttempt::Run(ResService& service, std::atomic<int64_t>& bytes_received, std::stop_token stop) {
    using Failure = TransferResult::Failure;
    record.Result = DownloadResult::FAILED;
    try {
        transfer.on_progress = [&](const TransferProgress& progress) { bytes_received = progress.received; };
        TransferResult reply = RunTransfer(transfer, std::move(stop));
        if (!reply.Succeeded()) return reply;
        // A redirection that led nowhere has a body too, which is not the file.
        if (reply.status >= kFirstRedirectStatus) return {Failure::Status, reply.status, "The reply is not the file"};
        record.Result = Store(service, std::move(reply.body));
        return reply;
    } catch (const std::exception& failure) {
        return {Failure::Invalid, 0, failure.what()};
    }
}

DownloadResult DownloadAttempt::Store(ResService& service, Bytes body) {
    const std::string md5 = Util::MD5Buffer(body);
    // The reply may leave out the checksums of the server's lists; a list is read whole before it is believed.
    const bool unlisted_list = record.md5.empty() && ResService::IsServerList(record.Path);
    if (!check_md5 || unlisted_list) {
        record.md5 = md5;
    } else if (!EqualsIgnoreCase(md5, record.md5)) {
        YLog::Log("[KeyPath]md5 error: {0}", record.Path);
        YLog::Log("[KeyPath]md5 1: {0}", md5);
        YLog::Log("[KeyPath]md5 2: {0}", record.md5);
        return DownloadResult::MD5_NOT_MATCH;
    }
    record.Size = std::ssize(body);
    record.Buffer = std::move(body);
    DownloadResult result = DownloadResult::FAILED;
    if (!service.WriteInRound(record.Round, [&] { result = Replace(service); })) {
        YLog::Log("[KeyPath] the download of a withdrawn round is dropped: {0}", record.Path);
    }
    return result;
}

DownloadResult DownloadAttempt::Replace(ResService& service) {
    const bool has_row = record.FileType == FileType::NormalFile;
    const std::lock_guard lock(LockOf(record.Path));
    // An attempt that outlived a stop may have been overtaken by one for a later version, which changed the row. A row
    // that was there before stands for no such attempt: the server may have gone back to an earlier version.
    const int row = has_row ? service.GetLocalDBResVersion(record.Path) : 0;
    if (has_row && FileExists(record.OutputPath) && row > record.version && row != row_version) {
        return DownloadResult::SUCCESS;
    }
    service.Journal().Keep(record.Path);
    if (has_row && FileExists(record.OutputPath)) service.BeginReplacingRes(record.Path);
    if (!FileHelperEx::WriteFile(record.Buffer, record.OutputPath)) return DownloadResult::FAILED;
    if (has_row) service.UpdateRes(record.Path, record.version, record.md5);
    return DownloadResult::SUCCESS;
}

}  // namespace vyr
