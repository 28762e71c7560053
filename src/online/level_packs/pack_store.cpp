/*
 * Stores the server's pack list and starts the fetches for both level managers. The fetches share
 * one time-out but differ in what it bounds and in how large a body may be; each returns the id of
 * its request.
 */
#include "online/level_packs/pack_store.h"

#include "client/core/config/client_info.h"
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "online/http/http_accessor.h"
#include "platform/base/json.h"

namespace vyr::pack_store {

void SaveRemoteInfo(const Json& json) {
    // Only a filled object or array is written, so a null or a plain value leaves the stored list
    // as it was.
    if (json.is_structured() && !json.empty()) FileHelperEx::WriteAllText(kRemoteInfoPath, WriteJson(json));
}

std::string UrlOf(const std::string& path) {
    return Util::GetHTTPDownloadPath(path, ClientInfo::remoteResVersion, /*useBakUrl=*/false);
}

namespace {

constexpr int kTimeoutMs = 15000;
/// An archive is held in memory whole before it is checked, as a downloaded file is.
constexpr int64_t kMostArchiveBytes = int64_t{1} << 30;

/// With `most_bytes` 0, the body may hold as much as a reply.
int FetchDownload(std::string url, HttpCallback on_result, int64_t most_bytes) {
    return HttpAccessor::Instance().StartRequestGetEx({.Url = std::move(url),
                                                       .Timeout = kTimeoutMs,
                                                       .IsDownload = true,
                                                       .MaxBody = most_bytes,
                                                       .Callback = std::move(on_result)});
}

}  // namespace

int Fetch(std::string url, HttpCallback on_result) {
    // Not a download, so the 15 seconds bound the whole attempt, body included. FetchList and
    // FetchArchive may take longer as long as the body keeps making progress.
    return HttpAccessor::Instance().StartRequestGetEx(std::move(url), std::move(on_result), kTimeoutMs, 0);
}

int FetchList(std::string url, HttpCallback on_result) {
    return FetchDownload(std::move(url), std::move(on_result), 0);
}

int FetchArchive(std::string url, HttpCallback on_result) {
    // The limit is 2^30 bytes, 1 GiB, and replaces the client's reply limit, which still holds for
    // FetchList.
    return FetchDownload(std::move(url), std::move(on_result), kMostArchiveBytes);
}

}  // namespace vyr::pack_store
