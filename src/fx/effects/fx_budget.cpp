#include "fx/effects/fx_budget.h"

#include <algorithm>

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
    return mActiveParticleTotolCount < limit;
}

bool FxBudget::IsExempt(const std::string& name, int32_t key) const {
    return mMainRoleEffectList.contains(name) || mIgnoreCountList.contains(key);
}

void FxBudget::AddActiveParticleCount(const std::string& name, int32_t key) {
    if (!IsExempt(name, key)) ++mActiveParticleTotolCount;
    mCache.CalShrinkSpeed(name, ++mActiveParticleCount[name]);
    LogCount("AddActiveParticleCount", name, key, mActiveParticleTotolCount);
}

void FxBudget::SubActiveParticleCount(const std::string& name, int32_t key) {
    if (!IsExempt(name, key) && --mActiveParticleTotolCount < 0) {
        // An effect from before a purge has come back.
        YLog::LogWarning("Warning: Active particleCount small than zero, something wrong!!!!");
        mActiveParticleTotolCount = 0;
    }
    if (const auto count = mActiveParticleCount.find(name); count != mActiveParticleCount.end()) {
        mCache.CalShrinkSpeed(name, std::max(--count->second, 0));
    }
    LogCount("SubActiveParticleCount", name, key, mActiveParticleTotolCount);
}

void FxBudget::ZeroCounts() {
    mActiveParticleTotolCount = 0;
    mActiveParticleCount.clear();
}

}  // namespace vyr
