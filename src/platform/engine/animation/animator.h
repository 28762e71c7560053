#pragma once

#include <string_view>

#include "platform/engine/animation/animated_component.h"
#include "platform/engine/animation/clip_state.h"

namespace vyr {

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    /// Otherwise the last pose is held.
    bool loop = false;

    void VisitFields(auto&& visit) {
        visit("name", name), visit("clip", clip), visit("speed", speed), visit("loop", loop);
    }
};

/// Is always in one of its states and plays that state's clip. It enters the first whenever it is enabled.
/// Described field: "states".
class Animator final : public AnimatedComponent {
    VYR_CLASS(Animator, AnimatedComponent);

public:
    const std::vector<AnimatorState>& States() const { return mStates; }
    /// Enters the first of them. Those without a clip are dropped.
    void SetStates(std::vector<AnimatorState> states);

    /// Enters a state at a fraction of its length. False for an unknown name.
    bool Play(std::string_view state, float normalized_time = 0);
    /// Enters the current state again.
    void Replay(float normalized_time);

    /// Null without states.
    const AnimatorState* CurrentState() const;
    /// The seconds that one pass takes at the state's speed. Throws `Error` without states.
    float CurrentStateLength() const;
    float NormalizedTime() const;

private:
    void OnEnable() override;
    /// Of the current state; null without states.
    ClipState* Playback() const;
    void Enter(size_t index, float normalized_time);

    std::vector<AnimatorState> mStates;
    size_t mCurrent = 0;
};

}  // namespace vyr
