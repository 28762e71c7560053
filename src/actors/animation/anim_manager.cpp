/*
 * Turns a model's requests into animation records, hands them to the current animation and reports
 * each accepted change back to the model. Until `OnInit` has bound a model, and again after
 * `Reset`, such requests are refused.
 */
#include "actors/animation/anim_manager.h"

#include "actors/model/model_data.h"

namespace vyr {

void AnimManager::OnInit(ModelData* entity) {
    if (!entity) return;
    mCharacterEntity = entity;
    mCurrAnimation.Init(entity->GetInstance().ObjAnimation());
}

void AnimManager::Reset() {
    mCurrAnimation.Reset();
    mCharacterEntity = nullptr;
}

bool AnimManager::PlayAnimation(const std::string& animName, float speedMultifer, float startTime,
                                WrapMode animWrapMode, EAnimCrossFadeType fadeType) {
    // `AnimationBrk` is not given and keeps its default of true, so the next request may interrupt
    // this clip.
    return ChangeAnimation({
        .AnimationName = animName,
        .AnimationSpeed = speedMultifer,
        .AnimWrapMode = animWrapMode == WrapMode::Default ? WrapMode::ClampForever : animWrapMode,
        .IsCrossFade = fadeType == EAnimCrossFadeType::True || fadeType == EAnimCrossFadeType::Default,
        .StartTime = startTime,
    });
}

bool AnimManager::ChangeAnimation(const AnimationData& nextAnim) {
    if (!mCharacterEntity || (!mCurrAnimation.IsBrk() && mCurrAnimation.IsPalying())) return false;
    // A copy, because `PlayAnimation` overwrites the record that the returned reference points
    // into.
    const std::string from = mCurrAnimation.CurrentAnimName();
    mCurrAnimation.PlayAnimation(nextAnim);
    mCharacterEntity->OnAnimationChanged(from, nextAnim.AnimationName);
    return true;
}

}  // namespace vyr
