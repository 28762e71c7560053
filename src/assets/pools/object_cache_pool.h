#pragma once

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/base/ordered_map.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class SceneObject;

/// Keeps idle scene objects under the name of what they were made from. It creates nothing: its owner parks objects
/// and takes them back, and gets those that the cache evicts through its release callback.
class ObjectCachePool {
public:
    /// Gets null for an object that has died in the cache. It must not use the cache.
    using ReleaseCacheHandle = std::function<void(SceneObject*)>;

    /// The idle objects of one key, oldest first.
    class CachedObjectInfo {
    public:
        /// False, and a weight of -1, for an empty key.
        bool InitCache(std::string key, ReleaseCacheHandle releaser);
        int GetFreeCacheCount() const { return static_cast<int>(mObjects.size()); }
        bool ContainsObj(const SceneObject& object) const;
        void AddToCache(SceneObject& object);
        SceneObject* TryHitCache();
        /// Releases the oldest objects and returns how many there were.
        int Shrink(int shrinkCount);
        void DestroyAllCache();

        /// The real time of the last hit; 0 without one.
        float GetWeight() const { return Weight; }
        void UpdateWeight(float weight) { Weight = weight; }

        std::string Key;

    private:
        int Release(int count, int unload_weight);

        float Weight = -1;
        std::deque<Handle<SceneObject>> mObjects;
        ReleaseCacheHandle mReleaser;
    };

    /// `maxCacheCount` is no cap: an add at that many idle objects first sheds a third of every key.
    ObjectCachePool(ReleaseCacheHandle releaser, int maxCacheCount);

    /// False for an empty key, no object or one that is parked there already; the caller then still owns it. A parked
    /// object's use ends, so the handles that scripts took of it and of its components are dead.
    bool AddCache(const std::string& key, SceneObject* object);
    /// Takes out the key's oldest object. Null when there is none, or when that one has died in the cache.
    SceneObject* TryHitCache(const std::string& key);

    /// Call it every frame. At the pace of the quality tier it thins out the keys that have gone without a hit.
    void Update();
    /// From now on the key loses, at each thinning, as many objects as it has idle ones for each of `objectCount`.
    void CalShrinkSpeed(const std::string& key, int objectCount);
    void TryFixPool();
    /// Releases every object and forgets every key, but not their shrink speeds.
    void ClearAllCache();

    /// True also for a key that hits have emptied, until a thinning drops it.
    bool IsContainCacheInfo(const std::string& key) const { return pool.contains(key); }
    CachedObjectInfo* GetCacheInfo(const std::string& key);
    /// The key's entry, created when missing. Null for an empty key.
    CachedObjectInfo* AddCacheInfo(const std::string& key);
    int GetAllCacheCount() const;

private:
    int ShrinkStep(const CachedObjectInfo& info, float idle, float worn_time) const;

    ReleaseCacheHandle releaseHandle;
    int mCacheBlockMaxCount;
    float mLastUpdateTime;
    OrderedMap<std::string, CachedObjectInfo> pool;
    std::unordered_map<std::string, int> shrinkSpeed;
};

}  // namespace vyr
