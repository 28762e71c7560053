/*
 * Turns the clocks and weights of several clips into one pose for a subtree. In a step, Advance
 * moves the clocks and fades, WritePose samples what is playing, and StopEnded then stops what ran
 * out. mStates keeps the states alive, while mPlaying and mEnded hold plain pointers to them.
 * Clips that animate the same path share one entry of mTargets, where their weighted samples are
 * summed before the transform is written. A clip that plays alone skips the sums.
 */
#include "platform/engine/animation/clip_mixer.h"

#include "platform/engine/animation/key_sampling.h"

namespace vyr {
namespace {

Quaternion Unit(Quaternion rotation) {
    const float length_squared = glm::dot(rotation, rotation);
    // Opposite rotations can cancel out, and a sum this short has no usable direction to scale up.
    return length_squared > 1e-12f ? rotation * (1 / std::sqrt(length_squared)) : Quaternion();
}

/// Adds whichever of the rotation's two forms lies nearer to the sum.
void AddRotation(Quaternion& sum, Quaternion rotation, float weight) {
    // q and -q are the same rotation, so adding the farther form would shrink the sum instead of
    // blending.
    sum += rotation * (glm::dot(sum, rotation) < 0 ? -weight : weight);
}

}  // namespace

ClipState* ClipMixer::Find(std::string_view name) const {
    for (const auto& state : mStates) {
        if (state->Name() == name && state->Clip()) return state.get();
    }
    return nullptr;
}

ClipState& ClipMixer::Add(std::string name, AnimationClip* clip) {
    // Each state has its own heap allocation, so pointers to it hold while the vector grows.
    return *mStates.emplace_back(std::make_shared<ClipState>(std::move(name), clip));
}

void ClipMixer::Remove(std::string_view name) {
    const auto found = std::ranges::find(mStates, name, &ClipState::Name);
    if (found == mStates.end()) return;
    // mPlaying holds plain pointers, so the state has to leave it before the erase, which may free
    // it.
    Stop(**found);
    mStates.erase(found);
}

void ClipMixer::Clear() {
    StopAll();
    mStates.clear();
}

void ClipMixer::Play(ClipState& state, float fade_seconds) {
    if (!state.mPlaying) {
        state.mPlaying = true;
        mPlaying.push_back(&state);
        // Looked up afresh, since the subtree may have changed while the clip rested.
        state.mTargets.clear();
    }
    // Negated so that NaN switches at once too. A clip with no other to fade from also starts at
    // full weight.
    if (!(fade_seconds > 0) || mPlaying.size() == 1) {
        while (mPlaying.size() > 1) Stop(*mPlaying[mPlaying[0] == &state ? 1 : 0]);
        state.mWeight = 1;
        state.mWeightPerSecond = 0;
        state.mFadingOut = false;
        return;
    }
    // Asking again for a fade that is under way never draws it out.
    if (state.mWeightPerSecond * fade_seconds > 1 - state.mWeight) return;
    // Each clip starts from its present weight: over 0.5 s, one at 1 falls by 2 per second, and
    // the wanted one at 0.4 rises by 1.2 per second.
    for (ClipState* playing : mPlaying) {
        const float goal = playing == &state ? 1 : 0;
        playing->mWeightPerSecond = (goal - playing->mWeight) / fade_seconds;
        playing->mFadingOut = playing != &state;
    }
}

void ClipMixer::Stop(ClipState& state) {
    std::erase(mPlaying, &state);
    state.mPlaying = state.mFadingOut = false;
    state.mWeight = state.mWeightPerSecond = 0;
    state.SetTime(0);
}

void ClipMixer::StopAll() {
    while (!mPlaying.empty()) Stop(*mPlaying.back());
}

bool ClipMixer::Advance(float delta_time, std::vector<AnimationEvent>& passed) {
    bool jumped = false;
    for (size_t i = 0; i < mPlaying.size();) {
        ClipState& state = *mPlaying[i];
        state.mWeight = Clamp01(state.mWeight + state.mWeightPerSecond * delta_time);
        // Tested before state.Advance, which reads the clip. Stop takes the entry out of mPlaying,
        // so `i` stays where it is.
        if (!state.Clip() || (state.mFadingOut && state.mWeight < 1e-5f)) {
            Stop(state);
            continue;
        }
        // Read first, because state.Advance clears it.
        jumped |= state.mJustPlaced;
        if (state.Advance(delta_time, passed)) mEnded.push_back(&state);
        ++i;
    }
    return jumped || !mEnded.empty();
}

void ClipMixer::StopEnded() {
    for (ClipState* state : mEnded) Stop(*state);
    mEnded.clear();
}

void ClipMixer::WritePose(Transform& root) {
    float total_weight = 0;
    for (ClipState* state : mPlaying) {
        if (!state->Clip()) continue;
        // Play empties the bindings of a clip that starts, and tracks added to the clip since then
        // make the counts differ as well.
        if (state->mTargets.size() != state->Clip()->Tracks().size()) Bind(*state, root);
        if (mPlaying.size() == 1) return WriteAlone(*state);
        total_weight += state->mWeight;
    }
    if (total_weight == 0) return;
    for (const ClipState* state : mPlaying) {
        // The shares add up to 1: weights of 0.6 and 0.2 become 0.75 and 0.25.
        if (state->Clip() && state->mWeight > 0) Accumulate(*state, state->mWeight / total_weight);
    }
    for (Target& target : mTargets) WriteBlend(target);
}

void ClipMixer::Bind(ClipState& state, Transform& root) {
    state.mTargets.clear();
    for (const AnimationTrack& track : state.Clip()->Tracks()) {
        // Kept as an index rather than a pointer, since mTargets may move as it grows.
        const auto [entry, is_new] = mTargetByPath.try_emplace(track.path, static_cast<int>(mTargets.size()));
        if (is_new) mTargets.emplace_back();
        Handle<Transform>& transform = mTargets[entry->second].transform;
        if (!transform || !transform->IsChildOf(root)) transform = root.Find(track.path);
        state.mTargets.push_back(entry->second);
    }
}

void ClipMixer::WriteAlone(const ClipState& state) {
    // In the repeating modes mTime runs on past the length, so it is wrapped only here, for
    // sampling.
    const float time = WrapTime(state.mTime, state.Length(), state.EffectiveWrapMode());
    const int* index = state.mTargets.data();
    for (const AnimationTrack& track : state.Clip()->Tracks()) {
        Transform* const transform = mTargets[*index++].transform;
        if (!transform) continue;
        transform->SetLocalPose(
            track.position.Empty() ? transform->LocalPosition() : SampleChannel(track.position, time),
            track.rotation.Empty() ? transform->LocalRotation() : Unit(SampleChannel(track.rotation, time)),
            track.scale.Empty() ? transform->LocalScale() : SampleChannel(track.scale, time));
    }
}

void ClipMixer::Accumulate(const ClipState& state, float weight) {
    const float time = WrapTime(state.mTime, state.Length(), state.EffectiveWrapMode());
    const int* index = state.mTargets.data();
    for (const AnimationTrack& track : state.Clip()->Tracks()) {
        Target& target = mTargets[*index++];
        if (!track.position.Empty()) {
            target.position += SampleChannel(track.position, time) * weight;
            // Weights are summed for each part, as a track may have keys for some parts only.
            target.positionWeight += weight;
        }
        if (!track.rotation.Empty()) {
            AddRotation(target.rotation, SampleChannel(track.rotation, time), weight);
            target.rotationWeight += weight;
        }
        if (!track.scale.Empty()) {
            target.scale += SampleChannel(track.scale, time) * weight;
            target.scaleWeight += weight;
        }
    }
}

void ClipMixer::WriteBlend(Target& target) {
    if (target.positionWeight + target.rotationWeight + target.scaleWeight == 0) return;
    if (Transform* const transform = target.transform) {
        // The share of the clips that have no keys for a part goes to the part as it stands.
        AddRotation(target.rotation, transform->LocalRotation(), 1 - target.rotationWeight);
        // With clips at 0.75 and 0.25 of which only the first has position keys, this gives 0.75
        // of its sample plus 0.25 of the present position.
        transform->SetLocalPose(target.position + transform->LocalPosition() * (1 - target.positionWeight),
                                Unit(target.rotation),
                                target.scale + transform->LocalScale() * (1 - target.scaleWeight));
    }
    // Clears the sums for the next blend and keeps only the transform.
    target = {target.transform};
}

}  // namespace vyr
