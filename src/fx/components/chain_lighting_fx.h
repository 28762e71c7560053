#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class LineRenderer;

/// Draws a jittering bolt from its object to a target, with the first line renderer on or below that object.
/// Fields: "targetPos", "targetTrans", "offsetPos", "boltWidth", "noise", "segmentFactor", "color".
class ChainLightingFx final : public Component {
    VYR_CLASS(ChainLightingFx, Component);

public:
    // The number of the bolt's points lies between these.
    static constexpr int kMinLength = 3;
    static constexpr int maxLength = 15;

    /// The bolt ends at `targetTra` plus `offset` for as long as that lives; without one, at `target`.
    void SetChainTarget(Vector3 target, Transform* targetTra, Vector3 offset);
    /// `segmentFac` is the points to a unit of length, and `noiseFac` how far an inner one strays along each axis.
    void SetChainArg(Color clr, float width, int segmentFac, float noiseFac);

private:
    void OnStart() override;
    /// Late, so that a reused bolt which an update has just switched on is never drawn where its last use left it.
    void OnLateUpdate() override;
    void ApplyLook();

    Vector3 targetPos;
    UseHandle<Transform> targetTrans;
    Vector3 offsetPos;
    float boltWidth = 0.15f;
    float noise = 0.1f;
    int segmentFactor = 5;
    Color color{0, 0, 1, 1};
    Handle<LineRenderer> lineRenderer;
};

}  // namespace vyr
