#include "actors/spawn/spawn_data_manager.h"

namespace vyr {

void SpawnDataManager::AddSpawnData(const std::string& key, std::shared_ptr<SpawnData> data) {
    if (data) mSpawnDataMap.emplace(key, std::move(data));
}

void SpawnDataManager::OnUpdate() {
    const auto self = Share(this);
    for (const std::string& key : mSpawnDataMap.Keys()) {
        const auto listed = mSpawnDataMap.find(key);
        if (listed == mSpawnDataMap.end()) continue;
        const std::shared_ptr<SpawnData> data = listed->second;
        // After a purge by one of the handlers, the key may be listed again for a new load.
        if (data->UpdateSpawn() && !data->IsDestroyed()) mSpawnDataMap.erase(key);
    }
}

}  // namespace vyr
