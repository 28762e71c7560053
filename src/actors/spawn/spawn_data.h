#pragma once

#include <vector>

#include "platform/engine/object/handle.h"

namespace vyr {

class SceneObject;

struct EntitySpawnData {
    /// The model's id.
    int mId = 0;
};

/// What the single-part characters of one manager key share: their template, and the queue for it.
class SpawnData {
public:
    /// READY is loaded; Created is dressed too.
    enum class SpawnStatus { EMPTY = 0, LOADING = 1, READY = 2, Created = 3 };

    SpawnStatus GetSpawnStatus() const { return mStatus; }
    void SetSpawnStatus(SpawnStatus status) { mStatus = status; }
    bool IsEmpty() const { return mStatus == SpawnStatus::EMPTY; }
    bool IsReady() const { return mStatus == SpawnStatus::READY; }
    bool IsCreated() const { return mStatus == SpawnStatus::Created; }
    bool IsReadyOrCreated() const { return IsReady() || IsCreated(); }
    bool IsInvalidStatus() const { return IsReadyOrCreated() && !mCharacterAssetSO; }

    void AddRequestEntityUID(EntitySpawnData entry) { mEntitySpawnDataList.push_back(entry); }
    /// Once the template is loaded, completes the models that wait for it. Those that their handlers add are served by
    /// the next call. True when nobody waits any more.
    bool UpdateSpawn();
    /// A copy of the template; an empty object and a warning when there is none.
    SceneObject* Spawn() const;

    /// Forgets the queue and destroys the template, for good.
    void Destroy();
    bool IsDestroyed() const { return mDestroyed; }

    /// The template's root.
    Handle<SceneObject> mCharacterAssetSO;

private:
    bool HandOverLoad();

    std::vector<EntitySpawnData> mEntitySpawnDataList;
    SpawnStatus mStatus = SpawnStatus::EMPTY;
    bool mDestroyed = false;
};

}  // namespace vyr
