#pragma once

#include <string_view>

#include "platform/engine/animation/animated_component.h"
#include "platform/engine/animation/clip_state.h"

namespace vyr {

template <class T>
struct FieldCodec;

/// Plays named clips on its object's subtree, one at a time or cross-fading. While it is not running they rest,
/// so a model that is hidden and shown again goes on where it was.
/// Described fields: "clips" (each a clip, which goes by its own name, or {"name", "clip"}), "clip",
/// "playAutomatically", "wrapMode".
class AnimationPlayer final : public AnimatedComponent {
    VYR_CLASS(AnimationPlayer, AnimatedComponent);

public:
    /// Replaces a clip of the same name. Null is ignored.
    void AddClip(AnimationClip* clip, std::string name);
    void AddClip(AnimationClip* clip);
    void RemoveClip(std::string_view name);
    int ClipCount() const;
    // Null for an unknown name.
    AnimationClip* GetClip(std::string_view name) const;
    std::shared_ptr<ClipState> State(std::string_view name) const;
    /// In order of addition.
    const std::vector<std::shared_ptr<ClipState>>& States() const;

    /// What `Play()` plays. Setting it adds the clip when the player lacks it.
    AnimationClip* DefaultClip() const { return mDefaultClip; }
    void SetDefaultClip(AnimationClip* clip);
    /// Whether the default clip starts when the player is enabled with nothing playing.
    bool PlayAutomatically() const { return mPlayAutomatically; }
    void SetPlayAutomatically(bool play) { mPlayAutomatically = play; }
    WrapMode GetWrapMode() const { return mWrapMode; }
    /// For every state, present and future.
    void SetWrapMode(WrapMode mode);

    // A clip goes on from its state's time, so one that is playing is not rewound. False for an unknown clip.
    bool Play();
    /// Stops the other clips.
    bool Play(std::string_view name);
    /// Fades the clip in and the others out, which then stop.
    bool CrossFade(std::string_view name, float seconds = 0.3f);

    // Stopping rewinds the state and leaves the pose as it is.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

private:
    void OnEnable() override;
    ClipState* DefaultState() const;

    struct NamedClip;
    friend struct FieldCodec<NamedClip>;
    std::vector<NamedClip> Clips() const;
    void SetClips(const std::vector<NamedClip>& clips);

    Ref<AnimationClip> mDefaultClip;
    bool mPlayAutomatically = true;
    WrapMode mWrapMode = WrapMode::Default;
};

}  // namespace vyr
