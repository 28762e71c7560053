/*
 * Passes the operations of a pooled effect on to the one ParticleInstance it holds, and answers
 * questions about its state. GiveBackInstance cuts that link, after which there is no object,
 * IsReady is false and IsTimeOut is true. ResetPlay clears only the position, times and flags, so
 * it does not release the instance.
 */
#include "fx/effects/fx_player.h"

#include "fx/effects/fx_manager.h"
#include "platform/engine/frame/time.h"

namespace vyr {

SceneObject* FxPlayer::GetSceneobject() const {
    return FX ? FX->InstanceObject() : nullptr;
}

Transform* FxPlayer::FxTransform() const {
    return FX ? FX->GetTransform() : nullptr;
}

bool FxPlayer::IsReady() const {
    return FX && FX->IsCreateComplete() && !FX->Empty();
}

bool FxPlayer::IsTimeOut() const {
    // An instance that still waits for its final object, or was not started, does not time out,
    // even though ResetPlay leaves `TimeOutDate` at 0. With a `TimeOutDate` of 12, the answer is
    // false at game time 12 and true just after.
    return !FX || (FX->IsCreateComplete() && mIsPlaying && Time::GameTime() > TimeOutDate);
}

void FxPlayer::GiveBackInstance() {
    // `FX` is emptied before the manager is called, so a second call finds nothing to hand over,
    // while the local pointer keeps the instance alive meanwhile.
    if (const auto instance = std::exchange(FX, nullptr)) {
        FxManager::Instance().AddFxToRemoveList(instance.get(), instance->DelayRemoveTime());
    }
}

void FxPlayer::ResetPlay() {
    SpawnPos = {};
    SpawnTime = TimeOutDate = 0;
    mIsPlaying = mHasCalledLuaCB = false;
}

void FxPlayer::SetRotateZ(float angle) {
    if (Transform* transform = FxTransform()) transform->Rotate(kUp, angle);
}

void FxPlayer::SetAbsoluteZ(float angle) {
    if (Transform* transform = FxTransform()) transform->SetEulerAngles({0, angle, 0});
}

void FxPlayer::LookAtTarget(Vector3 target, bool onlyParent) {
    if (FX) FX->LookAtTarget(target, onlyParent);
}

void FxPlayer::SetLightningEffect(Vector3 dstPos, Color clr, float width, int segmentFac, float noiseFac) {
    if (FX) FX->SetLightningEffect(dstPos, nullptr, {}, clr, width, segmentFac, noiseFac);
}

void FxPlayer::SetLightningEffect(Transform* targetTra, Vector3 offset, Color clr, float width, int segmentFac,
                                  float noiseFac) {
    if (FX) FX->SetLightningEffect({}, targetTra, offset, clr, width, segmentFac, noiseFac);
}

void FxPlayer::SetHideObject(bool hide) {
    if (FX) FX->SetHideObject(hide);
}

void FxPlayer::SetLayer(int layer) {
    if (FX) FX->SetLayer(layer);
}

void FxPlayer::EnableEmission(bool flag) {
    if (FX) FX->EnableEmission(flag);
}

void FxPlayer::Pause() {
    if (FX) FX->Pause();
}

void FxPlayer::Resume() {
    if (FX) FX->Resume();
}

}  // namespace vyr
