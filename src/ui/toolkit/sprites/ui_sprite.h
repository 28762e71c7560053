#pragma once

#include <optional>

#include "ui/toolkit/sprites/ui_atlas.h"
#include "ui/toolkit/sprites/ui_basic_sprite.h"

namespace vyr {

/// Shows one picture of an atlas. Fields: "atlas", "spriteName".
class UISprite : public UIBasicSprite {
    VYR_CLASS(UISprite, UIBasicSprite);

public:
    UIAtlas* Atlas() const { return mAtlas; }
    void SetAtlas(UIAtlas* atlas);
    /// The name of the picture that is shown.
    const std::string& ShownSprite() const { return mSpriteName; }
    /// A name that the atlas lacks shows nothing.
    void ShowSprite(const std::string& name);
    /// Null without an atlas that has the picture.
    const UISpriteData* GetAtlasSprite() const;
    /// The atlas calls it when its content has changed.
    void AtlasChanged();

    Material* GetMaterial() const override;
    Look GetLook() const override;
    Vector4 Border() const override;
    Box DrawingBox() const override;
    /// A tiled sprite keeps its size, and so does a sliced one with a border.
    void MakePixelPerfect() override;

protected:
    void OnFill(UIGeometry& geometry) override;

private:
    Handle<UIAtlas> mAtlas;
    std::string mSpriteName;
    mutable std::optional<UISpriteData> mSprite;  ///< A copy, made on first use.
};

}  // namespace vyr
