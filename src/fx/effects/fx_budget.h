#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vyr {

class ObjectCachePool;

/// Counts the live effect objects, in all and by name. The counts by name set how fast the cache sheds idle ones.
///
/// An instance is taken out of just the counts that it was added to: after a reset it is in none, and an exemption
/// that came later does not keep it in the total.
class FxBudget {
public:
    explicit FxBudget(ObjectCachePool& cache) : mCache(cache) {}

    /// Whether the total is below what the quality tier allows.
    bool IsSystemLeisure() const;
    int Total() const { return mActiveParticleTotolCount; }

    // `key` is the instance's `PsKey`. An instance counts once: adding it again first takes it out.
    void AddActiveParticleCount(const std::string& name, int32_t key);
    /// Nothing for an instance that is not counted.
    void SubActiveParticleCount(int32_t key);
    /// Counts nothing from then on, not even the instances that were counted.
    void ZeroCounts();

    // Both exemptions are for good: that of an instance holds for all the effects that reuse it.
    void ExemptInstance(int32_t key) { mIgnoreCountList.insert(key); }
    void ExemptName(const std::string& name) { mMainRoleEffectList.insert(name); }

private:
    /// What one instance was added to.
    struct Counted {
        std::string name;
        bool in_total = false;
    };

    bool IsExempt(const std::string& name, int32_t key) const;

    ObjectCachePool& mCache;
    int mActiveParticleTotolCount = 0;
    std::unordered_map<std::string, int> mActiveParticleCount;
    /// By `PsKey`.
    std::unordered_map<int32_t, Counted> mCounted;
    std::unordered_set<int32_t> mIgnoreCountList;
    std::unordered_set<std::string> mMainRoleEffectList;
};

}  // namespace vyr
