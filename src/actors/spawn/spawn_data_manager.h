#pragma once

#include <memory>
#include <string>

#include "actors/spawn/spawn_data.h"
#include "foundation/common/singleton.h"
#include "platform/base/ordered_map.h"

namespace vyr {

/// Lists the `SpawnData` for which models wait.
class SpawnDataManager : public Singleton<SpawnDataManager> {
public:
    /// Nothing when the key is listed.
    void AddSpawnData(const std::string& key, std::shared_ptr<SpawnData> data);
    /// Once a frame: serves every entry that is ready.
    void OnUpdate();
    void Clear() { mSpawnDataMap.clear(); }
    int PendingCount() const { return static_cast<int>(mSpawnDataMap.size()); }

private:
    OrderedMap<std::string, std::shared_ptr<SpawnData>> mSpawnDataMap;
};

}  // namespace vyr
