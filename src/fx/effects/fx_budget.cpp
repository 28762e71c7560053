/*
 * Keeps a total and a count per name, and remembers for each counted instance what it was added
 * to. `AddActiveParticleCount` and `SubActiveParticleCount` report every change of a name's count
 * to the cache, while `IsSystemLeisure` compares the total with the quality limit.
 */
#include "fx/effects/fx_budget.h"

#include "assets/pools/object_cache_pool.h"
#include "client/core/quality/hardware_quality.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/log/ylog.h"

namespace vyr {
namespace {

void LogCount(std::string_view operation, const std::string& name, int32_t key, int total) {
    if (!StatHelper::GetOpenLogEffectDebug()) return;
    YLog::DebugLog(LL_DEBUG, "{0} name: {1} key: {2} total: {3}", operation, name, key, total);
}

}  // namespace

bool FxBudget::IsSystemLeisure() const {
    const int limit = HardWareQuality::GetParticleBalanceCount();
    if (StatHelper::GetOpenLogEffectDebug()) {
        YLog::DebugLog(LL_DEBUG, "mActiveParticleTotolCount: {0} Max:{1}", mActiveParticleTotolCount, limit);
    }
    // With a limit of 30, a total of 29 leaves room and 30 does not. Nothing here stops the total
    // from passing the limit, since adding does not check it.
    return mActiveParticleTotolCount < limit;
}

bool FxBudget::IsExempt(const std::string& name, int32_t key) const {
    return mMainRoleEffectList.contains(name) || mIgnoreCountList.contains(key);
}

// An exempt instance still raises the count of its name: the first exempt "fire" gives "fire" 1
// and leaves the total at 0. The exemption is judged once, here, and stored with the instance.
void FxBudget::AddActiveParticleCount(const std::string& name, int32_t key) {
    SubActiveParticleCount(key);
    const bool in_total = !IsExempt(name, key);
    mCounted.emplace(key, Counted{name, in_total});
    if (in_total) ++mActiveParticleTotolCount;
    mCache.CalShrinkSpeed(name, ++mActiveParticleCount[name]);
    LogCount("AddActiveParticleCount", name, key, mActiveParticleTotolCount);
}

void FxBudget::SubActiveParticleCount(int32_t key) {
    const auto counted = mCounted.find(key);
    if (counted == mCounted.end()) return;
    // Moved out first, because `erase` destroys the entry and the name is still needed below.
    const Counted was = std::move(counted->second);
    mCounted.erase(counted);
    if (was.in_total) --mActiveParticleTotolCount;
    mCache.CalShrinkSpeed(was.name, --mActiveParticleCount[was.name]);
    LogCount("SubActiveParticleCount", was.name, key, mActiveParticleTotolCount);
}

void FxBudget::ZeroCounts() {
    mActiveParticleTotolCount = 0;
    mActiveParticleCount.clear();
    mCounted.clear();
}

}  // namespace vyr
