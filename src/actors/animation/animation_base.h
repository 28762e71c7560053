#pragma once

#include <memory>

#include "actors/animation/animation_data.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class AnimationClip;
class AnimationPlayer;
class ClipState;

/// Drives one animation player, and remembers what was last asked of it so that another player can go on with it.
/// Without a player, or for a clip that it lacks, the operations do nothing and give false, 0 or the empty text.
class AnimationBase {
public:
    /// Keeps the record of the last request.
    void Init(AnimationPlayer* anim);
    void Reset();
    bool IsReady() const;
    bool CheckAnimation(const std::string& animName) const;

    /// The request is recorded even when its clip is missing, but never its cross-fade or its start.
    bool PlayAnimation(const AnimationData& animData);
    /// With the recorded speed and wrap mode, from where the clip stands.
    void PlayAnimation(const std::string& animName);
    void RestoreCurAnimation() { PlayAnimation(CurrentAnimName()); }
    /// Leaves the record alone, so a restore goes back to the recorded clip.
    void AnimateCrossFade(const std::string& anim_name, float length);

    const std::string& CurrentAnimName() const { return mCurPlayingAnimDataName.AnimationName; }
    void SetCurrentAnimName(std::string name) { mCurPlayingAnimDataName.AnimationName = std::move(name); }
    bool IsPalying() const;
    bool IsBrk() const { return mCurPlayingAnimDataName.AnimationBrk; }

    // These act on the current clip.
    void Pause();
    void Resume();
    void SetAnimationSpeed(float speed);
    bool ChangeCurAnimWrapMode(WrapMode wrapMode);

    bool AddClip(AnimationClip* animClip, const std::string& animName);
    /// Puts an event for `AnimationCallback` on the clip, for good and for all who share it. Returns the key.
    std::string AddEvent(const AnimCBObject& anim_cb);
    /// In seconds.
    float GetAnimateTime(const std::string& anim_name) const;

private:
    AnimationClip* FindClip(const std::string& name) const;
    void Start(const std::string& name, bool cross_fade);

    Handle<AnimationPlayer> mAnimation;
    std::shared_ptr<ClipState> mAnimStateEngine;
    AnimationData mCurPlayingAnimDataName;
};

}  // namespace vyr
