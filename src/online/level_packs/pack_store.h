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
/// Makes one attempt, bounded as a whole by 15 s, and returns its id.
int Fetch(std::string url, HttpCallback on_result);
/// The same for a level's list of files, which is a download of the update and may come over a slow link: 15 s bound
/// the wait for the reply and each span in which too little of it arrives, but not the whole attempt.
int FetchList(std::string url, HttpCallback on_result);
/// The same for an archive, which may also be far larger than a list: its body may hold up to 1 GiB.
int FetchArchive(std::string url, HttpCallback on_result);

}  // namespace vyr::pack_store
