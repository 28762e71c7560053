#include "actors/spawn/spawn_data.h"

#include <algorithm>

#include "actors/spawn/npc_spawn.h"
#include "actors/spawn/spawn_data_manager.h"
#include "actors/spawn/spawn_hooks.h"
#include "foundation/log/ylog.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

ObjectSpawn* BuilderOf(EntitySpawnData entry) {
    return SpawnHooks::Get().builder_of(entry.mId);
}

}  // namespace

bool SpawnData::UpdateSpawn() {
    if (mDestroyed) return true;
    if (!IsReadyOrCreated()) return false;
    // Only the builder that loaded holds the part with which the template is dressed.
    if (IsReady() && !mEntitySpawnDataList.empty() && !BuilderOf(mEntitySpawnDataList.front())) return !HandOverLoad();

    const std::vector<EntitySpawnData> served = std::exchange(mEntitySpawnDataList, {});
    for (auto entry = served.begin(); entry != served.end(); ++entry) {
        // A handler has purged the look: those that it has not yet reached ask for it again.
        if (mDestroyed) return AskAgain({entry, served.end()}), true;
        if (ObjectSpawn* builder = BuilderOf(*entry)) {
            // One that fell back to its dummy when its own load failed is built from the template as well.
            builder->LeaveFallbackDummy();
            builder->CallLoadCompleteEvent();
        }
    }
    return mEntitySpawnDataList.empty();
}

/// Has the first model that is left, and that can load the look, load it again. False when there is none.
bool SpawnData::HandOverLoad() {
    vyr::Destroy(std::exchange(mCharacterAssetSO, nullptr));
    mEntitySpawnDataList.erase(mEntitySpawnDataList.begin(), std::ranges::find_if(mEntitySpawnDataList, BuilderOf));
    // A script may have changed a record since its model joined. Such a model would load nothing, so it goes on
    // waiting behind the next one.
    const auto loader = std::ranges::find_if(mEntitySpawnDataList, [](EntitySpawnData entry) {
        return BuilderOf(entry) && NPCSpawn::CanLoad(SpawnHooks::Get().record_of(entry.mId));
    });
    if (loader == mEntitySpawnDataList.end()) {
        mStatus = SpawnStatus::EMPTY;
        return false;
    }
    std::rotate(mEntitySpawnDataList.begin(), loader, std::next(loader));
    mStatus = SpawnStatus::LOADING;
    const EntitySpawnData next = mEntitySpawnDataList.front();
    ObjectSpawn* builder = BuilderOf(next);
    // On a dummy it would load nothing, and all would wait for good.
    builder->LeaveFallbackDummy();
    builder->CreateWithConfig(SpawnHooks::Get().record_of(next.mId));
    return true;
}

void SpawnData::AddLoader(EntitySpawnData entry) {
    std::erase_if(mEntitySpawnDataList, [entry](EntitySpawnData waiting) { return waiting.mId == entry.mId; });
    mEntitySpawnDataList.insert(mEntitySpawnDataList.begin(), entry);
    mStatus = SpawnStatus::LOADING;
}

void SpawnData::LoadFailed(const std::string& bundle_url) {
    if (mStatus != SpawnStatus::LOADING) return;
    mStatus = SpawnStatus::EMPTY;
    std::vector<int> untold;
    for (EntitySpawnData& entry : mEntitySpawnDataList) {
        if (!std::exchange(entry.mTold, true)) untold.push_back(entry.mId);
    }
    for (const int id : untold) {
        if (const ObjectSpawn* builder = BuilderOf({id})) builder->WarnNotBuilt(bundle_url);
    }
}

SceneObject* SpawnData::Spawn() const {
    if (mCharacterAssetSO) return mCharacterAssetSO->Clone();
    YLog::LogWarning("Warning: Npc Spawn from null gameobject!!!");
    return SceneObject::Create();
}

void SpawnData::Destroy() {
    mDestroyed = true;
    AskAgain(std::exchange(mEntitySpawnDataList, {}));
    vyr::Destroy(std::exchange(mCharacterAssetSO, nullptr));
}

void SpawnData::AskAgain(const std::vector<EntitySpawnData>& waiting) {
    std::vector<std::weak_ptr<NPCSpawn>> builders;
    for (const EntitySpawnData entry : waiting) {
        if (auto* builder = dynamic_cast<NPCSpawn*>(BuilderOf(entry))) builders.push_back(Share(builder));
    }
    SpawnDataManager::Instance().AskAgain(std::move(builders));
}

}  // namespace vyr
