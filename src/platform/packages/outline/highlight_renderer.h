#pragma once

#include "platform/engine/object/asset.h"
#include "platform/engine/render/scene/render_events.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Material;

/// Beside a camera: draws the outlines that `Highlighter`s ask for over its picture, also where something stands in
/// front of them. Field: "width".
class HighlightRenderer final : public Component, public ImageEffect {
    VYR_CLASS(HighlightRenderer, Component);

public:
    HighlightRenderer();
    ~HighlightRenderer() override;

    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

private:
    /// In pixels.
    float mWidth = 4;
    Ref<Material> mSilhouette;
    Ref<Material> mGlow;
};

}  // namespace vyr
