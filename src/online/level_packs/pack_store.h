#pragma once

#include <string>

#include "online/http/http_request.h"
#include "platform/base/json_fwd.h"

/// What the two managers of level packs share.
namespace vyr::pack_store {

// In the writable folder.
inline constexpr const char* kRemoteInfoPath = "pack/remote_pack_info.json";
inline constexpr const char* kLocalInfoPath = "pack/local_pack_info.json";

/// Writes the server's list of packs, unless it is empty.
void SaveRemoteInfo(const Json& json);
/// The address of a file of the current update.
std::string UrlOf(const std::string& path);
/// Makes one attempt, and returns its id.
int Fetch(std::string url, HttpCallback on_result);

}  // namespace vyr::pack_store
