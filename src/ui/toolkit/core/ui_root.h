#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Scales its object so that `ActiveHeight` units fill the view of an orthographic camera of size 1 at its origin.
///
/// Fields: "scalingStyle", "manualWidth", "manualHeight", "minimumHeight", "maximumHeight", "fitWidth", "fitHeight".
class UIRoot final : public Component {
    VYR_CLASS(UIRoot, Component);

public:
    enum class Scaling {
        Flexible,     ///< A unit is a pixel, while the screen's height lies between the minimum and the maximum.
        Constrained,  ///< The manual size is fitted to the screen.
    };

    /// The running roots.
    static const std::vector<UIRoot*>& list();
    /// Sends a message to everything under every root.
    static void Broadcast(std::string_view message);
    /// "UI Root", or "UI Root (3D)" with a perspective view: a root with a panel and a child "Camera" that draws only
    /// `layer`, over what the cameras before it drew. The camera gets no event component.
    static UIRoot& Create(bool advanced3D, int layer);

    Scaling scalingStyle = Scaling::Flexible;
    int manualWidth = 1280;
    int manualHeight = 720;
    int minimumHeight = 320;
    int maximumHeight = 1536;
    // Which manual size spans the screen. With both, all of the manual area is seen; with neither, it covers the
    // screen.
    bool fitWidth = false;
    bool fitHeight = true;

    /// The screen's height in the root's units.
    int ActiveHeight() const;
    /// The screen's size in the root's units.
    Vector2 ViewSize() const;
    /// Units to a pixel.
    float PixelSizeAdjustment() const;
    /// Applies the settings now. It also happens once a frame.
    void UpdateScale();

    void OnUpdate() override { UpdateScale(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    float mAppliedAdjustment = 0;
};

/// "Flexible" or "Constrained".
std::string ToText(UIRoot::Scaling style);

}  // namespace vyr
