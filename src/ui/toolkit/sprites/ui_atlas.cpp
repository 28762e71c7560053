/*
 * Serves sprites, a material and a pixel size from the atlas that Source() yields, for reading and
 * writing alike. Setters that change these end in MarkAsChanged, which tells the sprites that draw
 * from the same source. The gray material stays outside this scheme: it belongs to the atlas
 * itself and changing it notifies no one.
 */
#include "ui/toolkit/sprites/ui_atlas.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "ui/toolkit/sprites/ui_sprite.h"

namespace vyr {

UIAtlas::delGetSpriteAtlasMap& UIAtlas::DelGetSpriteAtlasMap = Immortal<delGetSpriteAtlasMap>();

VYR_DESCRIBE(UIAtlas) {
    type.Field("material", &UIAtlas::mMaterial)
        .Field("sprites", &UIAtlas::mSprites)
        .Field("pixelSize", &UIAtlas::mPixelSize)
        .Property("replacement", &UIAtlas::Replacement, &UIAtlas::SetReplacement)
        .Field("CacheTime", &UIAtlas::CacheTime)
        .Field("refreshRelated", &UIAtlas::refreshRelated)
        .Field("filterMode", &UIAtlas::filterMode)
        .Field("pngZipLevel", &UIAtlas::pngZipLevel)
        .Field("alphaZipLevel", &UIAtlas::alphaZipLevel)
        .Field("beWithPng", &UIAtlas::beWithPng);
}

UIAtlas::UIAtlas() = default;
UIAtlas::~UIAtlas() = default;

Material* UIAtlas::SpriteMaterial() const {
    return Source().mMaterial;
}

void UIAtlas::SetSpriteMaterial(Material* material) {
    if (material == SpriteMaterial()) return;
    Source().mMaterial = material;
    MarkAsChanged();
}

Texture* UIAtlas::GetTexture() const {
    const Material* material = SpriteMaterial();
    return material ? material->MainTexture() : nullptr;
}

Material* UIAtlas::GrayMaterial() const {
    return gMaterial;
}

void UIAtlas::SetGrayMaterial(Material* material) {
    gMaterial = material;
}

void UIAtlas::SetSpriteList(std::vector<UISpriteData> sprites) {
    Source().mSprites = std::move(sprites);
    // The index holds positions in the old list; the next GetSprite builds it anew.
    Source().mSpriteIndices.clear();
    MarkAsChanged();
}

const UISpriteData* UIAtlas::GetSprite(const std::string& name) const {
    const UIAtlas& source = Source();
    auto& indices = source.mSpriteIndices;
    if (indices.empty()) {
        // Of several sprites with one name, the first is found.
        for (size_t i = 0; i < source.mSprites.size(); ++i) indices.emplace(source.mSprites[i].name, i);
    }
    const auto found = indices.find(name);
    // The range check covers an index older than the list. The pointer leads into the list, so it
    // must not be kept across SetSpriteList.
    return found != indices.end() && found->second < source.mSprites.size() ? &source.mSprites[found->second] : nullptr;
}

void UIAtlas::SetPixelSize(float size) {
    // A size of 8 is stored as 4, and 0.1 as 0.25.
    Source().mPixelSize = Clamp(size, 0.25f, 4.0f);
    MarkAsChanged();
}

void UIAtlas::SetReplacement(UIAtlas* atlas) {
    if (atlas == mReplacement) return;
    // An atlas whose chain leads back here is refused, as following replacements would then never
    // end. Null skips the loop and clears the replacement.
    for (const UIAtlas* link = atlas; link; link = link->mReplacement) {
        if (link == this) return;
    }
    mReplacement = atlas;
    MarkAsChanged();
}

void UIAtlas::MarkAsChanged() {
    for (UISprite* sprite : ObjectRegistry::All<UISprite>()) {
        // Sources are compared, not atlases, so sprites that reach this source through another
        // atlas are told too.
        if (sprite->Atlas() && &sprite->Atlas()->Source() == &Source()) sprite->AtlasChanged();
    }
}

}  // namespace vyr
