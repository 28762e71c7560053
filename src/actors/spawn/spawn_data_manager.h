#pragma once

#include <memory>
#include <string>

#include "actors/spawn/spawn_data.h"
#include "foundation/common/singleton.h"
#include "platform/base/ordered_map.h"

namespace vyr {

class NPCSpawn;

/// Lists the `SpawnData` for which models wait.
class SpawnDataManager : public Singleton<SpawnDataManager> {
public:
    /// Nothing when the key is listed.
    void AddSpawnData(const std::string& key, std::shared_ptr<SpawnData> data);
    /// Once a frame: has the models that are to ask again do so, then serves every entry that is ready.
    void OnUpdate();
    /// Forgets the entries; the models that are to ask again still do.
    void Clear() { mSpawnDataMap.clear(); }
    /// The builders of the models whose `SpawnData` was destroyed while they waited. Each that still builds its model
    /// at the next pass asks for the look again.
    void AskAgain(std::vector<std::weak_ptr<NPCSpawn>> builders);
    int PendingCount() const { return static_cast<int>(mSpawnDataMap.size()); }

private:
    OrderedMap<std::string, std::shared_ptr<SpawnData>> mSpawnDataMap;
    std::vector<std::weak_ptr<NPCSpawn>> mAskAgain;
};

}  // namespace vyr
