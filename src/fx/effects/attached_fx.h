#pragma once

#include "foundation/common/singleton.h"
#include "fx/effects/fx_player.h"
#include "fx/effects/fx_weight.h"
#include "fx/model/fx_stick_mode.h"
#include "platform/lua/reference.h"

namespace vyr {

class FxModel;
struct AttachFxBuildInfo;

/// An effect on an entity model. The model creates, updates and clears it.
///
/// The success callback runs inside `Update`, and may remove the effect or destroy the model.
class AttachedFX final : public FxPlayer {
public:
    enum class TAttachedFxType {
        AnimFx = 0,      ///< Goes with the animation.
        StaticFx = 1,    ///< Its particle systems are made to loop.
        DynamicFx = 2,   ///< Stays until it is removed.
        PlayOnceFx = 3,  ///< Goes when it has timed out.
        None = 4,
    };

    /// A record for scripts to fill in place of a new one for each effect. They may replace it.
    static std::shared_ptr<AttachFxBuildInfo>& mStaticBuildInfo();

    /// Copies what it needs of the record. False when no instance was made. Throws `Error` without a stick mode.
    bool Create(FxModel& parent, const AttachFxBuildInfo& buildInfo);
    /// Does nothing without a model.
    void Update(FxModel* parent);
    /// Counts the delay down by the frame's time, and plays when it is over.
    void TryStartPlay(FxModel& parent);

    /// Takes the effect off the model and hands its instance back.
    void Clear();
    void Dispose() { Clear(); }
    /// It keeps the instance.
    void Reset() override;

    void SetRotateZ(float angle) override;
    void SetAbsoluteZ(float angle) override;

    /// The mode in force: a missing bone makes it `Follow`, and `PartFollow` ends as `Spawn`.
    const FxStickMode& GetStickMode() const { return StickMode; }

private:
    /// Sets `SpawnPos`, and `carrier` when the effect is to hang under something. False when there is no place.
    bool ChoosePlace(FxModel& parent, Transform*& carrier);
    /// One frame of the delay and of the stick mode.
    void Advance(FxModel& parent);
    void Play();
    void CalcTimeOut();

    FxStickMode StickMode;
    Vector3 Offset;
    float mPlayDelay = 0;
    float mPlayForwardTime = 0;
    float mBreakTime = 0;
    Vector3 mFixedEulerAngle;
};

/// What a model is asked to attach.
struct AttachFxBuildInfo : SharedObject {
    /// Not to the values of a new record.
    void Reset();

    std::string PSName;
    std::shared_ptr<FxStickMode> StickMode = std::make_shared<FxStickMode>();
    AttachedFX::TAttachedFxType FxType = AttachedFX::TAttachedFxType::AnimFx;
    float PlayDelay = 0;
    /// The fraction of its animation at which the effect begins.
    float PlayForwardTime = 0;
    /// The seconds for which `PartFollow` follows.
    float BreakTime = 0;
    vyr::FxWeight FxWeight = vyr::FxWeight::DontDestroyOnLoad;
    lua::Function SucCallBack;
    bool ForceCreate = false;
    bool IgnoreCount = false;
    bool IsMainRole = false;
};

/// The pool of attached effects.
class CAttachedFxManager : public Singleton<CAttachedFxManager> {
public:
    CAttachedFxManager();

    std::shared_ptr<AttachedFX> CreateAttachedFx() { return mAttachedFxPool.RentObject(); }
    /// Only resets and pools it, so clear it first. Ignores one that is not from this pool.
    void DestroyAttachedFx(AttachedFX* fx);

private:
    ObjectPool<AttachedFX> mAttachedFxPool{"AttachedFX"};
};

}  // namespace vyr
