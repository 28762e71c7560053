#pragma once

#include "actors/animation/anim_manager.h"

namespace vyr {

class AnimationCallback;

/// A model's animation control, with its born animation and its clip callbacks. `ModelData` states the contracts.
class ModelAnimation {
public:
    explicit ModelAnimation(ModelData& model) : mModel(model) {}

    /// Plays the born animation on a new object, or goes on with the clip of the old one.
    void OnObjectBuilt();
    void Reset();

    AnimManager& Control() { return mAnimationManager; }
    void SetBornAnimName(std::string name) { mBornAnimName = std::move(name); }
    void RegisterAnimCallback(const std::string& anim_name, lua::Function callback, AnimCBMode mode, float time);
    void ClearAllAnimCallBack();

private:
    AnimationCallback* LazyAddAnimCBComponent();

    ModelData& mModel;
    AnimManager mAnimationManager;
    std::string mBornAnimName;
    Handle<AnimationCallback> mAnimationCBComponent;
};

}  // namespace vyr
