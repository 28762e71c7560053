/*
 * Drives the object, component and list pools and the keyed object cache through renting,
 * returning, shrinking and disposal, and checks counts, flags and captured log lines. Record is
 * the pooled object of the first tests and notes what a pool does to it. The cache tests pass a
 * callback that appends the name of a released object to a list, so that the order of release can
 * be compared, and they move the clock by hand. MemoryPolicy's weight is global, so it is set to
 * zero before the step that is measured.
 */
#include "assets/asset_hooks.h"
#include "assets/glue/glue.h"
#include "assets/pools/container_pools.h"
#include "assets/pools/object_cache_pool.h"
#include "client/core/quality/hardware_quality.h"
#include "client/core/runtime/memory_policy.h"
#include "support/assets_fixture.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using Pools = AssetsTest;

struct Record : SharedObject, IPooledObjSupporter {
    int32_t GetHashCode() const { return key.Get(); }
    void Reset() override {
        ++resets;
        // The hook is emptied before it is called, so a hook that leads back into Reset cannot run
        // itself again.
        if (on_reset) std::exchange(on_reset, {})();
    }
    void Dispose() { disposed = true; }

    PoolKey key;
    int resets = 0;
    bool disposed = false;
    std::function<void()> on_reset;
};

TEST_F(Pools, ShrinkToHalfTheirPointButNotBelowTheMinimum) {
    // The minimum of 5 covers idle and rented objects together. With 9 still rented, 4 idle ones
    // make 13, so idle may fall below 5; with none rented, the idle ones alone must make up the 5.
    for (const auto [still_rented, idle_after] : {std::array{9, 4}, std::array{0, 5}}) {
        MemoryPolicy::mNeedUnloadUnusedAssetsWeight = 0;
        ObjectPool<Record> pool("Record");
        EXPECT_TRUE(pool.Initialize(5, 10));
        EXPECT_FALSE(pool.Initialize(1, 1));
        std::vector<std::shared_ptr<Record>> records;
        for (int i = 0; i < 11 + still_rented; ++i) records.push_back(pool.RentObject());
        for (int i = 0; i < 11; ++i) pool.GiveBackObject(records[i]->GetHashCode());

        EXPECT_EQ(pool.idleObjCount(), idle_after);
        EXPECT_EQ(pool.curObjCount(), idle_after + still_rented);
        // The last object returned is destroyed and the first one kept. The vector shares
        // ownership, so the flags stay readable after the pool has let go.
        EXPECT_TRUE(records[10]->disposed && !records[0]->disposed);
        // The rounds destroy 7 objects (20 down to 13) and 6 (11 down to 5), yet both add 2: the
        // weight does not grow with the number destroyed.
        EXPECT_EQ(MemoryPolicy::mNeedUnloadUnusedAssetsWeight, 2);
        pool.Dispose();
        // In the first round back() is record 19, which was never returned, so Dispose has to
        // reach rented objects too.
        EXPECT_TRUE(records.back()->disposed && records.front()->disposed);
    }
}

TEST_F(Pools, AnObjectComesBackOnceAndIsNotRentedDuringItsReset) {
    ObjectPool<Record> pool("Record");
    pool.Initialize(0, 10);
    const auto record = pool.RentObject();
    // While it is being reset, the record counts neither as rented nor as idle: a nested return
    // has no effect, and a nested rent gets another object.
    record->on_reset = [&] {
        pool.GiveBackObject(record->GetHashCode());
        EXPECT_NE(pool.RentObject(), record);
    };
    for (const int32_t key : {record->GetHashCode(), record->GetHashCode(), -7}) pool.GiveBackObject(key);
    EXPECT_EQ(record->resets, 1);
    EXPECT_EQ(pool.idleObjCount(), 1);
    EXPECT_EQ(pool.RentObject(), record);

    ObjectPool<Record> failing("Record");
    failing.Initialize(1, 1, []() -> std::shared_ptr<Record> { throw Error("no room"); });
    EXPECT_EQ(failing.RentObject(), nullptr);
    EXPECT_TRUE(log.Contains("ObjectPool: Record create instance failed!!!!!, ex = no room"));
}

TEST_F(Pools, PooledComponentsAreActiveOnlyWhileRentedAndListsComeBackEmpty) {
    ComponentPool pool;
    pool.Initialize(WWWLoader::StaticClass(), 1, 5);
    Component *first = pool.RentObject(), *second = pool.RentObject();
    const uint64_t use = first->Use();
    pool.GiveBackObject(first->Key());
    EXPECT_TRUE(!first->IsRunning() && second->IsRunning());
    EXPECT_EQ(first->Use(), use + 1) << "the handles that the last renter's scripts took are dead";
    // A rented component that is destroyed outside the pool is still on its books, and Dispose
    // reports it with one warning.
    DestroyNow(second);
    pool.Dispose();
    EXPECT_THAT(log.Warnings(), ElementsAre("ComponentPool DestroyOneObject error"));

    const auto list = ListPool<int>::Get();
    list->push_back(1);
    // If the second Release stored the list again, both Get calls below would return it and two
    // renters would share one list.
    for (int i = 0; i < 2; ++i) ListPool<int>::Release(list);
    EXPECT_TRUE(ListPool<int>::Get() == list && list->empty());
    EXPECT_NE(ListPool<int>::Get(), list);
}

