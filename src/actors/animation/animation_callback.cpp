/*
 * Receives the key that a clip event carries, looks up its registration and calls the script
 * function if the mode allows it.
 */
#include "actors/animation/animation_callback.h"

#include "foundation/log/ylog.h"
#include "platform/engine/object/describe.h"

namespace vyr {

VYR_DESCRIBE(AnimationCallback) {
    // `AnimationBase::AddEvent` puts the same constant on its events, which is how they arrive
    // here.
    type.Message(kMessage, &AnimationCallback::AnimationClipCallback);
}

void AnimationCallback::ChangeCallbackState(const std::string& key, AnimCBMode mode, lua::Function callback) {
    const auto found = m_anim_cb.find(key);
    if (found == m_anim_cb.end()) return;
    found->second.anim_mode = mode;
    found->second.lua_callback = std::move(callback);
}

void AnimationCallback::AnimationClipCallback(const std::string& key) {
    const auto found = m_anim_cb.find(key);
    if (found == m_anim_cb.end()) return;
    AnimCBObject& record = found->second;
    if (record.anim_mode == AnimCBMode::AnimCBNone) return;
    // Silenced before the call, so a callback that sets a new mode for its own key keeps it.
    if (record.anim_mode == AnimCBMode::AnimCBOnce) record.anim_mode = AnimCBMode::AnimCBNone;

    // A copy: the callback may destroy the model, and the record with it.
    if (const lua::Function callback = record.lua_callback) {
        callback();
    } else {
        YLog::LogWarning("AnimationCallBack Failed! Lua Callback is Null. key = {0}", key);
    }
}

}  // namespace vyr
