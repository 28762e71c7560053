#pragma once

#include <string>
#include <vector>

#include "platform/engine/object/handle.h"

namespace vyr {

class SceneObject;

struct EntitySpawnData {
    /// The model's id.
    int mId = 0;
    /// Whether the model has been told that a load that it waits for failed.
    bool mTold = false;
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
    /// Makes the model the one that loads the template. It goes first, since the template is dressed with what it
    /// loads; others may still wait from a load that failed.
    void AddLoader(EntitySpawnData entry);
    /// The load cannot succeed, since the bundle can be neither loaded nor downloaded. Each model that waits is told,
    /// once while it waits; they go on waiting, and the next model to ask loads again.
    void LoadFailed(const std::string& bundle_url);
    /// Once the template is loaded, completes the models that wait for it. Those that their handlers add are served by
    /// the next call. True when nobody waits any more.
    bool UpdateSpawn();
    /// The model that loads the template, or that loaded it while it is not yet dressed; 0 when none waits.
    int LoaderId() const { return mEntitySpawnDataList.empty() ? 0 : mEntitySpawnDataList.front().mId; }
    /// A copy of the template; an empty object and a warning when there is none.
    SceneObject* Spawn() const;

    /// Destroys the template, for good. The models that wait ask again for the look, at the next frame, if they are
    /// still there.
    void Destroy();
    bool IsDestroyed() const { return mDestroyed; }

    /// The template's root.
    Handle<SceneObject> mCharacterAssetSO;

private:
    bool HandOverLoad();
    static void AskAgain(const std::vector<EntitySpawnData>& waiting);

    std::vector<EntitySpawnData> mEntitySpawnDataList;
    SpawnStatus mStatus = SpawnStatus::EMPTY;
    bool mDestroyed = false;
};

}  // namespace vyr
