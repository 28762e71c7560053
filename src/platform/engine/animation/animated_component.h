#pragma once

#include <memory>

#include "platform/engine/scene/component.h"

namespace vyr {

class ClipMixer;
class Renderer;

enum class AnimationCulling {
    AlwaysAnimate,
    /// While no camera sees a renderer of the subtree, the pose is not written. Time and events go on.
    BasedOnRenderers,
};

/// Base of the components that play clips. They advance after the updates and before the late updates.
/// Described field: "culling".
class AnimatedComponent : public Component {
    VYR_CLASS(AnimatedComponent, Component);

public:
    AnimationCulling Culling() const { return mCulling; }
    void SetCulling(AnimationCulling culling) { mCulling = culling; }
    /// Writes the present pose now, culled or not.
    void Sample();
    /// Also ends the use of each clip state, which scripts may hold.
    void EndUse() override;

protected:
    AnimatedComponent();
    ~AnimatedComponent() override;

    ClipMixer& Mixer() const { return *mMixer; }
    void OnEnable() override;
    void OnDestroy() override;

private:
    static void AnimateAll();
    void Animate(float delta_time);
    bool IsSeen();

    std::unique_ptr<ClipMixer> mMixer;
    AnimationCulling mCulling = AnimationCulling::AlwaysAnimate;
    /// The renderer that was last found visible; the first to be asked next time.
    Handle<Renderer> mWitness;
    bool mListed = false;
};

}  // namespace vyr
