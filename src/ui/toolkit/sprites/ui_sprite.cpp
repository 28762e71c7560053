/*
 * Connects an atlas to the drawing of the base class. The atlas and a name select an entry, which
 * `GetAtlasSprite` copies and which the border, the drawing box, the native size and the fill read
 * from there. A new name or a changed atlas drops the copy, and a changed atlas also has the
 * widget enter its panel anew.
 */
#include "ui/toolkit/sprites/ui_sprite.h"

#include <glm/common.hpp>

#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"

namespace vyr {
namespace {

/// In pixels, with the padding.
Vector2 FullSize(const UISpriteData& sprite) {
    const Vector4 padding = sprite.Padding();
    return Vector2(sprite.width, sprite.height) + Vector2(padding.x + padding.z, padding.y + padding.w);
}

}  // namespace

VYR_DESCRIBE(UISprite) {
    type.Field("atlas", &UISprite::mAtlas).Property("spriteName", &UISprite::ShownSprite, &UISprite::ShowSprite);
}

void UISprite::SetAtlas(UIAtlas* atlas) {
    if (std::exchange(mAtlas, atlas) != mAtlas) AtlasChanged();
}

void UISprite::AtlasChanged() {
    mSprite.reset();
    RemoveFromPanel();
    CreatePanel();
}

void UISprite::ShowSprite(const std::string& name) {
    if (Change(mSpriteName, name)) mSprite.reset();
}

const UISpriteData* UISprite::GetAtlasSprite() const {
    if (!mAtlas) return nullptr;
    // The atlas's own pointer is good only until its list is replaced, hence the copy. A name that
    // is not found is not remembered, so it is looked up again on the next call.
    if (!mSprite) {
        if (const UISpriteData* found = mAtlas->GetSprite(mSpriteName)) mSprite = *found;
    }
    return mSprite ? &*mSprite : nullptr;
}

Material* UISprite::GetMaterial() const {
    return mAtlas ? mAtlas->SpriteMaterial() : nullptr;
}

// A sprite draws the texture and the shader of its material, so that is read once.
UIWidget::Look UISprite::GetLook() const {
    // `GetMaterial` is virtual, so a subclass that swaps the material also changes the texture and
    // the shader here.
    Material* material = GetMaterial();
    return material ? Look{material, material->MainTexture(), material->GetShader()} : Look();
}

Vector4 UISprite::Border() const {
    const UISpriteData* sprite = GetAtlasSprite();
    return sprite ? sprite->Border() : Vector4();
}

Box UISprite::DrawingBox() const {
    Box box = LocalBox();
    const UISpriteData* sprite = GetAtlasSprite();
    // A picture 60 wide with 2 pixels of padding on both sides has a full width of 64. In a box
    // 128 wide the scale is 2, so 4 units stay empty on each side and the picture gets 120.
    if (sprite && GetType() != Type::Tiled && sprite->Padding() != Vector4()) {
        // The padding stretches with the picture, unless that is sliced.
        const Vector2 scale =
            GetType() == Type::Sliced ? Vector2(mAtlas->PixelSize()) : box.Size() / glm::max(FullSize(*sprite), 1.0f);
        const Vector4 padding = Flipped(sprite->Padding());
        box = {box.min + Vector2(padding) * scale, box.max - Vector2(padding.z, padding.w) * scale};
    }
    return RegionOf(box);
}

void UISprite::MakePixelPerfect() {
    if (const UISpriteData* sprite = GetAtlasSprite()) TakeNativeSize(FullSize(*sprite) * mAtlas->PixelSize());
}

void UISprite::OnFill(UIGeometry& geometry) {
    const UISpriteData* sprite = GetAtlasSprite();
    // The look is left empty without a sprite, so the texture test below also guards the uses of
    // `sprite`.
    const Look look = sprite ? GetLook() : Look();
    const Texture* texture = look.texture;
    if (!texture) return;
    const Vector2 corner(sprite->x, sprite->y), size(sprite->width, sprite->height);
    const Rect uv =
        VelaMath::ConvertToTexCoords({corner.x, corner.y, size.x, size.y}, texture->Width(), texture->Height());
    Fill(geometry, {{{uv.x, uv.y}, {uv.XMax(), uv.YMax()}}, size, mAtlas->PixelSize(), look.shader});
}

}  // namespace vyr
