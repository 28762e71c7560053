/*
 * Holds the effect templates by name, along with a weight and a last use for each name, and
 * decides when a template goes. MarkUsed flags a name, and the timed pass in
 * TryClearOutDataTemplate turns that flag into an idle clock and destroys what has been idle too
 * long. Purge goes by weight instead and leaves the destruction to its caller.
 */
#include "fx/effects/fx_templates.h"

#include "assets/pools/object_cache_pool.h"
#include "client/core/quality/hardware_quality.h"
#include "client/core/runtime/memory_policy.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr int kExpiryUnloadWeight = 1;

}  // namespace

FxTemplates::FxTemplates()
    : mFxTemplateTransform(&SceneObject::CreateKept("FxTemplatePool")->GetTransform()),
      mLastClearTime(Time::RealTime()) {}

FxTemplates::TemplateEffectInfo* FxTemplates::Find(const std::string& name) {
    const auto found = mFxTemplateMap.find(name);
    return found == mFxTemplateMap.end() ? nullptr : &found->second;
}

bool FxTemplates::AddTemplate(const std::string& name, SceneObject& go, EffectDecodeLevel level) {
    // When the name is taken, `try_emplace` changes nothing, and the early return leaves the
    // object's parent and the name's last use alone.
    if (!mFxTemplateMap.try_emplace(name, TemplateEffectInfo{&go, level}).second) return false;
    MarkUsed(name);
    go.SetActive(false);
    go.GetTransform().SetParent(mFxTemplateTransform);
    return true;
}

void FxTemplates::MarkUsed(const std::string& name) {
    mLastUse[name] = {Time::RealTime(), true};
}

bool FxTemplates::MayExpire(const std::string& name) const {
    const auto weight = mFxWeightMap.find(name);
    // A name that was never given a weight does not expire.
    return weight != mFxWeightMap.end() && weight->second != FxWeight::DontDestroyOnLoad;
}

void FxTemplates::TryClearOutDataTemplate(const ObjectCachePool& cache) {
    const auto& quality = HardWareQuality::GetQualityInfo();
    const float now = Time::RealTime();
    if (!(now - mLastClearTime > quality.mFxUpdateFrequency)) return;
    mLastClearTime = now;

    for (auto& [name, use] : mLastUse) {
        // Idle time counts from the first pass that finds the name gone from the cache, not from
        // the last use. With a live time of 60, a use at 100 and that pass at 130, the template
        // can go from 190 on.
        if (use.since_last_pass && !cache.IsContainCacheInfo(name)) use = {now, false};
        if (use.since_last_pass || use.time <= 0 || now - use.time < quality.mFxTemplateLiveTime) continue;
        const TemplateEffectInfo* info = MayExpire(name) ? Find(name) : nullptr;
        if (!info || !info->go) continue;

        Destroy(info->go);
        mFxTemplateMap.erase(name);
        // The record is marked rather than erased because the loop is walking this very map. The
        // `use.time <= 0` test then skips it until MarkUsed sets a new time.
        use.time = -1;
        MemoryPolicy::UnloadUnusedAssets(kExpiryUnloadWeight);
    }
}

std::vector<SceneObject*> FxTemplates::Purge(bool clearHighWeightResource) {
    std::vector<SceneObject*> objects;
    std::erase_if(mFxWeightMap, [&](const auto& entry) {
        const auto& [name, weight] = entry;
        const TemplateEffectInfo* info = Find(name);
        // A weight whose template is not loaded stays, ready for the next load of that name.
        if (!info || (weight == FxWeight::DontDestroyOnLoad && !clearHighWeightResource)) return false;
        // Must come before the erase, since `info` points into the map.
        objects.push_back(info->go);
        mFxTemplateMap.erase(name);
        mLastUse.erase(name);
        return true;
    });
    return objects;
}

}  // namespace vyr
