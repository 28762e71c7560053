/*
 * Advances the components that play clips, once per frame, from a single step in the `Animate`
 * phase. `OnEnable` puts a component on a shared list, and `AnimateAll` walks that list and drops
 * those that have stopped. For each running one, `Animate` moves the mixer on, writes the pose
 * unless it is culled, stops ended clips and then sends the events that were passed.
 */
#include "platform/engine/animation/animated_component.h"

#include <algorithm>

#include "platform/base/immortal.h"
#include "platform/engine/animation/clip_mixer.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// Those that are running, and those that have stopped since the last frame.
std::vector<Handle<AnimatedComponent>>& Listed() {
    return Immortal<std::vector<Handle<AnimatedComponent>>>();
}

}  // namespace

VYR_DESCRIBE(AnimatedComponent) {
    type.NotAddable().Field("culling", &AnimatedComponent::mCulling);
}

AnimatedComponent::AnimatedComponent() : mMixer(std::make_unique<ClipMixer>()) {}
AnimatedComponent::~AnimatedComponent() = default;

void AnimatedComponent::EndUse() {
    Component::EndUse();
    for (const std::shared_ptr<ClipState>& state : Mixer().States()) state->EndUse();
}

void AnimatedComponent::Sample() {
    mMixer->WritePose(GetTransform());
}

void AnimatedComponent::OnEnable() {
    // A function-local static, so the first component to be enabled registers the step for all of
    // them.
    [[maybe_unused]] static const Subscription step = FrameLoop::Add(FramePhase::Animate, AnimateAll);
    // A component that is disabled and enabled again within a frame is still listed; a second
    // entry would advance it twice.
    if (!std::exchange(mListed, true)) Listed().push_back(this);
}

void AnimatedComponent::OnDestroy() {
    mMixer->Clear();
}

void AnimatedComponent::AnimateAll() {
    auto& listed = Listed();
    // By index: event handlers may add to the list.
    for (size_t i = 0, count = listed.size(); i < count; ++i) {
        AnimatedComponent* const component = listed[i];
        if (component && component->IsRunning()) component->Animate(Time::DeltaTime());
    }
    std::erase_if(listed, [](AnimatedComponent* component) {
        // Clearing the flag along with the entry lets a later `OnEnable` list the component again.
        if (component) component->mListed = component->IsRunning();
        return !component || !component->mListed;
    });
}

void AnimatedComponent::Animate(float delta_time) {
    if (!mMixer->IsPlaying()) return;
    std::vector<AnimationEvent> passed;
    // First and last poses are always written, so that what comes into view is never in the pose of another clip.
    const bool jumped = mMixer->Advance(delta_time, passed);
    if (jumped || mCulling == AnimationCulling::AlwaysAnimate || IsSeen()) Sample();
    // After `Sample`, so that the last pose of a clip is written first, and before the events, so
    // that a clip started by a handler is not affected.
    mMixer->StopEnded();

    for (const AnimationEvent& event : passed) {
        // The handler of the previous event may have destroyed this component.
        if (!IsAlive()) return;
        if (!GetSceneObject().SendMessage(event.message, event.argument) && event.requireReceiver) {
            EngineLog::Error("The animation event '{0}' of '{1}' has no receiver", event.message, Name());
        }
    }
}

bool AnimatedComponent::IsSeen() {
    // Asking the last witness first spares the search through the subtree while it stays visible.
    if (mWitness && mWitness->IsVisible()) return true;
    const auto renderers = GetSceneObject().GetComponentsInChildren<Renderer>();
    const auto seen = std::ranges::find_if(renderers, &Renderer::IsVisible);
    mWitness = seen == renderers.end() ? nullptr : *seen;
    // A subtree without renderers counts as seen, since there is nothing to judge by.
    return mWitness || renderers.empty();
}

}  // namespace vyr
