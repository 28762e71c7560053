/*
 * Runs one effect on a model, from the build record to the return of its instance. `Create` copies
 * the record, chooses a place and requests the instance; `Update` makes the success callback once,
 * then counts the delay down, starts the play and applies the stick mode frame by frame. The stick
 * mode and the offset are the effect's own copies, because both may change along the way. `Clear`
 * gives the instance back and `Reset` clears the play state, so clearing comes first.
 */
#include "fx/effects/attached_fx.h"

#include "client/core/config/common_const.h"
#include "fx/effects/fx_manager.h"
#include "fx/model/fx_model.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/physics/box_collider.h"

namespace vyr {
namespace {

using Mode = FxStickMode::TStickMode;

constexpr int kPoolMinimum = 50;
constexpr int kPoolShrinkPoint = 100;

struct SharedBuildInfo {
    std::shared_ptr<AttachFxBuildInfo> record = std::make_shared<AttachFxBuildInfo>();
};

}  // namespace

std::shared_ptr<AttachFxBuildInfo>& AttachedFX::mStaticBuildInfo() {
    return Immortal<SharedBuildInfo>().record;
}

bool AttachedFX::Create(FxModel& parent, const AttachFxBuildInfo& buildInfo) {
    if (!buildInfo.StickMode) throw Error("The build record has no stick mode");
    // An instance of an earlier creation goes back as the model's removal would send it, and its play is forgotten.
    if (FX) {
        Clear();
        Reset();
    }
    mPlayDelay = buildInfo.PlayDelay;
    mPlayForwardTime = buildInfo.PlayForwardTime;
    mBreakTime = buildInfo.BreakTime;
    // Cloned, because a missing bone or the end of a partial follow changes the mode, and the
    // record may serve other effects.
    StickMode.Clone(*buildInfo.StickMode);
    Offset = StickMode.Offset;

    Transform* carrier = nullptr;
    if (!ChoosePlace(parent, carrier)) return false;
    FX = FxManager::Instance().CreateParticleInstance(buildInfo.PSName, SpawnPos, buildInfo.FxWeight,
                                                      buildInfo.SucCallBack, buildInfo.ForceCreate,
                                                      buildInfo.IgnoreCount, buildInfo.IsMainRole);
    if (!FX) return false;
    if (carrier) FX->Parent(carrier, Offset);
    if (buildInfo.FxType == TAttachedFxType::StaticFx) FX->SetForceLoop(true);
    FX->SetLayer(CommonConst::AttachEffectLayer);
    return true;
}

// With a carrier the effect is parented to it; without one it stands at the model's position plus
// the offset. A missing body transform fails the follow modes, but not `BoxColiderTop`, which then
// just stands free.
bool AttachedFX::ChoosePlace(FxModel& parent, Transform*& carrier) {
    Instance& body = parent.GetInstance();
    switch (StickMode.Mode) {
        case Mode::Spawn:
        case Mode::FollowNoRotation: break;
        case Mode::UserBone:
        case Mode::UserBoneNoRotation:
            if (body.Empty()) break;
            carrier = body.GetBoneByName(StickMode.BoneName.value_or(""));
            if (carrier) {
                SpawnPos = carrier->Position() + Offset;
                return true;
            }
            StickMode.Mode = Mode::Follow;
            [[fallthrough]];
        case Mode::Follow:
        case Mode::PartFollow: carrier = body.GetTransform(); return carrier != nullptr;
        case Mode::BoxColiderTop:
            // Only the effect's own offset is raised: a box 2 high turns an offset of 0.5 into
            // 2.5.
            if (const BoxCollider* box = body.Empty() ? nullptr : body.Boxcollider()) Offset.y += box->Size().y;
            carrier = body.GetTransform();
            break;
        default: return false;
    }
    SpawnPos = parent.GetPosition() + Offset;
    return true;
}

void AttachedFX::Update(FxModel* parent) {
    if (!parent || !IsReady()) return;
    if (mHasCalledLuaCB) return Advance(*parent);

    // The callback may remove this effect or destroy the model, so both are held until the end of
    // the call.
    const auto self = Share(this);
    const auto model = parent->weak_from_this().lock();
    const auto instance = FX;
    // Set before the call, so an update from within the callback does not call it again.
    mHasCalledLuaCB = true;
    instance->CallLuaSucCallBack();
    // The callback may have taken the instance away or replaced it, in which case this frame goes
    // no further.
    if (FX == instance && IsReady()) Advance(*parent);
}

void AttachedFX::Advance(FxModel& parent) {
    TryStartPlay(parent);
    Transform* transform = FxTransform();
    if (!transform) return;

    if (StickMode.Mode == Mode::UserBoneNoRotation) {
        // Written in every frame, because the bone that carries the effect would otherwise turn
        // it.
        transform->SetEulerAngles(mFixedEulerAngle);
    } else if (StickMode.Mode == Mode::FollowNoRotation) {
        transform->SetPosition(parent.GetPosition() + Offset);
    } else if (StickMode.Mode == Mode::PartFollow && (mBreakTime -= Time::DeltaTime()) <= 0) {
        StickMode.Mode = Mode::Spawn;
        FX->UnParent();
    }
}

void AttachedFX::TryStartPlay(FxModel& parent) {
    if (mIsPlaying) return;
    mPlayDelay -= Time::DeltaTime();
    if (mPlayDelay > 0) {
        if (FX && FX->IsActive()) FX->Stop();
        return;
    }
    const bool stands_free = StickMode.Mode == Mode::Spawn || StickMode.Mode == Mode::FollowNoRotation;
    // An effect with no carrier inherits no rotation, so it takes the model's wanted one as it
    // starts.
    if (stands_free && FX) FX->SetRotate(FromEuler(parent.GetWantedEulerAngle()));
    Play();
}

void AttachedFX::Play() {
    if (FX) FX->Play(mPlayForwardTime, false);
    // Has to come before the delay is set to -1, which would otherwise shorten the time-out by a
    // second.
    CalcTimeOut();
    mPlayDelay = -1;
    mIsPlaying = true;
}

void AttachedFX::CalcTimeOut() {
    TimeOutDate = 0;
    if (!FX || FX->IsUsingFakeObject()) return;
    SpawnTime = Time::GameTime();
    // The delay is 0 or less by now: the frame that overshot it counts as played.
    TimeOutDate = SpawnTime + mPlayDelay + FX->LifeTime();
}

void AttachedFX::Clear() {
    if (FX) FX->UnParent();
    GiveBackInstance();
}

void AttachedFX::Reset() {
    ResetPlay();
    mPlayDelay = mPlayForwardTime = mBreakTime = 0;
    mFixedEulerAngle = {};
}

void AttachedFX::SetRotateZ(float angle) {
    FxPlayer::SetRotateZ(angle);
    // Read back after the base class has turned the effect, so that `Advance` keeps the new
    // rotation instead of restoring the old one.
    if (FxTransform() && StickMode.Mode == Mode::UserBoneNoRotation) mFixedEulerAngle = FxTransform()->EulerAngles();
}

void AttachedFX::SetAbsoluteZ(float angle) {
    FxPlayer::SetAbsoluteZ(angle);
    if (FxTransform() && StickMode.Mode == Mode::UserBoneNoRotation) mFixedEulerAngle = {0, angle, 0};
}

void AttachFxBuildInfo::Reset() {
    PSName.clear();
    if (!StickMode) StickMode = std::make_shared<FxStickMode>();
    // Cleared in place, which does not disturb effects already created, since they hold clones.
    StickMode->Reset();
    // A new record starts with `AnimFx` and `DontDestroyOnLoad`, a reset one with `None` and
    // `DestroyOnLoad`; whoever reuses a record has to set the type and weight that it needs.
    FxType = AttachedFX::TAttachedFxType::None;
    PlayDelay = PlayForwardTime = BreakTime = 0;
    FxWeight = vyr::FxWeight::DestroyOnLoad;
    SucCallBack = nullptr;
    ForceCreate = IgnoreCount = IsMainRole = false;
}

CAttachedFxManager::CAttachedFxManager() {
    mAttachedFxPool.Initialize(kPoolMinimum, kPoolShrinkPoint);
}

void CAttachedFxManager::DestroyAttachedFx(AttachedFX* fx) {
    if (fx) mAttachedFxPool.GiveBackObject(fx->GetHashCode());
}

}  // namespace vyr
