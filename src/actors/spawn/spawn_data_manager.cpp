#include "actors/spawn/spawn_data_manager.h"

#include <unordered_set>

#include "actors/spawn/npc_spawn.h"

namespace vyr {

void SpawnDataManager::AddSpawnData(const std::string& key, std::shared_ptr<SpawnData> data) {
    if (!data) return;
    // A look that a purge destroyed has a new `SpawnData` under its key.
    const auto [listed, added] = mSpawnDataMap.emplace(key, data);
    if (!added && listed->second->IsDestroyed()) listed->second = std::move(data);
}

void SpawnDataManager::AskAgain(std::vector<std::weak_ptr<NPCSpawn>> builders) {
    mAskAgain.insert(mAskAgain.end(), builders.begin(), builders.end());
}

void SpawnDataManager::OnUpdate() {
    const auto self = Share(this);
    // After the purge is over, so that what it still clears does not spoil the new loads.
    std::unordered_set<const NPCSpawn*> asked;
    for (const std::weak_ptr<NPCSpawn>& waiting : std::exchange(mAskAgain, {})) {
        const std::shared_ptr<NPCSpawn> builder = waiting.lock();
        if (builder && asked.insert(builder.get()).second) builder->AskAgain();
    }
    for (const std::string& key : mSpawnDataMap.Keys()) {
        const auto listed = mSpawnDataMap.find(key);
        if (listed == mSpawnDataMap.end()) continue;
        const std::shared_ptr<SpawnData> data = listed->second;
        // After a purge by one of the handlers, the key may be listed again for a new load.
        if (data->UpdateSpawn() && mSpawnDataMap.find(key) != mSpawnDataMap.end() &&
            mSpawnDataMap.find(key)->second == data) {
            mSpawnDataMap.erase(key);
        }
    }
}

}  // namespace vyr
