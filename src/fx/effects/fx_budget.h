#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vyr {

class ObjectCachePool;

/// Counts the live effect objects, in all and by name. The counts by name set how fast the cache sheds idle ones.
class FxBudget {
public:
    explicit FxBudget(ObjectCachePool& cache) : mCache(cache) {}

    /// Whether the total is below what the quality tier allows.
    bool IsSystemLeisure() const;
    int Total() const { return mActiveParticleTotolCount; }

    // `key` is the instance's `PsKey`.
    void AddActiveParticleCount(const std::string& name, int32_t key);
    void SubActiveParticleCount(const std::string& name, int32_t key);
    void ZeroCounts();

    // Both exemptions are for good: that of an instance holds for all the effects that reuse it.
    void ExemptInstance(int32_t key) { mIgnoreCountList.insert(key); }
    void ExemptName(const std::string& name) { mMainRoleEffectList.insert(name); }

private:
    bool IsExempt(const std::string& name, int32_t key) const;

    ObjectCachePool& mCache;
    int mActiveParticleTotolCount = 0;
    std::unordered_map<std::string, int> mActiveParticleCount;
    std::unordered_set<int32_t> mIgnoreCountList;
    std::unordered_set<std::string> mMainRoleEffectList;
};

}  // namespace vyr
