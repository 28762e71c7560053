#pragma once

#include <array>
#include <functional>
#include <unordered_map>
#include <utility>

#include "foundation/common/singleton.h"
#include "platform/base/math.h"
#include "platform/base/ordered_map.h"
#include "platform/lua/reference.h"

namespace vyr {

enum class AoiType {
    MainRole = 1,
    NPC = 2,
    Door = 3,
    SceneEffect = 4,
    ScenePrefab = 5,
    JumpPoint = 6,
    SpecailSceneObj = 7,
    AoiCount = 8,
};

/// The area of interest: announces the markers that come near a watcher, and those that it leaves behind.
/// Positions and radii are in the cells of `MapInstance`.
///
/// Only entities that have moved far enough are paired again; a marker just outside its radius is "hot", and is
/// measured every frame. A marker interests one watcher at most, and leaves only when that watcher has moved.
/// Callbacks may change anything: deleted entities are skipped, and new ones wait for the next update.
class Aoi : public Singleton<Aoi> {
public:
    using aoiDelegate = std::function<void(AoiType type, int typeId)>;

    Aoi();

    /// It starts disabled.
    void SetEnable(bool enabled) { mEnabled = enabled; }
    void OnUpdate();
    /// Ignores a radius below 0. Throws `Error` for a type outside 0..15.
    void SetRadis(AoiType type, float enter, float leave);

    /// Returns the entity's id. An entity that exists stays as it is.
    int AddEntity(bool isWatcher, AoiType type, int typeId, Vector2 pos);
    void EntityUpdate(int id, Vector2 pos);
    void ChangeType(int id, bool isWatcher);
    // Neither announces anything.
    void DelEntity(AoiType type, int typeId);
    void ClearAll();

    // Each type has one callback of each kind. The script's is called first.
    void RegisterEnterCallBack(AoiType type, lua::Function callback) {
        mEnterCallBackMap[type].script = std::move(callback);
    }
    void RegisterLeaveCallBack(AoiType type, lua::Function callback) {
        mLeaveCallBackMap[type].script = std::move(callback);
    }
    void RegisterEnterCallBackDelegate(AoiType type, aoiDelegate callback) {
        mEnterCallBackMap[type].host = std::move(callback);
    }
    void RegisterLeaveCallBackDelegate(AoiType type, aoiDelegate callback) {
        mLeaveCallBackMap[type].host = std::move(callback);
    }

private:
    enum Mode { Move = 1, Hot = 2, Interest = 4 };

    struct Entity {
        AoiType type;
        int typeId;
        uint64_t serial;  ///< Rises in the order of adding, which is the order of the announcements.
        bool isWatcher;
        Vector2 curPos;
        Vector2 lastPos;  ///< Where it was last found to have moved.
        int version = 0;  ///< Counts its changes of role.
        int mode = 0;
        bool deleted = false;
    };
    using EntityPtr = std::shared_ptr<Entity>;
    using Entities = std::vector<EntityPtr>;

    struct EntityPair {
        EntityPtr watcher;
        EntityPtr marker;
        int watcherVersion;
        int markerVersion;
        bool dropped = false;

        void Drop();
    };

    /// Squared.
    struct Radii {
        float enter = 0;
        float leave = 0;
        float hot = 0;
    };

    struct Callbacks {
        lua::Function script;
        aoiDelegate host;
    };
    using CallbackMap = std::unordered_map<AoiType, Callbacks>;

    static constexpr float mDefaultEnterRadis = 39;
    static constexpr float mDefaultLeaveRadis = 45;
    static constexpr float mHotFactor = 2.5f;
    static constexpr float mMoveFactor = 0.25f;

    static int IdOf(AoiType type, int typeId);
    static constexpr Radii MakeRadii(float enter, float leave) {
        return {enter * enter, leave * leave, enter * enter * mHotFactor};
    }
    Radii RadiiOf(const Entity& marker) const;
    void MarkMoved(const EntityPtr& entity);

    void UpdateHotPairs();
    void CheckLeaves();
    /// Leaves out the entities added after the serial `newest`.
    void SortEntities(uint64_t newest);
    void Pair(const Entities& watchers, const Entities& markers);
    void Enter(const EntityPtr& watcher, const EntityPtr& marker);
    static void Announce(const CallbackMap& callbacks, const Entity& marker);

    bool mEnabled = false;
    bool mUpdating = false;
    float mMinEnterRadis = mDefaultEnterRadis;
    float mMoveRadis2 = mDefaultEnterRadis * mDefaultEnterRadis * mMoveFactor;
    std::array<Radii, 16> mRadii;

    uint64_t mLastSerial = 0;
    OrderedMap<int, EntityPtr> mEntityMap;
    Entities mWatchers;  ///< In the order of adding.
    Entities mMoved;     ///< Those with the `Move` bit, so that a quiet frame looks at no others.
    OrderedMap<EntityPtr, Entities> mWatcherInterestMap;
    std::vector<EntityPair> mHotEntityPair;
    Entities mStaticWatcher, mMoveWatcher, mStaticMarker, mMoveMarker;

    CallbackMap mEnterCallBackMap;
    CallbackMap mLeaveCallBackMap;
};

}  // namespace vyr
