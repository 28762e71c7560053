#pragma once

#include <vector>

#include "ui/toolkit/core/ui_widget.h"

namespace vyr {

class Renderer;

/// Draws the renderers on and below its object between the widgets of its panel, at its depth. It holds a place in the
/// panel's draw order with a quad that is never seen, and gives that draw call's render queue to their materials.
///
/// Fields: "isShareMaterial", "isRefreshDrawCall".
class UIDepthHelper final : public UIWidget {
    VYR_CLASS(UIDepthHelper, UIWidget);

public:
    /// The component on `obj`, added when it is missing.
    static UIDepthHelper* Begin(SceneObject& obj, bool isShareMaterial = false);
    /// Destroys the component on `obj`. The materials keep their last queue.
    static void End(SceneObject& obj);

    /// Changes the shared materials instead of each renderer's own copy.
    bool isShareMaterial = false;
    /// Off: it gets a draw call only when its panel rebuilds them all.
    bool isRefreshDrawCall = true;

    WidgetType widgetType() const override { return WidgetType::Particle; }
    /// That of the first living renderer. Unless it is the shared one, reading it makes the renderer's own copy.
    Material* GetMaterial() const override;

    /// Activates or deactivates the direct children.
    void SetEnable(bool isEnable);
    void SetRefreshDrawCall(bool isRefresh) { isRefreshDrawCall = isRefresh; }
    /// Collects the renderers of the active objects anew. It runs at every enable.
    void Init();

private:
    static constexpr int kNoQueue = -1;

    Material* MaterialOf(Renderer& renderer) const;
    void FollowDrawCall(UIDrawCall* draw_call);
    void ApplyRenderQueue(int queue);

    void OnEnable() override;
    void OnFill(UIGeometry& geometry) override;
    bool SeeksDrawCall() const override { return isRefreshDrawCall; }

    std::vector<Handle<Renderer>> renderList;
    /// The one that the materials were given last.
    int renderQueue = kNoQueue;
};

}  // namespace vyr
