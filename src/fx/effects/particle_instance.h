#pragma once

#include <string>

#include "fx/model/instance.h"
#include "platform/lua/reference.h"

namespace vyr {

class Animator;
class ChainLightingFx;
class LineRenderer;
class ParticleSystem;
class TrailRenderer;

/// One live effect, rented from `FxManager`. It plays and stops whatever its object carries.
///
/// Its object is the real one, or an empty placeholder: until the template is ready, or for good when the effect is
/// over the budget.
class ParticleInstance final : public Instance {
public:
    ParticleInstance();

    /// Also collects the object's components. A UI effect's object stays inactive until `CallLuaSucCallBack`.
    void Cast(SceneObject* go, bool destroyOldObject) override;
    SceneObject* UnCast() override;
    /// Of the whole subtree, unless its root has the layer already.
    void SetLayer(int layer) override;
    // Both first schedule the removal of an instance that still holds an object.
    void Reset() override;
    void Dispose() override;

    /// Does nothing while hidden. `startTime` is a fraction of the animator's state; particles are not advanced.
    void Play(float startTime, bool restart);
    /// Also deactivates the object.
    void Stop();
    void EnableEmission(bool flag);
    void Pause();
    void Resume();
    /// The seconds that one play takes, for the object that was held when it was first asked.
    float LifeTime();

    // These three change the object, and so the later effects that reuse it.
    void SetStartSize(float size);
    void SetForceLoop(bool loop) { mFroceLoop = loop; }
    /// Aims a bolt at `targetTra` plus `offset`, or else at `dstPos`. Its look changes only for `segmentFac` above 0.
    void SetLightningEffect(Vector3 dstPos, Transform* targetTra, Vector3 offset, Color clr, float width,
                            int segmentFac, float noiseFac);
    /// Unless `onlyParent`, turns every particle system too.
    void LookAtTarget(Vector3 worldPosTarget, bool onlyParent);
    void SetHideObject(bool hide);

    /// The template is ready: swaps the placeholder for a real object.
    void LoadResourceComplete();
    void RegisterLuaSucCB(lua::Function callback) { mSucCallBack = std::move(callback); }
    /// Calls the callback once, then shows the object unless it is hidden or on its way back to the manager.
    void CallLuaSucCallBack();

    /// Given when first asked for, and kept for life. It is the key in the manager's pool.
    int32_t PsKey() const;
    int32_t GetHashCode() const { return PsKey(); }
    bool IsInstanceObjValid() const { return !Empty(); }

    const std::string& PSName() const { return mPSName; }
    /// The longest trail time of the object.
    float DelayRemoveTime() const { return mDelayRemoveTime; }
    bool IsUsingFakeObject() const { return mIsUsingFakeObject; }
    /// Whether it holds its final object.
    bool IsCreateComplete() const { return mCreateComplete; }
    bool IsIgnoreCount() const { return mIsIgnoreCount; }
    bool IsUIEffect() const { return mIsUIEffect; }
    bool IsMainRole() const { return mIsMainRole; }
    bool IsPlaying() const { return mPlaying; }
    bool ObjectCanBeCache() const { return mObjectCanCache; }
    void SetObjectCanBeCache(bool can_cache) { mObjectCanCache = can_cache; }

private:
    friend class FxManager;

    void CollectComponents(const SceneObject& object, bool active);
    void ForgetComponents();
    void EnableLines(bool enabled);
    template <class Visit>
    void ForEachSystem(Visit visit);

    Handle<Animator> mAnimator;
    std::vector<Handle<ParticleSystem>> mParticleSystem;
    std::vector<Handle<LineRenderer>> mLineRender;
    std::vector<Handle<TrailRenderer>> mTrailRender;
    Handle<ChainLightingFx> mChainLightingFx;
    mutable int32_t mPsKey = -1;
    std::string mPSName;
    bool mIsUsingFakeObject = false;
    bool mPlaying = false;
    bool mIsHide = false;
    bool mCreateComplete = false;
    bool mObjectCanCache = true;
    int mLayer;
    float mMaxLifeTime = -1;
    lua::Function mSucCallBack;
    bool mFroceLoop = false;
    float mDelayRemoveTime = 0;
    bool mIsIgnoreCount = false;
    bool mIsUIEffect = false;
    bool mIsMainRole = false;
    bool mAwaitsRemoval = false;
};

}  // namespace vyr
