/*
 * Runs the particle systems, animator, lines and trails of one effect object as a unit. Cast takes
 * an object in and collects its components, the playing and shaping methods work through those
 * handles, and UnCast drops them. An instance that starts on a placeholder gets its real object in
 * LoadResourceComplete, which sets `mCreateComplete`; bolts are refused before that. Play and Stop
 * share `mPlaying`, which tells the next Play whether the systems may have run without emission.
 */
#include "fx/effects/particle_instance.h"

#include <algorithm>
#include <ranges>

#include "assets/shading/shader_manager.h"
#include "client/core/config/common_const.h"
#include "foundation/log/ylog.h"
#include "foundation/scene/object_common.h"
#include "fx/components/chain_lighting_fx.h"
#include "fx/effects/fx_manager.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/particles/line_renderer.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/particles/trail_renderer.h"
#include "platform/engine/render/material/material.h"

namespace vyr {
namespace {

/// A start time up to this one is a start from the beginning.
constexpr float kLeastStartTime = 0.001f;
/// For a bolt whose effect brings no line of its own.
constexpr char kPlainBoltShader[] = "S5/Particles/Additive";

}  // namespace

ParticleInstance::ParticleInstance() : mLayer(CommonConst::EffectLayer) {}

int32_t ParticleInstance::PsKey() const {
    static int32_t last_key = 0;
    // Keys start at 1 and come from one counter for all instances. It has no lock, so first calls
    // must not race on different threads.
    if (mPsKey < 0) mPsKey = ++last_key;
    return mPsKey;
}

template <class Visit>
void ParticleInstance::ForEachSystem(Visit visit) {
    // Parents are collected before their children, so the reverse order visits children first. The
    // null test skips systems that were destroyed while their handles were still held here.
    for (ParticleSystem* system : mParticleSystem | std::views::reverse) {
        if (system) visit(*system);
    }
}

// The object

void ParticleInstance::Cast(SceneObject* go, bool destroyOldObject) {
    Instance::Cast(go, destroyOldObject);
    // The handles still belong to the previous object at this point; without this the new
    // components would be added to the old ones.
    ForgetComponents();
    if (!Empty()) CollectComponents(*go, true);

    if (mTrailRender.empty()) mDelayRemoveTime = 0;
    for (const TrailRenderer* trail : mTrailRender) mDelayRemoveTime = std::max(mDelayRemoveTime, trail->TrailTime());
    if (mIsUIEffect && !mIsUsingFakeObject) SetActive(false);
}

/// `active` goes by the flags below the root alone, since an object comes inactive from the cache.
void ParticleInstance::CollectComponents(const SceneObject& object, bool active) {
    for (Component* component : object.Components() | std::views::drop(1)) {
        // Qualified because the member function Cast hides the free function of that name inside
        // this class.
        if (auto* system = vyr::Cast<ParticleSystem>(component)) {
            mParticleSystem.emplace_back(system);
        } else if (auto* line = vyr::Cast<LineRenderer>(component)) {
            mLineRender.emplace_back(line);
        } else if (auto* trail = vyr::Cast<TrailRenderer>(component)) {
            mTrailRender.emplace_back(trail);
        } else if (active) {
            // The first match wins, with a parent ahead of its children. Unlike systems, lines and
            // trails, an animator or chain component under a switched-off child is not taken.
            if (!mAnimator) mAnimator = vyr::Cast<Animator>(component);
            if (!mChainLightingFx) mChainLightingFx = vyr::Cast<ChainLightingFx>(component);
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        // Once one child is switched off, `active` stays false for everything beneath it.
        CollectComponents(child->GetSceneObject(), active && child->GetSceneObject().ActiveSelf());
    }
}

void ParticleInstance::ForgetComponents() {
    mAnimator = nullptr;
    mParticleSystem.clear();
    mLineRender.clear();
    mTrailRender.clear();
    mChainLightingFx = nullptr;
}

SceneObject* ParticleInstance::UnCast() {
    mIsUsingFakeObject = false;
    ForgetComponents();
    return Instance::UnCast();
}

void ParticleInstance::SetLayer(int layer) {
    // Remembered as well as applied, because LoadResourceComplete may need it for the real object.
    mLayer = layer;
    if (GetLayer() != layer) ObjectCommon::SetObjectAndChildrenLayer(InstanceObject(), layer);
}

void ParticleInstance::Dispose() {
    if (!Empty()) FxManager::Instance().AddFxToRemoveList(this, mDelayRemoveTime);
}

void ParticleInstance::Reset() {
    // Has to come first: it needs the object and the removal delay, and the delay is zeroed below.
    // `mPsKey` is not cleared, so the instance keeps its key when it is reused.
    Dispose();
    Instance::Reset();
    ForgetComponents();
    mMaxLifeTime = -1;
    mObjectCanCache = true;
    mIsUsingFakeObject = mPlaying = mIsHide = mCreateComplete = mFroceLoop = false;
    mIsMainRole = mIsIgnoreCount = mIsUIEffect = false;
    mDelayRemoveTime = 0;
    mSucCallBack = nullptr;
    mPSName.clear();
}

void ParticleInstance::LoadResourceComplete() {
    if (!mIsUsingFakeObject || Empty()) return;
    FxManager& manager = FxManager::Instance();
    bool pending = false;
    // An object from the pool is preferred, and a clone is made only when there is none, at the
    // placeholder's position.
    SceneObject* real = manager.GetSceneObjectFromPool(mPSName);
    if (!real) real = manager.CloneFromTemplate(mPSName, pending, Pos());
    // Returns before the swap, so after a failure the instance keeps its placeholder and
    // `mCreateComplete` is left as it was.
    if (!real) return YLog::LogError("Error:Load effect failed! name: {0}", mPSName);

    // A layer that was put on the placeholder carries over to the real object. A placeholder on
    // the default layer says nothing, and `mLayer` is used as it stands.
    if (GetLayer() != CommonConst::DefaultLayer) mLayer = GetLayer();
    ObjectCommon::SetObjectAndChildrenLayer(real, mLayer);
    manager.AddFakeSceneObjectToPool(ReplaceInstanceObject(real));
    manager.AddActiveParticleCount(mPSName, PsKey());
    mCreateComplete = true;
    YLog::LogDebug("ParticleInstance LoadResourceComplete name {0}  instance partical over ", mPSName);
}

void ParticleInstance::SetHideObject(bool hide) {
    mIsHide = hide;
    SetActive(!hide);
}

void ParticleInstance::CallLuaSucCallBack() {
    // Holds a reference of its own, since the callback may release the last other one and the
    // members are still read afterwards.
    const auto self = Share(this);
    // The member is emptied before the call, so a callback that leads back here does not run
    // twice, and one that registers a successor does not lose it.
    if (lua::Function callback = std::exchange(mSucCallBack, {})) {
        callback();
        callback.Dispose();
    }
    // Tested after the callback, which may itself have given the instance back.
    if (!mAwaitsRemoval) SetActive(!mIsHide);
}

// Playing

float ParticleInstance::LifeTime() {
    // Any value from 0 up is a finished measurement, and -1 means not measured yet. Reset brings
    // back the -1.
    if (mMaxLifeTime >= 0) return mMaxLifeTime;
    mMaxLifeTime = 0;
    ForEachSystem([this](const ParticleSystem& system) {
        // The longest system decides: 1 s of lifetime plus 2 s of duration beside 0.5 s plus 4 s
        // gives 4.5 s.
        mMaxLifeTime = std::max(mMaxLifeTime, system.StartLifetime() + system.Duration());
    });
    // The animator counts only for an object without particle systems. If it has no current state,
    // the result stays 0 and is kept.
    if (!mParticleSystem.empty() || !mAnimator) return mMaxLifeTime;

    if (mAnimator->CurrentState()) {
        mMaxLifeTime = mAnimator->CurrentStateLength();
    } else {
        YLog::LogWarning("Get Animator length failed !!! fx = {0}", mPSName);
    }
    return mMaxLifeTime;
}

void ParticleInstance::Play(float startTime, bool restart) {
    // A refused Play is not remembered. SetHideObject(false) later activates the object but does
    // not start it, so the caller must play again.
    if (Empty() || mIsHide) return;
    SetActive(true);

    const bool starts_ahead = startTime > kLeastStartTime;
    // With neither a later start nor `restart`, the animator is left to run on from where it is. A
    // `startTime` of 0.0005 is below the limit and counts as 0.
    if (mAnimator && (starts_ahead || restart)) mAnimator->Replay(starts_ahead ? startTime : 0);
    ForEachSystem([&](ParticleSystem& system) {
        // A reused object has run without emission since it was activated, perhaps past its opening burst.
        const bool ran_dry = !mPlaying && !system.EmissionEnabled();
        if ((restart && !starts_ahead) || ran_dry) system.Clear();
        system.SetEmissionEnabled(true);
        system.Play();
        // Looping is only ever switched on here; clearing `mFroceLoop` does not switch it off on a
        // system that has it.
        if (mFroceLoop) system.SetLoop(true);
    });
    EnableLines(true);
    // Set after the loop, because `ran_dry` needs the state from before this call.
    mPlaying = true;
}

void ParticleInstance::Stop() {
    SetActive(false);
    ForEachSystem([](ParticleSystem& system) {
        system.Clear();
        // With emission off and `mPlaying` false, the next Play sees these systems as run dry and
        // clears them before starting.
        system.SetEmissionEnabled(false);
    });
    EnableLines(false);
    mPlaying = false;
}

void ParticleInstance::EnableLines(bool enabled) {
    if (mChainLightingFx) mChainLightingFx->SetEnabled(enabled);
    for (LineRenderer* line : mLineRender) {
        if (line) line->SetEnabled(enabled);
    }
    for (TrailRenderer* trail : mTrailRender) {
        if (trail) trail->SetEnabled(enabled);
    }
}

void ParticleInstance::EnableEmission(bool flag) {
    ForEachSystem([flag](ParticleSystem& system) { system.SetEmissionEnabled(flag); });
}

void ParticleInstance::Pause() {
    // Only particle systems pause. The animator, lines and trails go on, and `mPlaying` stays as
    // it is; the same holds for Resume.
    ForEachSystem([](ParticleSystem& system) { system.Pause(); });
}

void ParticleInstance::Resume() {
    ForEachSystem([](ParticleSystem& system) { system.Play(); });
}

// Shaping

void ParticleInstance::SetStartSize(float size) {
    ForEachSystem([size](ParticleSystem& system) { system.SetStartSize(size); });
}

void ParticleInstance::LookAtTarget(Vector3 worldPosTarget, bool onlyParent) {
    if (Empty()) return;
    GetTransform()->LookAt(worldPosTarget);
    if (!onlyParent) ForEachSystem([&](ParticleSystem& system) { system.GetTransform().LookAt(worldPosTarget); });
}

void ParticleInstance::SetLightningEffect(Vector3 dstPos, Transform* targetTra, Vector3 offset, Color clr, float width,
                                          int segmentFac, float noiseFac) {
    // A call that comes too early is dropped, not stored, so the caller has to repeat it once the
    // real object is there.
    if (!mCreateComplete || Empty() || mIsUsingFakeObject) return;
    if (mLineRender.empty()) {
        auto* line = InstanceObject()->AddComponent<LineRenderer>();
        line->SetSharedMaterial(MakeAsset<Material>(ShaderManager::Instance().FindShader(kPlainBoltShader)));
        // Filed with the collected lines, so that EnableLines switches it along with them and a
        // second call does not add another.
        mLineRender.emplace_back(line);
    }
    if (!mChainLightingFx) mChainLightingFx = InstanceObject()->AddComponent<ChainLightingFx>();
    mChainLightingFx->SetChainTarget(dstPos, targetTra, offset);
    if (segmentFac > 0) mChainLightingFx->SetChainArg(clr, width, segmentFac, noiseFac);
}

}  // namespace vyr
