/*
 * Plays clips by name through the component's mixer, where AddClip keeps one ClipState for each
 * name. Playing and stopping by name look the state up there and change nothing when it is not
 * found. Plain playing is a cross-fade of zero seconds. The default state is found by its clip,
 * not by its name. The described "clips" list passes through NamedClip, whose codec takes a bare
 * clip or a record.
 */
#include "platform/engine/animation/animation_player.h"

#include <algorithm>

#include "platform/engine/animation/clip_mixer.h"
#include "platform/engine/object/describe.h"

namespace vyr {

struct AnimationPlayer::NamedClip {
    std::string name;
    Ref<AnimationClip> clip;
};

template <>
struct FieldCodec<AnimationPlayer::NamedClip> {
    static Value Encode(const AnimationPlayer::NamedClip& field) {
        return Value::Record{{"name", field.name}, {"clip", field.clip.Get()}};
    }
    static void Decode(const Value& value, AnimationPlayer::NamedClip& field) {
        const bool is_record = value.GetKind() == Value::Kind::Record;
        if (const Value* clip = is_record ? value.Find("clip") : &value)
            field.clip = DecodeField<AnimationClip*>(*clip);
        // The clip's own name is only the fallback: a record's "name" is read after it and wins.
        if (field.clip) field.name = field.clip->Name();
        if (const Value* name = is_record ? value.Find("name") : nullptr) field.name = name->AsText();
    }
};

VYR_DESCRIBE(AnimationPlayer) {
    type.Property("clips", &AnimationPlayer::Clips, &AnimationPlayer::SetClips)
        .Property("clip", &AnimationPlayer::DefaultClip, &AnimationPlayer::SetDefaultClip)
        .Field("playAutomatically", &AnimationPlayer::mPlayAutomatically)
        .Property("wrapMode", &AnimationPlayer::GetWrapMode, &AnimationPlayer::SetWrapMode);
}

void AnimationPlayer::AddClip(AnimationClip* clip, std::string name) {
    // The same clip under the same name keeps its state, and with it the time and weight. GetClip
    // gives null for a destroyed clip, so such a state is replaced below.
    if (!clip || GetClip(name) == clip) return;
    Mixer().Remove(name);
    Mixer().Add(std::move(name), clip).SetWrapMode(mWrapMode);
}

void AnimationPlayer::AddClip(AnimationClip* clip) {
    if (clip) AddClip(clip, clip->Name());
}

void AnimationPlayer::RemoveClip(std::string_view name) {
    Mixer().Remove(name);
}

int AnimationPlayer::ClipCount() const {
    // A state whose clip was destroyed gives null here and is not counted.
    return static_cast<int>(std::ranges::count_if(States(), &ClipState::Clip));
}

AnimationClip* AnimationPlayer::GetClip(std::string_view name) const {
    const ClipState* const state = Mixer().Find(name);
    return state ? state->Clip() : nullptr;
}

std::shared_ptr<ClipState> AnimationPlayer::State(std::string_view name) const {
    return Share(Mixer().Find(name));
}

const std::vector<std::shared_ptr<ClipState>>& AnimationPlayer::States() const {
    return Mixer().States();
}

void AnimationPlayer::SetDefaultClip(AnimationClip* clip) {
    mDefaultClip = clip;
    if (!DefaultState()) AddClip(clip);
}

void AnimationPlayer::SetWrapMode(WrapMode mode) {
    mWrapMode = mode;
    for (const auto& state : States()) state->SetWrapMode(mode);
}

bool AnimationPlayer::Play() {
    const ClipState* const state = DefaultState();
    return state && Play(state->Name());
}

bool AnimationPlayer::Play(std::string_view name) {
    return CrossFade(name, 0);
}

bool AnimationPlayer::CrossFade(std::string_view name, float seconds) {
    ClipState* const state = Mixer().Find(name);
    if (state) Mixer().Play(*state, seconds);
    return state != nullptr;
}

void AnimationPlayer::Stop() {
    Mixer().StopAll();
}

void AnimationPlayer::Stop(std::string_view name) {
    if (ClipState* const state = Mixer().Find(name)) Mixer().Stop(*state);
}

bool AnimationPlayer::IsPlaying() const {
    return Mixer().IsPlaying();
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    const ClipState* const state = Mixer().Find(name);
    return state && state->IsPlaying();
}

void AnimationPlayer::OnEnable() {
    AnimatedComponent::OnEnable();
    // Clips that were playing when the player was disabled go on from where they rested, so the
    // default clip must not cut in.
    if (mPlayAutomatically && !IsPlaying()) Play();
}

ClipState* AnimationPlayer::DefaultState() const {
    const auto found = std::ranges::find(States(), mDefaultClip.Get(), &ClipState::Clip);
    // Without the test of mDefaultClip, a null default would match a state whose clip was
    // destroyed.
    return mDefaultClip && found != States().end() ? found->get() : nullptr;
}

std::vector<AnimationPlayer::NamedClip> AnimationPlayer::Clips() const {
    std::vector<NamedClip> clips;
    for (const auto& state : States()) clips.push_back({state->Name(), state->Clip()});
    return clips;
}

void AnimationPlayer::SetClips(const std::vector<NamedClip>& clips) {
    Mixer().Clear();
    for (const NamedClip& entry : clips) AddClip(entry.clip, entry.name);
    // The new list may lack the default clip, which Play() has to find among the states. Adding it
    // again here lets "clip" and "clips" be set in either order.
    SetDefaultClip(mDefaultClip);
}

}  // namespace vyr
