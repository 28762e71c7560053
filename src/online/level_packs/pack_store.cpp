#include "online/level_packs/pack_store.h"

#include "client/core/config/client_info.h"
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "online/http/http_accessor.h"
#include "platform/base/json.h"

namespace vyr::pack_store {

void SaveRemoteInfo(const Json& json) {
    if (json.is_structured() && !json.empty()) FileHelperEx::WriteAllText(kRemoteInfoPath, WriteJson(json));
}

std::string UrlOf(const std::string& path) {
    return Util::GetHTTPDownloadPath(path, ClientInfo::remoteResVersion, /*useBakUrl=*/false);
}

int Fetch(std::string url, HttpCallback on_result) {
    constexpr int kTimeoutMs = 15000;
    return HttpAccessor::Instance().StartRequestGetEx(std::move(url), std::move(on_result), kTimeoutMs, 0);
}

}  // namespace vyr::pack_store
