/*
 * Ties the key-based policy of the base class to real objects through a map that shares ownership
 * of each. The base class decides when to create, reset or destroy; this layer finds the object
 * and calls the hooks of the typed pool. The map keeps its reference while an object is rented, so
 * the object outlives a renter that drops its own.
 */
#include "assets/pools/object_pool.h"

#include <limits>

#include "client/core/runtime/memory_policy.h"
#include "foundation/log/ylog.h"

namespace vyr {
namespace {

constexpr int kShrinkUnloadWeight = 2;
/// Keys collide only after their counter has wrapped, and then in short runs.
constexpr int kMaxCreationAttempts = 1000;

}  // namespace

int32_t PoolKey::Get() const {
    static int32_t hashIndex = 0;
    // A negative index means that no key has been taken yet. Keys start at 1; the counter returns
    // to 0 on reaching the maximum, so the increment cannot overflow.
    if (myHashIndex < 0) {
        if (++hashIndex == std::numeric_limits<int32_t>::max()) hashIndex = 0;
        myHashIndex = hashIndex;
    }
    return myHashIndex;
}

void ObjectPoolBase::PrintPoolStatus() const {
    YLog::Log("Object Type:{0} -> (Current:{1} /Idle:{2})", destType, curObjCount(), idleObjCount());
}

std::shared_ptr<SharedObject> ObjectPoolBase::Rent() {
    const auto key = RentKey();
    return key ? objMap.at(*key) : nullptr;
}

std::optional<int32_t> ObjectPoolBase::CreateOneObject() {
    try {
        for (int attempt = 0; attempt < kMaxCreationAttempts; ++attempt) {
            const Made made = Construct();
            if (!made.object) break;
            // On a collision the object already pooled stays, the new one is dropped, and the next
            // attempt constructs another.
            if (objMap.emplace(made.key, made.object).second) return made.key;
            YLog::LogWarning("ObjectPool: the engine produced two {0} objects with one hash code", destType);
        }
    } catch (const std::exception& failure) {
        PrintPoolStatus();
        YLog::LogWarning("ObjectPool: {0} create instance failed!!!!!, ex = {1}", destType, failure.what());
    }
    return std::nullopt;
}

void ObjectPoolBase::OnGivenBack(int32_t key) {
    // The copied pointer keeps the object alive for EndUse even if the reset removes it from the
    // map.
    const std::shared_ptr<SharedObject> object = objMap.at(key);
    ResetObject(*object);
    // After the reset, so that a handle that a script was given during it dies with the others.
    object->EndUse();
}

void ObjectPoolBase::DestroyOneObject(int32_t key) {
    // The object leaves the map before it is disposed of, and the extracted node keeps it alive
    // until the call returns.
    DisposeObject(*objMap.extract(key).mapped());
}

void ObjectPoolBase::OnShrunk() {
    MemoryPolicy::UnloadUnusedAssets(kShrinkUnloadWeight);
}

}  // namespace vyr
