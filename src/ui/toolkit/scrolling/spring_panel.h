#pragma once

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// While enabled, draws its object's local position towards a target, and the clip offset of the panel there by as
/// much the other way. It disables itself on arrival. One that was never given a target only disables itself.
class SpringPanel final : public Component {
    VYR_CLASS(SpringPanel, Component);

public:
    /// Starts a new move of the spring on `go`, which is added when missing: `onFinished` is cleared.
    static SpringPanel* Begin(SceneObject& go, Vector3 pos, float strength);

    /// Puts `go` at that local position, and the clip area of its panel back where it was.
    static void MovePanel(SceneObject& go, Vector3 position);

    Vector3 Target() const { return mTarget; }
    /// Stores `target` plus the present `offset`.
    void SetTarget(Vector3 target);

    /// The distance shrinks to 1/e in 1 / `strength` seconds of real time.
    float strength = 10;
    Vector3 offset;
    Event<> onFinished;

private:
    void OnUpdate() override;

    Vector3 mTarget;
    bool mHasTarget = false;
};

}  // namespace vyr
