/*
 * Runs a list of states of which one plays at a time. SetStates gives the mixer one ClipState for
 * each AnimatorState, in the same order, so mCurrent indexes both lists. Play, Replay, SetStates
 * and OnEnable all end in Enter, which starts the state without a fade.
 */
#include "platform/engine/animation/animator.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/engine/animation/clip_mixer.h"
#include "platform/engine/object/describe.h"

namespace vyr {

VYR_DESCRIBE(Animator) {
    type.Property("states", &Animator::States, &Animator::SetStates);
}

void Animator::SetStates(std::vector<AnimatorState> states) {
    std::erase_if(states, [](const AnimatorState& state) { return !state.clip; });
    mStates = std::move(states);
    Mixer().Clear();
    for (const AnimatorState& state : mStates) {
        ClipState& playback = Mixer().Add(state.name, state.clip);
        playback.SetSpeed(state.speed);
        // ClampForever rather than Once, since ClipState::Advance reports an end for Once, and the
        // mixer would then stop and rewind the state.
        playback.SetWrapMode(state.loop ? WrapMode::Loop : WrapMode::ClampForever);
    }
    Enter(0, 0);
}

bool Animator::Play(std::string_view state, float normalized_time) {
    const auto found = std::ranges::find(mStates, state, &AnimatorState::name);
    if (found == mStates.end()) return false;
    Enter(found - mStates.begin(), normalized_time);
    return true;
}

void Animator::Replay(float normalized_time) {
    Enter(mCurrent, normalized_time);
}

const AnimatorState* Animator::CurrentState() const {
    return Playback() ? &mStates[mCurrent] : nullptr;
}

float Animator::CurrentStateLength() const {
    const ClipState* const playback = Playback();
    if (!playback) throw Error("The animator of '{0}' has no state", Name());
    // A clip of 2 s at speed -0.5 takes 4 s. Speed 0 gives the plain length instead of a division
    // by zero.
    return playback->Speed() == 0 ? playback->Length() : playback->Length() / std::abs(playback->Speed());
}

float Animator::NormalizedTime() const {
    return Playback() ? Playback()->NormalizedTime() : 0;
}

void Animator::OnEnable() {
    AnimatedComponent::OnEnable();
    Enter(0, 0);
}

ClipState* Animator::Playback() const {
    return mCurrent < Mixer().States().size() ? Mixer().States()[mCurrent].get() : nullptr;
}

void Animator::Enter(size_t index, float normalized_time) {
    mCurrent = index;
    if (ClipState* const playback = Playback()) {
        // Set on each entry, as the mixer's Play goes on from whatever time the state has.
        playback->SetNormalizedTime(normalized_time);
        Mixer().Play(*playback);
    }
}

}  // namespace vyr
