#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/common/singleton.h"
#include "platform/base/json_fwd.h"

namespace vyr {

/// Lets the scripts grow a partial install by resource levels that come as archives. Main thread only.
class LevelZipManager : public Singleton<LevelZipManager> {
public:
    using ListCallback = std::function<void(const std::string& text, bool success)>;
    /// The size is 0 after a failure.
    using ArchiveCallback = std::function<void(int id, const std::string& url, int64_t size, bool success)>;

    // Store the server's list of packs, unless it is empty.
    void SaveAvailableJson(const Json& json);
    void SaveAvailableJson(const std::string& json);
    void SetLocalLevel(int level);
    /// The scripts' own notes on what is installed; empty until some are saved.
    void SaveLocalPackInfo(const std::string& info);
    std::string GetLocalPackInfo() const;

    /// Reports the server's list of packs. Once one is stored it is reported at once, and never asked for again.
    void GetAvailableZip(ListCallback callback);
    /// Fetches the archive whose path is `url` to that path in the writable folder, and returns the request's id.
    int DownloadLevelZip(const std::string& url, const std::string& md5, ArchiveCallback callback);
    int64_t GetByteDownloaded(int requestId) const;

    // See `ZipLoader`.
    int ExtractZip(std::vector<std::string> list, std::function<void(bool success)> callback);
    int64_t GetUnzipBytes(int id) const;
    void StopZipFile(bool flag);
};

}  // namespace vyr
