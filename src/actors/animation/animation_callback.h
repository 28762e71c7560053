#pragma once

#include <unordered_map>

#include "actors/animation/animation_data.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Beside an animation player: receives clip events and calls the scripts' functions for them. Models share their
/// clips, so it ignores the keys that are not its own.
class AnimationCallback final : public Component {
    VYR_CLASS(AnimationCallback, Component);

public:
    /// The message that the events carry.
    static constexpr const char* kMessage = "AnimationClipCallback";

    /// Does nothing when the key is taken.
    void AddCallback(const std::string& key, AnimCBObject value) { m_anim_cb.try_emplace(key, std::move(value)); }
    bool ContainCallback(const std::string& key) const { return m_anim_cb.contains(key); }
    void ChangeCallbackState(const std::string& key, AnimCBMode mode, lua::Function callback);
    /// Safe from one of the callbacks.
    void ClearAllCallback() { m_anim_cb.clear(); }
    void AnimationClipCallback(const std::string& key);

private:
    std::unordered_map<std::string, AnimCBObject> m_anim_cb;
};

}  // namespace vyr
