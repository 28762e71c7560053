#pragma once

#include <deque>

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/render/scene/render_events.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Material;

/// The frame-rate graph: a red curve over the main camera's picture, against lines at 15, 30, 45 and 60 frames a
/// second. It always samples, but draws only while `StatHelper::enableFpsPanel` is on.
class StaticPanel final : public Component, public CameraListener {
    VYR_CLASS(StaticPanel, Component);

public:
    /// Adds one to the main camera unless that has one. Returns the last that was added, or null when it is gone.
    static StaticPanel* CreateInstance();
    static StaticPanel* Instance() { return CreateInstance(); }
    static void Destroy();

    /// The curve in pixels, oldest first and two points to a sample. It outlives the panel, so the next one goes on
    /// from it.
    static inline std::deque<Vector2> fpsPointList;

private:
    void CreateLineMaterial();
    void AddSample(float fps);
    void DrawCurve();

    void OnStart() override;
    void OnUpdate() override;
    void OnPostRender(Camera&) override;

    static inline Handle<StaticPanel> mInst;

    Ref<Material> lineMaterial;
    /// Where the curve ends.
    Vector2 pos2;
    double f_LastInterval = 0;
    int i_Frames = 0;
    /// The game time since the last sample that went into the curve.
    float time_click = 0;
};

}  // namespace vyr
