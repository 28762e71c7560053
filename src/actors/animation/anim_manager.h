#pragma once

#include "actors/animation/animation_base.h"

namespace vyr {

class ModelData;

/// A model's animation control: it turns requests into records, and tells the model when the clip changes.
class AnimManager {
public:
    /// Binds it to the player on the present object of `entity`, which owns this manager. Ignores null.
    void OnInit(ModelData* entity);
    void Reset();

    /// The default wrap mode holds the last pose. False only before `OnInit` or while an unbreakable clip plays: a
    /// missing clip still counts as a change.
    bool PlayAnimation(const std::string& animName, float speedMultifer, float startTime, WrapMode animWrapMode,
                       EAnimCrossFadeType fadeType);
    /// The model is not told.
    void PlayAnimation(const std::string& animName) { mCurrAnimation.PlayAnimation(animName); }
    void RestoreCurAnimation() { mCurrAnimation.RestoreCurAnimation(); }

    float GetAnimateLength(const std::string& anim_name) const { return mCurrAnimation.GetAnimateTime(anim_name); }
    void SetAnimateCrossFade(const std::string& name, float length) { mCurrAnimation.AnimateCrossFade(name, length); }
    std::string RegisterAnimCallback(const AnimCBObject& anim_cb) { return mCurrAnimation.AddEvent(anim_cb); }
    void PauseAnimation() { mCurrAnimation.Pause(); }
    void ResumeAnimation() { mCurrAnimation.Resume(); }
    void SetAnimationSpeed(float speed) { mCurrAnimation.SetAnimationSpeed(speed); }

private:
    bool ChangeAnimation(const AnimationData& nextAnim);

    AnimationBase mCurrAnimation;
    ModelData* mCharacterEntity = nullptr;
};

}  // namespace vyr
