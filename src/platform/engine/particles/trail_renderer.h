#pragma once

#include "platform/engine/particles/ribbon_renderer.h"

namespace vyr {

/// A band that starts at its object and runs back along the way that it came. Disabling it forgets that way, so a
/// pooled object draws no streak from where it was last used. Fields: "time", "minVertexDistance".
class TrailRenderer final : public RibbonRenderer {
    VYR_CLASS(TrailRenderer, RibbonRenderer);

public:
    /// How many seconds of the way are drawn.
    float TrailTime() const { return mTime; }
    void SetTrailTime(float seconds) { mTime = seconds; }
    void Clear() { mWay.clear(); }

private:
    struct Visit {
        Vector3 position;
        float age = 0;
    };

    void CollectPoints(std::vector<Point>& points) const override;
    void OnLateUpdate() override;
    void OnDisable() override;

    float mTime = 5;
    float mMinVertexDistance = 0.1f;
    /// Oldest first.
    std::vector<Visit> mWay;
};

}  // namespace vyr
