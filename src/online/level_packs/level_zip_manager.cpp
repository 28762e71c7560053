/*
 * Takes a level archive from the server's list to unpacked files: GetAvailableZip gives the list,
 * DownloadLevelZip fetches and stores an archive, and ExtractZip unpacks what was stored. The
 * class keeps no state of its own between these steps, since the lists are files and the running
 * work belongs to HttpAccessor and ZipLoader. Download ids come from the former and unzip ids from
 * the latter, so they are not interchangeable.
 */
#include "online/level_packs/level_zip_manager.h"

#include "client/core/config/client_info.h"
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "foundation/log/ylog.h"
#include "online/http/http_accessor.h"
#include "online/level_packs/pack_store.h"
#include "online/update/res_service.h"
#include "online/zip/zip_loader.h"
#include "platform/base/file.h"

namespace vyr {
namespace {

/// The list comes from the configuration's host, by plain HTTP. A port that serves anything else is left out.
std::string PackListUrl() {
    std::string_view host = ClientInfo::ConfigUrl;
    // Must be read before the scheme is cut off. An address without a scheme does not count as
    // plain, so it loses its port too.
    const bool is_plain = ToLower(host).starts_with("http://");
    if (const size_t scheme_end = host.find("://"); scheme_end != host.npos) host.remove_prefix(scheme_end + 3);
    // The path goes before the user part is looked for, because an "@" in the path would otherwise
    // be taken for its end.
    host = host.substr(0, host.find_first_of("/?#"));
    // Without an "@", npos + 1 wraps to 0 and nothing is removed.
    host.remove_prefix(host.rfind('@') + 1);
    // A bare IPv6 host such as "[::1]" ends with a bracket and has no port; cutting at its last
    // colon would break the address. "[::1]:443" does lose its port.
    if (!is_plain && !host.ends_with(']')) host = host.substr(0, host.rfind(':'));
    return Format("http://{0}/control/level_pack.php?os_type={1}", host, ClientInfo::GetOsType());
}

bool StoreArchive(const std::string& path, const std::string& md5, const HttpRequestResult& reply) {
    if (!reply.Error.empty()) {
        YLog::Log("LevelZipManager Download Error: {0}", reply.Error);
        return false;
    }
    // Compared before the write, so a mismatch leaves a file already at that path untouched. Case
    // is ignored because hex digits may come in either.
    if (!EqualsIgnoreCase(Util::MD5Buffer(reply.Buffer), md5)) {
        YLog::Log("LevelZipManager Download MD5 not match: {0}", path);
        return false;
    }
    return FileHelperEx::WriteFile(reply.Buffer, Util::GetWritablePath(path));
}

}  // namespace

void LevelZipManager::SaveAvailableJson(const Json& json) {
    pack_store::SaveRemoteInfo(json);
}

void LevelZipManager::SaveAvailableJson(const std::string& json) {
    // The text is stored as it came, without parsing. An empty file would pass for a stored list
    // in GetAvailableZip and keep it from asking the server.
    if (!json.empty()) FileHelperEx::WriteAllText(pack_store::kRemoteInfoPath, json);
}

void LevelZipManager::SetLocalLevel(int level) {
    ResService::Instance().SetLocalLevel(level);
}

void LevelZipManager::SaveLocalPackInfo(const std::string& info) {
    FileHelperEx::WriteAllText(pack_store::kLocalInfoPath, info);
}

std::string LevelZipManager::GetLocalPackInfo() const {
    return ReadFile(Util::GetWritablePath(pack_store::kLocalInfoPath)).value_or("");
}

void LevelZipManager::GetAvailableZip(ListCallback callback) {
    // The file decides, not a value in memory, so the stored list also serves later runs until
    // SaveAvailableJson replaces it.
    if (const std::optional<Bytes> stored = ReadFile(Util::GetWritablePath(pack_store::kRemoteInfoPath))) {
        if (callback) callback(*stored, true);
        return;
    }
    pack_store::Fetch(PackListUrl(),
                      [self = Share(this), callback = std::move(callback)](const HttpRequestResult& reply) {
                          self->SaveAvailableJson(reply.Content);
                          if (callback) callback(reply.Content, reply.Error.empty());
                      });
}

int LevelZipManager::DownloadLevelZip(const std::string& url, const std::string& md5, ArchiveCallback callback) {
    // A refused name still gets its id and its later callback: the request fails for want of an address.
    const bool is_safe = StaysInside(url);
    if (!is_safe) YLog::LogWarning("LevelZipManager archive leaves the writable directory: {0}", url);
    // `url` serves as both the remote path and the local one. The fetch allows a single attempt,
    // so the id returned here is also the one in the reply.
    return pack_store::FetchArchive(is_safe ? pack_store::UrlOf(url) : "",
                                    [url, md5, callback = std::move(callback)](const HttpRequestResult& reply) {
                                        // An archive that arrives but fails the MD5 check or the
                                        // write is reported like a failed transfer, with size 0.
                                        const bool stored = StoreArchive(url, md5, reply);
                                        if (callback)
                                            callback(reply.Id, url, stored ? std::ssize(reply.Buffer) : 0, stored);
                                    });
}

int64_t LevelZipManager::GetByteDownloaded(int requestId) const {
    return HttpAccessor::Instance().GetByteDownloaded(requestId);
}

int LevelZipManager::ExtractZip(std::vector<std::string> list, std::function<void(bool success)> callback) {
    return ZipLoader::Instance().UnzipFile(std::move(list),
                                           [callback = std::move(callback)](ZipLoader::UnzipResult result) {
                                               // The scripts learn only success or not; the other
                                               // results of ZipLoader all become false.
                                               if (callback) callback(result == ZipLoader::UnzipResult::Success);
                                           });
}

int64_t LevelZipManager::GetUnzipBytes(int id) const {
    return ZipLoader::Instance().GetUnzipBytes(id);
}

void LevelZipManager::StopZipFile(bool flag) {
    ZipLoader::Instance().StopZipFile(flag);
}

}  // namespace vyr
