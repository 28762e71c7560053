/*
 * Parks idle scene objects in one queue per key, gives the oldest back on a hit and passes evicted
 * ones to the owner's callback. A hit stamps the key's weight with the real time, and the periodic
 * update measures from that stamp how long the key has gone unused; adding an object does not
 * renew it. The queues hold handles, so an object destroyed while parked comes out as null but
 * counts as an entry until then.
 */
#include "assets/pools/object_cache_pool.h"

#include <algorithm>

#include "client/core/quality/hardware_quality.h"
#include "client/core/runtime/memory_policy.h"
#include "platform/base/number.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr int kShrinkUnloadWeight = 1;
constexpr int kClearUnloadWeight = 10;

}  // namespace

bool ObjectCachePool::CachedObjectInfo::InitCache(std::string key, ReleaseCacheHandle releaser) {
    Weight = key.empty() ? -1 : 0;
    if (key.empty()) return false;
    Key = std::move(key);
    mReleaser = std::move(releaser);
    return true;
}

bool ObjectCachePool::CachedObjectInfo::ContainsObj(const SceneObject& object) const {
    return std::find(mObjects.begin(), mObjects.end(), &object) != mObjects.end();
}

void ObjectCachePool::CachedObjectInfo::AddToCache(SceneObject& object) {
    if (!ContainsObj(object)) mObjects.emplace_back(&object);
}

SceneObject* ObjectCachePool::CachedObjectInfo::TryHitCache() {
    if (mObjects.empty()) return nullptr;
    SceneObject* object = mObjects.front();
    mObjects.pop_front();
    // A dead entry is used up without renewing the stamp, so it does not keep the key from wearing
    // out.
    if (object) Weight = Time::RealTime();
    return object;
}

int ObjectCachePool::CachedObjectInfo::Shrink(int shrinkCount) {
    return shrinkCount > 0 ? Release(shrinkCount, kShrinkUnloadWeight) : 0;
}

void ObjectCachePool::CachedObjectInfo::DestroyAllCache() {
    Release(GetFreeCacheCount(), kClearUnloadWeight);
}

int ObjectCachePool::CachedObjectInfo::Release(int count, int unload_weight) {
    int released = 0;
    // Dead entries count towards the number released too, and the callback is called with null for
    // them.
    for (; released < count && !mObjects.empty(); ++released) {
        SceneObject* object = mObjects.front();
        mObjects.pop_front();
        if (mReleaser) mReleaser(object);
    }
    MemoryPolicy::UnloadUnusedAssets(unload_weight);
    return released;
}

ObjectCachePool::ObjectCachePool(ReleaseCacheHandle releaser, int maxCacheCount)
    : releaseHandle(std::move(releaser)), mCacheBlockMaxCount(maxCacheCount), mLastUpdateTime(Time::RealTime()) {}

bool ObjectCachePool::AddCache(const std::string& key, SceneObject* object) {
    CachedObjectInfo* info = object && object->IsAlive() ? AddCacheInfo(key) : nullptr;
    if (!info || info->ContainsObj(*object)) return false;
    // Shedding comes before the add and takes from the front of each queue, so the new object is
    // not among those evicted.
    if (GetAllCacheCount() >= mCacheBlockMaxCount) TryFixPool();
    info->AddToCache(*object);
    // The object will serve another owner, which its last owner's scripts must not reach.
    object->EndUse();
    return true;
}

SceneObject* ObjectCachePool::TryHitCache(const std::string& key) {
    CachedObjectInfo* info = GetCacheInfo(key);
    return info ? info->TryHitCache() : nullptr;
}

void ObjectCachePool::Update() {
    const auto& quality = HardWareQuality::GetQualityInfo();
    const float now = Time::RealTime();
    if (now - mLastUpdateTime < quality.mUpdateFrequency) return;
    mLastUpdateTime = now;

    for (auto entry = pool.begin(); entry != pool.end();) {
        CachedObjectInfo& info = entry->second;
        const float idle = now - info.GetWeight();
        const bool worn = idle >= quality.mWornTime;
        if (worn) info.Shrink(ShrinkStep(info, idle, quality.mWornTime));
        // An emptied key that was hit lately keeps its entry, and with it the stamp. Erasing
        // yields the next entry, so the loop must not advance a second time.
        entry = worn && info.GetFreeCacheCount() == 0 ? pool.erase(entry) : std::next(entry);
    }
}

int ObjectCachePool::ShrinkStep(const CachedObjectInfo& info, float idle, float worn_time) const {
    // Without a set speed the step grows with neglect: 130 seconds idle at a worn time of 60
    // releases 2 objects. The lower bound of 1 makes sure that a worn key makes progress.
    const auto speed = shrinkSpeed.find(info.Key);
    // Scripts may set the worn time to 0 or less.
    return speed != shrinkSpeed.end() ? speed->second : std::max(1, ToInt(idle / worn_time));
}

void ObjectCachePool::CalShrinkSpeed(const std::string& key, int objectCount) {
    const CachedObjectInfo* info = GetCacheInfo(key);
    // With 20 idle objects and a count of 6, the key loses 3 at each thinning. The test for 0
    // guards the division.
    if (info && objectCount != 0) shrinkSpeed[key] = std::max(1, info->GetFreeCacheCount() / objectCount);
}

void ObjectCachePool::TryFixPool() {
    // The third is rounded down: a key with 7 objects loses 2, and one with 1 or 2 loses none.
    for (auto& [key, info] : pool) info.Shrink(info.GetFreeCacheCount() / 3);
}

void ObjectCachePool::ClearAllCache() {
    // The entries are moved out first, so the pool is already empty while the callbacks run.
    for (auto& [key, info] : std::exchange(pool, {})) info.DestroyAllCache();
}

ObjectCachePool::CachedObjectInfo* ObjectCachePool::GetCacheInfo(const std::string& key) {
    const auto found = pool.find(key);
    return found == pool.end() ? nullptr : &found->second;
}

ObjectCachePool::CachedObjectInfo* ObjectCachePool::AddCacheInfo(const std::string& key) {
    if (key.empty()) return nullptr;
    const auto [entry, is_new] = pool.try_emplace(key);
    // An existing entry is left as it is, because initialising it again would set its weight back
    // to 0.
    if (is_new) entry->second.InitCache(key, releaseHandle);
    return &entry->second;
}

int ObjectCachePool::GetAllCacheCount() const {
    int count = 0;
    for (const auto& [key, info] : pool) count += info.GetFreeCacheCount();
    return count;
}

}  // namespace vyr