TEST_F(Pools, AComponentPoolForgetsAnIdleObjectThatSomeoneElseDestroyed) {
    ComponentPool pool;
    pool.Initialize(WWWLoader::StaticClass(), 2, 5);
    Component* const first = pool.RentObject();
    Component* const second = pool.RentObject();
    pool.GiveBackObject(first->Key());
    pool.GiveBackObject(second->Key());  // The next to be rented.
    DestroyNow(&second->GetSceneObject());

    EXPECT_EQ(pool.RentObject(), first);
    EXPECT_TRUE(first->IsRunning());
    // The destroyed object leaves the total as well as the idle list, so only the first one is
    // counted.
    EXPECT_EQ(pool.curObjCount(), 1);
    EXPECT_EQ(pool.idleObjCount(), 0);
    EXPECT_TRUE(pool.RentObject()) << "a new one, once no idle one is left";
    EXPECT_THAT(log.Warnings(), testing::IsEmpty());
}

class Cache : public AssetsTest {
protected:
    /// Parks objects named "<key>0", "<key>1"...
    void Park(const std::string& key, int count) {
        for (int i = 0; i < count; ++i) EXPECT_TRUE(cache.AddCache(key, SceneObject::Create(Format("{0}{1}", key, i))));
    }
    void UpdateAt(double seconds) {
        // Simulate is given the distance to the wanted time, so a test has to name its times in
        // rising order.
        Time::Simulate(seconds - Time::PreciseRealTime());
        RunFrames();
        cache.Update();
    }

    std::vector<std::string> released;
    ObjectCachePool cache{[this](SceneObject* object) { released.push_back(object->Name()); }, 6};
};

TEST_F(Cache, ShedsAThirdAtItsLimitAndServesTheOldestFirst) {
    Park("b", 2);
    // The seventh object exceeds the limit of 6. Only a0 goes, although b0 and b1 were parked
    // earlier.
    Park("a", 5);
    EXPECT_THAT(released, ElementsAre("a0"));
    SceneObject* hit = cache.TryHitCache("a");
    EXPECT_EQ(hit->Name(), "a1");
    // A returned object joins the end of its key's queue, which is why a1 is released after a4
    // below.
    EXPECT_TRUE(cache.AddCache("a", hit));
    EXPECT_FALSE(cache.AddCache("a", hit) || cache.AddCache("", hit) || cache.AddCache("a", nullptr));

    MemoryPolicy::mNeedUnloadUnusedAssetsWeight = 0;
    cache.ClearAllCache();
    EXPECT_THAT(released, ElementsAre("a0", "b0", "b1", "a2", "a3", "a4", "a1"));
    EXPECT_EQ(MemoryPolicy::mNeedUnloadUnusedAssetsWeight, 20);
}

TEST_F(Cache, ThinsOutKeysThatGoWithoutAHit) {
    Park("a", 6);
    UpdateAt(400);
    UpdateAt(410);
    EXPECT_THAT(released, ElementsAre("a0", "a1")) << "400 s without a hit, and once in the interval";

    // Two of the six are gone and this hit takes a2 out for good, which leaves the three that are
    // counted at 560.
    cache.TryHitCache("a");
    cache.CalShrinkSpeed("a", 1);
    UpdateAt(560);
    EXPECT_EQ(cache.GetAllCacheCount(), 3);
    UpdateAt(600);
    EXPECT_FALSE(cache.IsContainCacheInfo("a"));

    HardWareQuality::GetQualityInfo().mWornTime = 0;
    Park("b", 2);
    UpdateAt(700);
    EXPECT_FALSE(cache.IsContainCacheInfo("b"));
}

TEST_F(Cache, ScriptsStartAndClearBothCachesThroughThePoolManager) {
    std::string calls;
    AssetHooks::Get().update_character_pool = [&] { calls += "characters "; };
    AssetHooks::Get().update_effect_pool = [&] { calls += "effects "; };
    AssetHooks::Get().clear_effect_cache = [&](bool all) { calls += Format("clear {0} ", all); };
    // No hook may run before a script has touched the pool manager; otherwise the expected text
    // would not begin with "clear".
    RunFrames();
    Register({{PoolManagerWrap}});
    Run("PoolManager.instance:ClearAllCache(true)");
    RunFrames();
    EXPECT_EQ(calls, "clear True characters effects ");
}

}  // namespace
}  // namespace vyr
