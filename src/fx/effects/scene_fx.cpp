#include "fx/effects/scene_fx.h"

#include "client/core/config/common_const.h"
#include "foundation/diagnostics/stat_helper.h"
#include "fx/effects/fx_manager.h"
#include "platform/engine/frame/time.h"

namespace vyr {
namespace {

constexpr int kPoolSize = 10;

bool AreSceneEffectsHidden() {
    const StatHelper& diagnostics = StatHelper::Instance();
    return diagnostics.GetHideAllEffect() || diagnostics.GetHideSceneEffect();
}

}  // namespace

void SceneFx::Create(std::string_view name, Vector3 pos, SceneFxType type, FxWeight weight, lua::Function sucCallBack,
                     lua::Function destroyCallBack, bool forceCreate, bool ignoreCount, bool isMainRole) {
    if (AreSceneEffectsHidden() && !IsUIWeight(weight)) return;
    if (!EndEarlierCreation()) return;
    // A record that was cleared, or whose destroy callback creates on it, still has the play of its last effect.
    ResetPlay();
    mDestroyLuaCB = std::move(destroyCallBack);
    SpawnTime = Time::GameTime();
    SpawnPos = pos;
    FxType = type;

    FxManager& manager = FxManager::Instance();
    FX =
        manager.CreateParticleInstance(name, pos, weight, std::move(sucCallBack), forceCreate, ignoreCount, isMainRole);
    if (!FX) return;
    FX->SetLayer(CommonConst::SceneEffectLayer);
    if (type == SceneFxType::PlayLoop) FX->SetForceLoop(true);
    manager.AddSceneFx(*this);
}

void SceneFx::Create(std::string_view name, Vector3 pos, SceneFxType type, FxWeight weight,
                     mSuccessCallBack sucCallBack) {
    mSuccCallBack = std::move(sucCallBack);
    CreateSceneEffect(name, pos, type, weight, {}, {});
}

void SceneFx::CreateSceneEffect(std::string_view name, Vector3 pos, SceneFxType type, FxWeight weight,
                                lua::Function sucCallBack, lua::Function destroyCallBack) {
    Create(name, pos, type, weight, std::move(sucCallBack), std::move(destroyCallBack), true, true);
}

void SceneFx::CreateMainRoleEffect(std::string_view name, Vector3 pos, SceneFxType type, FxWeight weight,
                                   lua::Function sucCallBack, lua::Function destroyCallBack, bool forceCreate,
                                   bool ignoreCount) {
    if (AreSceneEffectsHidden()) return;
    Create(name, pos, type, weight, std::move(sucCallBack), std::move(destroyCallBack), forceCreate, ignoreCount, true);
}

bool SceneFx::HoldsCreation() const {
    return FX || !mListings.empty() || mDestroyLuaCB;
}

bool SceneFx::EndEarlierCreation() {
    if (!HoldsCreation()) return true;
    const auto self = Share(this);
    const uint32_t times_reset = mTimesReset;
    while (!mListings.empty()) FxManager::Instance().RemoveSceneFx(*this);
    Clear();
    // The destroy callback may have pooled this record, or created another effect on it; that stands.
    return mTimesReset == times_reset && !HoldsCreation();
}

void SceneFx::Update() {
    if (!IsReady() || (!mHasCalledLuaCB && !AnnounceSuccess()) || !FX->IsActive()) return;
    if (!mIsPlaying) Play();

    if (FxType == SceneFxType::PlayOnceDestroy && IsTimeOut()) {
        Destroy();
    } else if (FxType == SceneFxType::PlayOnceHide && IsTimeOut()) {
        mIsPlaying = false;
        if (FX) FX->SetActive(false);
    }
}

bool SceneFx::AnnounceSuccess() {
    const auto self = Share(this);
    const auto instance = FX;
    mHasCalledLuaCB = true;
    instance->CallLuaSucCallBack();
    if (FX != instance || !IsReady()) return false;
    if (!mSuccCallBack) return true;
    // A copy: the callback may reset this effect.
    const mSuccessCallBack callback = mSuccCallBack;
    callback(*this);
    return false;
}

void SceneFx::Play() {
    mIsPlaying = true;
    if (!FX) return;
    FX->Play(0, FxType == SceneFxType::PlayOnceHide);
    CalcTimeOut();
}

void SceneFx::CalcTimeOut() {
    if (!FX || (FxType != SceneFxType::PlayOnceDestroy && FxType != SceneFxType::PlayOnceHide)) return;
    SpawnTime = Time::GameTime();
    TimeOutDate = SpawnTime + FX->LifeTime();
}

void SceneFx::Clear() {
    GiveBackInstance();
    // Taken out first: the callback may clear this effect again.
    if (lua::Function on_destroy = std::exchange(mDestroyLuaCB, {})) {
        on_destroy();
        on_destroy.Dispose();
    }
}

void SceneFx::Destroy() {
    const auto self = Share(this);
    const uint32_t times_reset = mTimesReset;
    FxManager::Instance().RemoveSceneFx(*this);
    Clear();
    // The callback may have pooled this record itself, and rented it again for another effect, or created another
    // effect on it. Either stands: a later `Destroy` ends that effect.
    if (mTimesReset == times_reset && !HoldsCreation()) CSceneFxManager::Instance().DestroySceneFx(this);
}

void SceneFx::Reset() {
    ++mTimesReset;
    ResetPlay();
    mDestroyLuaCB = nullptr;
    mSuccCallBack = nullptr;
}

void SceneFx::SetPosition(float x, float y, float z) {
    if (FX) FX->SetPos({z, y, x});
}

Vector3 SceneFx::GetPosition() const {
    return FX ? FX->Pos() : Vector3();
}

void SceneFx::SetStartSize(float size) {
    if (FX) FX->SetStartSize(size);
}

CSceneFxManager::CSceneFxManager() {
    mSceneFxPool.Initialize(kPoolSize, kPoolSize);
}

void CSceneFxManager::DestroySceneFx(SceneFx* sfx) {
    if (!sfx || !mSceneFxPool.IsRented(sfx->GetHashCode())) return;
    // An effect that is still there is ended first, so that none plays on in the pool where nothing can stop it.
    if (sfx->HoldsCreation()) return sfx->Destroy();
    mSceneFxPool.GiveBackObject(sfx->GetHashCode());
}

}  // namespace vyr
