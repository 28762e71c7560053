#pragma once

#include <memory>

#include "assets/pools/object_pool.h"
#include "platform/base/math.h"

namespace vyr {

class ParticleInstance;
class SceneObject;
class Transform;

/// What scene effects and attached effects share: each is pooled and plays one `ParticleInstance`. Without an instance
/// the operations do nothing.
class FxPlayer : public SharedObject, public IPooledObjSupporter {
public:
    /// Null before the creation and after the clearing.
    ParticleInstance* GetFX() const { return FX.get(); }
    SceneObject* GetSceneobject() const;
    /// Whether the play has run past its end. Also true without an instance.
    bool IsTimeOut() const;

    // In degrees and, whatever the names say, about the up axis.
    /// Turns the effect further, in its own space.
    virtual void SetRotateZ(float angle);
    virtual void SetAbsoluteZ(float angle);
    void LookAtTarget(Vector3 target, bool onlyParent);

    // The bolt's look changes only for `segmentFac` above 0.
    void SetLightningEffect(Vector3 dstPos, Color clr = {}, float width = 0, int segmentFac = 0, float noiseFac = 0);
    void SetLightningEffect(Transform* targetTra, Vector3 offset, Color clr = {}, float width = 0, int segmentFac = 0,
                            float noiseFac = 0);

    void SetHideObject(bool hide);
    void SetLayer(int layer);
    void EnableEmission(bool flag);
    void Pause();
    void Resume();

    int32_t GetHashCode() const { return mKey.Get(); }

protected:
    /// Null without an instance that holds an object.
    Transform* FxTransform() const;
    /// Whether the instance holds its final object.
    bool IsReady() const;
    /// Hands the instance to the manager's timed removal, and forgets it.
    void GiveBackInstance();
    void ResetPlay();

    std::shared_ptr<ParticleInstance> FX;
    Vector3 SpawnPos;
    float SpawnTime = 0;
    float TimeOutDate = 0;
    bool mIsPlaying = false;
    bool mHasCalledLuaCB = false;

private:
    PoolKey mKey;
};

}  // namespace vyr
