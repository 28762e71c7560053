#pragma once

#include <string_view>
#include <unordered_map>

#include "platform/engine/animation/clip_state.h"
#include "platform/engine/scene/transform.h"

namespace vyr {

/// The states of one animated component: runs their clocks and fades, and blends their poses into a subtree.
/// It calls nothing back, so its owner alone has to reckon with handlers.
class ClipMixer {
public:
    const std::vector<std::shared_ptr<ClipState>>& States() const { return mStates; }
    /// Null for an unknown name and for a destroyed clip.
    ClipState* Find(std::string_view name) const;
    ClipState& Add(std::string name, AnimationClip* clip);
    void Remove(std::string_view name);
    void Clear();

    /// Makes `state` the only one that plays, at once or over some time.
    void Play(ClipState& state, float fade_seconds = 0);
    void Stop(ClipState& state);
    void StopAll();
    bool IsPlaying() const { return !mPlaying.empty(); }

    /// Moves time on and appends the events that were passed. True when a clip has begun, jumped or run out.
    bool Advance(float delta_time, std::vector<AnimationEvent>& passed);
    void WritePose(Transform& root);
    /// Stops the clips that ran out in `Advance`; their last pose can be written in between.
    void StopEnded();

private:
    struct Target {
        Handle<Transform> transform;
        // The weighted sums while blending.
        Vector3 position, scale;
        Quaternion rotation{0, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
    };

    void Bind(ClipState& state, Transform& root);
    void WriteAlone(const ClipState& state);
    void Accumulate(const ClipState& state, float weight);
    static void WriteBlend(Target& target);

    std::vector<std::shared_ptr<ClipState>> mStates;
    std::vector<ClipState*> mPlaying;
    std::vector<ClipState*> mEnded;
    std::vector<Target> mTargets;
    std::unordered_map<std::string, int> mTargetByPath;
};

}  // namespace vyr
