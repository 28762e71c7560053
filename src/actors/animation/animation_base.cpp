/*
 * Plays clips through a player and steers the current one through its state object. The record of
 * the last request is kept apart from that state: binding another player drops the state, and
 * playing the recorded name then applies the recorded speed and wrap mode to the new player.
 * Pausing, speed and wrap changes need a state, so they do nothing until a clip has been found and
 * started.
 */
#include "actors/animation/animation_base.h"

#include "actors/animation/animation_callback.h"
#include "platform/engine/animation/animation_player.h"

namespace vyr {
namespace {

constexpr float kCrossFadeSeconds = 0.3f;

}  // namespace

void AnimationBase::Init(AnimationPlayer* anim) {
    mAnimation = anim;
    // The state belongs to the player that was bound before.
    mAnimStateEngine = nullptr;
}

void AnimationBase::Reset() {
    Init(nullptr);
    mCurPlayingAnimDataName.Reset();
}

bool AnimationBase::IsReady() const {
    return mAnimation != nullptr;
}

AnimationClip* AnimationBase::FindClip(const std::string& name) const {
    return mAnimation && !name.empty() ? mAnimation->GetClip(name) : nullptr;
}

bool AnimationBase::CheckAnimation(const std::string& animName) const {
    return FindClip(animName) != nullptr;
}

void AnimationBase::Start(const std::string& name, bool cross_fade) {
    if (cross_fade) {
        mAnimation->CrossFade(name, kCrossFadeSeconds);
    } else {
        mAnimation->Play(name);
    }
}

bool AnimationBase::PlayAnimation(const AnimationData& animData) {
    const std::string& name = animData.AnimationName;
    // A missing clip clears the state as well, so `Pause` and `Resume` do not go on steering the
    // previous clip.
    mAnimStateEngine = CheckAnimation(name) ? mAnimation->State(name) : nullptr;
    if (mAnimStateEngine) {
        mAnimStateEngine->SetSpeed(animData.AnimationSpeed);
        mAnimStateEngine->SetWrapMode(animData.AnimWrapMode);
        mAnimStateEngine->SetNormalizedTime(animData.StartTime);
        // Reads the recorded name before it is replaced below: with nothing played yet there is
        // nothing to fade from, and the clip starts at once.
        Start(name, animData.IsCrossFade && !CurrentAnimName().empty());
    }
    AnimationData& record = mCurPlayingAnimDataName;
    record.AnimationName = name;
    record.AnimationBrk = animData.AnimationBrk;
    record.AnimationSpeed = animData.AnimationSpeed;
    record.AnimWrapMode = animData.AnimWrapMode;
    return mAnimStateEngine != nullptr;
}

void AnimationBase::PlayAnimation(const std::string& animName) {
    if (!CheckAnimation(animName)) return;
    AnimationData& record = mCurPlayingAnimDataName;
    // `RestoreCurAnimation` passes the recorded name itself, so this may assign a string to
    // itself, which is allowed.
    record.AnimationName = animName;
    mAnimStateEngine = mAnimation->State(animName);
    mAnimStateEngine->SetSpeed(record.AnimationSpeed);
    mAnimStateEngine->SetWrapMode(record.AnimWrapMode);
    Start(animName, record.IsCrossFade);
}

void AnimationBase::AnimateCrossFade(const std::string& anim_name, float length) {
    if (CheckAnimation(anim_name)) mAnimation->CrossFade(anim_name, length);
}

bool AnimationBase::IsPalying() const {
    // A clip at time 0 counts only if the player reports that it is playing. At any other time it
    // counts even when paused.
    return mAnimation && mAnimStateEngine && (mAnimStateEngine->Time() != 0 || mAnimation->IsPlaying());
}

void AnimationBase::Pause() {
    // The record keeps its speed for `Resume`: a clip recorded at 1.5 goes to 0 here and back to
    // 1.5 there.
    if (mAnimStateEngine) mAnimStateEngine->SetSpeed(0);
}

void AnimationBase::Resume() {
    if (mAnimStateEngine) mAnimStateEngine->SetSpeed(mCurPlayingAnimDataName.AnimationSpeed);
}

void AnimationBase::SetAnimationSpeed(float speed) {
    if (!mAnimStateEngine) return;
    mAnimStateEngine->SetSpeed(speed);
    mCurPlayingAnimDataName.AnimationSpeed = speed;
}

bool AnimationBase::ChangeCurAnimWrapMode(WrapMode wrapMode) {
    // Not recorded, so a restore returns to the wrap mode of the last request.
    if (mAnimStateEngine) mAnimStateEngine->SetWrapMode(wrapMode);
    return mAnimStateEngine != nullptr;
}

bool AnimationBase::AddClip(AnimationClip* animClip, const std::string& animName) {
    if (!mAnimation || !animClip || animName.empty()) return false;
    mAnimation->AddClip(animClip, animName);
    return true;
}

std::string AnimationBase::AddEvent(const AnimCBObject& anim_cb) {
    AnimationClip* clip = FindClip(anim_cb.anim_name);
    if (!clip) return {};
    // Turns the fraction into seconds: 0.5 on a clip of 2 seconds puts the event at 1 second.
    clip->AddEvent({anim_cb.anim_time * clip->Length(), AnimationCallback::kMessage, anim_cb.key});
    return anim_cb.key;
}

float AnimationBase::GetAnimateTime(const std::string& anim_name) const {
    const AnimationClip* clip = FindClip(anim_name);
    return clip ? clip->Length() : 0;
}

}  // namespace vyr
