/*
 * Gives each effect instance an object and takes both back for reuse. `CreateParticleInstance`
 * rents an instance and fills it from the main-role slot, the idle cache, a clone of the template
 * or, failing these, a placeholder. `AddFxToRemoveList` schedules the way back, and `OnUpdate`
 * later runs `DestroyParticleInstance`, which parks or discards the object, uncounts it and
 * returns the instance to its pool. The instance's `PsKey` links it to the budget throughout.
 */
#include "fx/effects/fx_manager.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "foundation/diagnostics/stat_helper.h"
#include "foundation/log/ylog.h"
#include "fx/effects/effect_check_test.h"
#include "platform/base/text.h"
#include "platform/engine/frame/time.h"

namespace vyr {
namespace {

constexpr int kPoolMinimum = 50;
constexpr int kPoolShrinkPoint = 100;

/// Lower-cases the last segment, wherever in the name its text occurs.
std::string NormalizeName(std::string_view name) {
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole name is the
    // segment. "UI/Fire" becomes "UI/fire", and "Fire/Fire" becomes "fire/fire". An empty segment
    // has no capitals and so does not reach `ReplaceAll`.
    const std::string_view segment = name.substr(name.rfind('/') + 1);
    const bool has_capitals = std::ranges::any_of(segment, [](char c) { return c >= 'A' && c <= 'Z'; });
    return has_capitals ? ReplaceAll(name, segment, ToLower(segment)) : std::string(name);
}

}  // namespace

FxManager::FxManager() : mSceneFxRootTransform(&SceneObject::CreateKept("SceneFxInstaceRoot")->GetTransform()) {
    mParticleInstancePool.Initialize(kPoolMinimum, kPoolShrinkPoint);
    mFx2RemoveList.reserve(kPoolMinimum);
}

// Creation

std::shared_ptr<ParticleInstance> FxManager::CreateParticleInstance(std::string_view raw_name, Vector3 pos,
                                                                    FxWeight createrWeight, lua::Function sucCallBack,
                                                                    bool forceCreate, bool ignoreCount,
                                                                    bool isMainRole) {
    if (raw_name.empty()) return nullptr;
    const std::string name = NormalizeName(raw_name);
    YLog::LogDebug("CreateParticleInstance name {0}  begin ", name);
    const auto instance = mParticleInstancePool.RentObject();
    if (!instance) return nullptr;

    const bool of_ui = IsUIWeight(createrWeight);
    instance->mPSName = name;
    instance->RegisterLuaSucCB(std::move(sucCallBack));
    instance->mIsIgnoreCount = ignoreCount || of_ui;
    instance->mIsUIEffect = of_ui;
    instance->SetObjectCanBeCache(!of_ui);
    // Must precede `AddActiveParticleCount` below, which decides from the exemption whether the
    // instance enters the total.
    if (instance->IsIgnoreCount()) mBudget.ExemptInstance(instance->PsKey());
    mTemplates.SetWeightIfNone(name, createrWeight);

    // `ignoreCount` alone does not open this gate: such an instance stays out of the total, yet
    // gets a real object only while there is room, or when it is forced or of the UI.
    const bool affordable = of_ui || forceCreate || IsSystemLeisure();
    if (!affordable) YLog::LogDebug("CreateParticleInstance name {0}  Get gameobject from fake pool ", name);
    bool pending = false;
    SceneObject* real = affordable ? TakeRealObject(name, pos, *instance, pending) : nullptr;
    instance->mIsUsingFakeObject = !real;
    instance->Cast(real ? real : &RentFakeSceneObject(pos), true);
    // Two cases end with a placeholder. An affordable effect is left incomplete and waits for its
    // template. One that the budget refused goes on below and is marked complete, so it is not
    // registered as a waiter.
    if (affordable && !real) {
        AwaitTemplate(name, *instance, pending);
        return instance;
    }

    instance->mCreateComplete = true;
    instance->mIsMainRole |= isMainRole;
    // A placeholder is not counted. The total therefore stands for real objects.
    if (real) AddActiveParticleCount(name, instance->PsKey());
    YLog::LogDebug("CreateParticleInstance name {0}  recovert gameobject ", name);
    return instance;
}

// Tries the main-role slot, then the cache, then a clone. `pending` is written in the last case
// alone, so the caller has to initialise it. An idle object is reactivated here, whereas
// `CloneFromTemplate` has already done that for a clone.
SceneObject* FxManager::TakeRealObject(const std::string& name, Vector3 pos, ParticleInstance& instance,
                                       bool& pending) {
    SceneObject* idle = mObjects.GetMainRoleObjectFromPool(name);
    instance.mIsMainRole = idle != nullptr;
    if (!idle) idle = GetSceneObjectFromPool(name);
    if (!idle) return CloneFromTemplate(name, pending, pos);
    RecoverSceneObject(*idle, pos);
    return idle;
}

SceneObject* FxManager::GetSceneObjectFromPool(const std::string& name) {
    SceneObject* object = mObjects.Cache().TryHitCache(name);
    if (object) mTemplates.MarkUsed(name);
    return object;
}

SceneObject* FxManager::CloneFromTemplate(const std::string& name, bool& pending, Vector3 pos) {
    const FxTemplates::TemplateEffectInfo* info = mTemplates.Find(name);
    const SceneObject* original = info ? info->go.Get() : nullptr;
    // Three outcomes: no template, or one whose object is gone, gives null with `pending` false,
    // and the caller may start a load; a template at `begin` gives null with `pending` true, and
    // waiting is enough; any other is cloned.
    pending = original && info->decodedLevel == FxTemplates::EffectDecodeLevel::begin;
    if (!original || pending) return nullptr;

    const auto start = std::chrono::steady_clock::now();
    SceneObject* clone = original->Clone();
    if (StatHelper::GetOpenLogEffectDebug()) {
        const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
        YLog::DebugLog(LL_DEBUG, "CloneFromTemplate Instantiate: {0} > {1}", name, taken.count());
    }
    clone->SetName(name);
    mTemplates.MarkUsed(name);
    RecoverSceneObject(*clone, pos);
    return clone;
}

SceneObject& FxManager::RentFakeSceneObject(Vector3 pos) {
    SceneObject* placeholder = GetSceneObjectFromPool(FakeSceneObjectName);
    if (!placeholder) placeholder = SceneObject::Create(FakeSceneObjectName);
    RecoverSceneObject(*placeholder, pos);
    return *placeholder;
}

/// Activates it last, so that nothing on it begins in another place.
void FxManager::RecoverSceneObject(SceneObject& go, Vector3 pos) {
    // The parent comes first: with the local values kept, a change of parent after `SetPosition`
    // could move the object away from `pos`.
    go.GetTransform().SetParent(mSceneFxRootTransform, Keep::Local);
    go.GetTransform().SetPosition(pos);
    go.SetActive(true);
}

void FxManager::AddActiveParticleCount(const std::string& name, int32_t key) {
    if (!name.empty() && name != FakeSceneObjectName) mBudget.AddActiveParticleCount(name, key);
}

// Taking back

void FxManager::AddFxToRemoveList(ParticleInstance* fx, float timeOut) {
    if (!fx) return;
    const float time = Time::GameTime() + timeOut;
    // The flag keeps an instance to one record, as a second would take it back twice. Scheduled at
    // 100 with 2 seconds it is due at 102; called again at 101 with 5 seconds, the same record
    // moves to 106.
    if (!std::exchange(fx->mAwaitsRemoval, true)) {
        mFx2RemoveList.push_back({Share(fx), time});
    } else {
        for (Fx2Remove& record : mFx2RemoveList) {
            if (record.Instance.get() == fx) record.mRemoveTime = time;
        }
    }
    fx->Stop();
}

void FxManager::TakeBackDueInstances() {
    TakeBackInstancesDueBy(Time::GameTime());
}

void FxManager::TakeBackInstancesDueBy(float time) {
    // By index, and checked anew: the components of an object that is parked may schedule or purge.
    for (size_t i = mFx2RemoveList.size(); i-- > 0;) {
        // If a nested purge cuts the list from 5 records to 2 while index 4 is handled, indices 3
        // and 2 fail the size test and the loop goes on at 1. Running downwards also means that an
        // erase shifts just the records already passed.
        if (i >= mFx2RemoveList.size() || time < mFx2RemoveList[i].mRemoveTime) continue;
        // Moved out before the erase, so that the instance outlives its record until it has been
        // taken back.
        const auto instance = std::move(mFx2RemoveList[i].Instance);
        mFx2RemoveList.erase(mFx2RemoveList.begin() + static_cast<ptrdiff_t>(i));
        DestroyParticleInstance(*instance);
    }
}

void FxManager::DestroyParticleInstance(ParticleInstance& instance) {
    const bool is_placeholder = instance.IsUsingFakeObject();
    // Reset for the next user of the pooled instance. Were it left set, `AddFxToRemoveList` would
    // look for a record that no longer exists and schedule nothing.
    instance.mAwaitsRemoval = false;
    if (SceneObject* object = instance.UnCast()) {
        StoreObject(*object, is_placeholder ? FakeSceneObjectName : instance.PSName(), instance.ObjectCanBeCache());
    }
    // Also when its object has gone with a scene: the object is no longer live either way.
    mBudget.SubActiveParticleCount(instance.PsKey());
    // Comes last: from here on the pool may rent the instance to another effect.
    mParticleInstancePool.GiveBackObject(instance.PsKey());
}

// A name with a main-role slot bypasses the cache whatever `can_cache` says: its object goes into
// the slot or, if that refuses it, to the destroy queue.
void FxManager::StoreObject(SceneObject& object, const std::string& key, bool can_cache) {
    if (mObjects.HasMainRoleSlot(key)) {
        if (!mObjects.AddMainRoleSceneObjectToPool(key, object)) mObjects.PushSceneObjectToDestroy(&object);
    } else if (can_cache) {
        mObjects.AddSceneObjectToPool(key, object);
        mTemplates.MarkUsed(key);
    } else {
        mObjects.PushSceneObjectToDestroy(&object);
    }
}

void FxManager::AddFakeSceneObjectToPool(SceneObject* object) {
    if (object && object->Name() == FakeSceneObjectName) mObjects.AddSceneObjectToPool(FakeSceneObjectName, *object);
}

// Upkeep

void FxManager::OnUpdate(float /*deltaTime*/) {
    // Holds a reference for the whole frame step, so the manager outlives it even if a callback
    // lets go of the singleton.
    const auto self = Share(this);
    mSceneFxList.UpdateAll();
    // Follows the scene effects, so an instance that they schedule without delay is taken back in
    // the same frame.
    TakeBackDueInstances();
    mObjects.DestroyOneQueued();
    if (EffectCheckTest::mIsUpdate) EffectCheckTest::Instance().OnUpdate();
}

void FxManager::PoolUpdate() {
    mObjects.Cache().Update();
    if (!mIsOnlyChangeSceneRelease) mTemplates.TryClearOutDataTemplate(mObjects.Cache());
}

void FxManager::ClearAllCache(bool clearHighWeightResource) {
    if (clearHighWeightResource) ClearMainRoleSceneObjectsPool();
    // No removal time exceeds infinity, so every record is due. This runs before the cache is
    // cleared, because the objects it parks there are to go too.
    TakeBackInstancesDueBy(std::numeric_limits<float>::infinity());
    mObjects.Cache().ClearAllCache();
    // Effects that live on lose their entries. When they are taken back later,
    // `SubActiveParticleCount` finds nothing and the total does not fall below zero.
    mBudget.ZeroCounts();
    // The purged templates join the queue that the next line empties, so they go in this call and
    // not one per frame.
    for (SceneObject* object : mTemplates.Purge(clearHighWeightResource)) mObjects.PushSceneObjectToDestroy(object);
    mObjects.DestroyAllQueued();
}

void FxManager::PrintCreateParticleCount() const {
    YLog::LogDebug("------------------------------------------------------");
    YLog::LogDebug("--------------CreateParticleCount Info ---------------");
    YLog::LogDebug("------------------------------------------------------");
    YLog::LogDebug("Count  :  name                                        ");
}

}  // namespace vyr
