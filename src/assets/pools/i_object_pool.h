#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/base/event.h"

namespace vyr {

/// A pooled class that wants to be reset when it is given back.
class IPooledObjSupporter {
public:
    virtual void Reset() = 0;

protected:
    ~IPooledObjSupporter() = default;
};

using CallBackObjPool = Event<>;

/// The policy that both kinds of pool share. A pool owns all its objects, rented or idle, and knows each by a key.
/// The object that came back last is rented first.
class IObjectPool {
public:
    IObjectPool(const IObjectPool&) = delete;
    IObjectPool& operator=(const IObjectPool&) = delete;

    /// Ignores a key that is idle or unknown. With too many objects idle the pool shrinks, beginning with this one.
    void GiveBackObject(int32_t objHashCode);
    bool CanShrink() const { return idleObjCount() > shrinkPoint; }
    /// Whether the object of the key is out of this pool now.
    bool IsRented(int32_t objHashCode) const;
    /// Destroys idle objects, down to half the shrink point or to the minimum.
    void Shrink();
    /// Destroys every object, rented ones too.
    void Dispose();

    int curObjCount() const { return static_cast<int>(mIsRented.size()); }
    int idleObjCount() const { return static_cast<int>(idleKeyStack.size()); }

    CallBackObjPool PoolShrinked;
    /// No pool raises it.
    CallBackObjPool MemoryUseOut;

protected:
    IObjectPool() = default;
    ~IObjectPool() = default;

    bool IsInitialized() const { return inited; }
    /// Stores the limits, each at least 1, and creates the minimum.
    void Fill(int minNum, int maxNum);
    /// The key of an idle or new object, which now counts as rented; nothing when none can be created. Idle objects
    /// that someone else destroyed are dropped on the way.
    std::optional<int32_t> RentKey();

    virtual std::optional<int32_t> CreateOneObject() = 0;
    virtual void OnGivenBack(int32_t key) = 0;
    virtual void DestroyOneObject(int32_t key) = 0;
    /// Forgets the idle object of `key` if someone else has destroyed it, and says whether it did.
    virtual bool DropIfDestroyed(int32_t /*key*/) { return false; }
    virtual void OnShrunk() {}
    /// Stops counting the object of `key`, rented or idle, without touching it.
    void Forget(int32_t key);

private:
    void Remove(int32_t key);

    bool inited = false;
    int minObjCount = 1;
    int shrinkPoint = 1;
    std::unordered_map<int32_t, bool> mIsRented;
    std::vector<int32_t> idleKeyStack;
};

}  // namespace vyr
