/*
 * Connects a model's clips to Lua callbacks and carries its animation over when its object is
 * rebuilt. A registration passes through the animation manager, which ties the event to a clip and
 * returns a key, and ends in a receiver component that stores the Lua function under that key. The
 * receiver is found or added at the first registration and forgotten whenever a new object is
 * built.
 */
#include "actors/model/model_animation.h"

#include "actors/animation/animation_callback.h"
#include "actors/model/model_data.h"
#include "foundation/log/ylog.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animation_player.h"

namespace vyr {
namespace {

/// Events stay on their clips for good, so no key may ever come again.
std::string NewCallbackKey(const std::string& anim_name, float time) {
    // One counter serves all models, so two callbacks on the same clip at the same time still
    // differ, for example in `#1` and `#2`.
    static uint64_t count = 0;
    return Format("{0}{1}#{2}", anim_name, time, ++count);
}

}  // namespace

void ModelAnimation::OnObjectBuilt() {
    // The receiver sits on the previous object. Keeping it would send new callbacks there instead
    // of to the new player.
    mAnimationCBComponent = nullptr;
    mAnimationManager.OnInit(&mModel);
    if (!mBornAnimName.empty()) {
        // The exchange empties the name, so the born animation plays for one build only; a later
        // rebuild just restores the current clip.
        mModel.SetAnimation(std::exchange(mBornAnimName, {}), WrapMode::Once, EAnimCrossFadeType::False, 0);
    }
    mAnimationManager.RestoreCurAnimation();
}

void ModelAnimation::Reset() {
    mAnimationManager.Reset();
    mBornAnimName.clear();
    ClearAllAnimCallBack();
    // The callbacks are cleared first, while the handle still leads to the receiver. It is
    // disabled, not removed, and LazyAddAnimCBComponent enables it again when the object is
    // reused.
    if (AnimationCallback* receiver = std::exchange(mAnimationCBComponent, nullptr)) receiver->SetEnabled(false);
}

void ModelAnimation::RegisterAnimCallback(const std::string& anim_name, lua::Function callback, AnimCBMode mode,
                                          float time) {
    const SceneObject* object = mModel.GetInstanceObj();
    if (!object) {
        return YLog::LogWarning("RegisterAnimCallback: Invalid InstanceObj, sceneKey = {0}, {1}", mModel.GetSceneKey(),
                                mModel.GetVisualInfo());
    }
    if (!callback) return;
    AnimationCallback* receiver = LazyAddAnimCBComponent();
    if (!receiver) return;

    AnimCBObject record;
    record.anim_name = anim_name;
    record.anim_time = time;
    record.anim_mode = mode;
    record.lua_callback = std::move(callback);
    record.key = NewCallbackKey(anim_name, time);
    const std::string key = mAnimationManager.RegisterAnimCallback(record);
    // An empty key means that the manager refused the clip name. The receiver is then given
    // nothing, so no callback is left without an event.
    if (key.empty()) {
        return YLog::LogWarning(
            "RegisterAnimCallback failed, invalid animation name!!! objectName = {0}, animName = {1}", object->Name(),
            anim_name);
    }
    receiver->AddCallback(key, std::move(record));
}

AnimationCallback* ModelAnimation::LazyAddAnimCBComponent() {
    const AnimationPlayer* player = mModel.GetInstance().ObjAnimation();
    if (!player) {
        YLog::LogWarning("RegisterAnimCallback: no animation component, sceneKey = {0}, {1}", mModel.GetSceneKey(),
                         mModel.GetVisualInfo());
        return nullptr;
    }
    // Events go to the player's own object, which need not be the root. A cached object still has its receiver.
    if (!mAnimationCBComponent) mAnimationCBComponent = player->GetSceneObject().GetOrAddComponent<AnimationCallback>();
    mAnimationCBComponent->SetEnabled(true);
    return mAnimationCBComponent;
}

void ModelAnimation::ClearAllAnimCallBack() {
    if (mAnimationCBComponent) mAnimationCBComponent->ClearAllCallback();
}

}  // namespace vyr
