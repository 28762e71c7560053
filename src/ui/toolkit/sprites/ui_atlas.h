#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/engine/render/texture/texture.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Material;

/// One picture of an atlas, in pixels from the texture's top left corner.
struct UISpriteData {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    /// The edges that a sliced sprite does not stretch.
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    /// Empty space around the picture that is not in the texture.
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

    void SetRect(int new_x, int new_y, int new_width, int new_height) {
        x = new_x, y = new_y, width = new_width, height = new_height;
    }
    // Left, bottom, right, top.
    Vector4 Border() const { return {borderLeft, borderBottom, borderRight, borderTop}; }
    Vector4 Padding() const { return {paddingLeft, paddingBottom, paddingRight, paddingTop}; }

    void VisitFields(auto&& visit) {
        visit("name", name), visit("x", x), visit("y", y), visit("width", width), visit("height", height);
        visit("borderLeft", borderLeft), visit("borderRight", borderRight);
        visit("borderTop", borderTop), visit("borderBottom", borderBottom);
        visit("paddingLeft", paddingLeft), visit("paddingRight", paddingRight);
        visit("paddingTop", paddingTop), visit("paddingBottom", paddingBottom);
    }
};

/// A material whose texture holds many named pictures. With a replacement, that atlas's are read and written instead.
///
/// Fields: "material", "sprites", "pixelSize", "replacement", and the public ones.
class UIAtlas final : public Component {
    VYR_CLASS(UIAtlas, Component);

public:
    /// Gives each object that uses an atlas, with the atlas's name. May be empty.
    using delGetSpriteAtlasMap = std::function<std::vector<std::pair<Handle<SceneObject>, std::string>>()>;
    /// For scripts; the UI resource manager sets it.
    static delGetSpriteAtlasMap& DelGetSpriteAtlasMap;

    /// Seconds for which it stays loaded after its last use; 0 takes the cache's default.
    int CacheTime = 0;
    /// Given to the texture when the atlas is loaded.
    FilterMode filterMode = FilterMode::Bilinear;
    // Saved settings that the client does not read.
    bool refreshRelated = false;
    int pngZipLevel = 70;
    int alphaZipLevel = 30;
    bool beWithPng = false;

    Material* SpriteMaterial() const;
    void SetSpriteMaterial(Material* material);
    Texture* GetTexture() const;
    /// Made by the first sprite that draws gray, and shared by all.
    Material* GrayMaterial() const;
    void SetGrayMaterial(Material* material);

    const std::vector<UISpriteData>& SpriteList() const { return Source().mSprites; }
    void SetSpriteList(std::vector<UISpriteData> sprites);
    /// Null for an unknown name. Good until the list is replaced.
    const UISpriteData* GetSprite(const std::string& name) const;
    /// The units that one pixel of the texture stands for.
    float PixelSize() const { return Source().mPixelSize; }
    void SetPixelSize(float size);
    UIAtlas* Replacement() const { return mReplacement; }
    /// One that would lead back to this atlas is ignored.
    void SetReplacement(UIAtlas* atlas);
    /// Has the sprites that use it drawn anew. The setters do that themselves.
    void MarkAsChanged();

    UIAtlas();
    ~UIAtlas() override;

private:
    /// The end of the chain of replacements.
    const UIAtlas& Source() const { return mReplacement ? mReplacement->Source() : *this; }
    UIAtlas& Source() { return mReplacement ? mReplacement->Source() : *this; }

    Ref<Material> mMaterial;
    Ref<Material> gMaterial;
    std::vector<UISpriteData> mSprites;
    mutable std::unordered_map<std::string, size_t> mSpriteIndices;  ///< Built on first use.
    float mPixelSize = 1;
    Handle<UIAtlas> mReplacement;
};

}  // namespace vyr
