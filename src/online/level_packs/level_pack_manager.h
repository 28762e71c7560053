#pragma once

#include <functional>
#include <map>
#include <optional>

#include "foundation/common/singleton.h"
#include "online/update/diff_file_list.h"
#include "platform/base/json_fwd.h"

namespace vyr {

struct HttpRequestResult;

/// Lets the scripts grow a partial install by resource levels, file by file. Main thread only.
class LevelPackManager : public Singleton<LevelPackManager> {
public:
    /// There is no count after a failure.
    using ListCallback = std::function<void(int level, std::optional<int> count, bool success)>;
    using LevelCallback = std::function<void(int level)>;
    /// Sizes in MB, the speed in bytes per millisecond.
    using InfoCallback = std::function<void(float total, float done, float speed, int files, int files_done)>;

    /// Stores the server's list of packs, unless it is empty.
    void SaveAvailableLevelJson(const Json& json);
    void SetLocalLevel(int level);
    int GetLoalLevel() const;

    /// Finds the level's files that need an update. For a level that is known already it calls back at once.
    void GetAvailableLevelJson(int level, ListCallback callback);
    /// Fetches those files in place of any running batch, and calls back whether or not that succeeds; after a failure
    /// the level's files are still listed. False, with no call, for a level that was never listed.
    bool DownloadLevelRes(int level, LevelCallback allCallback);
    void GetDownLoadInfo(const InfoCallback& callback) const;
    bool GetDownloadState() const;

private:
    /// The number of files that need an update; nothing when the reply is no list.
    std::optional<int> TakeLevelList(int level, const HttpRequestResult& reply);

    std::map<int, DiffFileList> diffFileDic;
};

}  // namespace vyr
