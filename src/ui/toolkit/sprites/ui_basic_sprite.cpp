/*
 * Turns one picture and the widget's settings into vertices: a single quad, a nine-part frame,
 * repeated tiles or a partial fill. `Fill` settles the colour and the flip once, packs them into a
 * `Canvas` and hands that to the helper for the widget's type. The helpers address the box and the
 * texture coordinates by shares, so a flip is already contained in the swapped coordinates and
 * they need no case for it.
 */
#include "ui/toolkit/sprites/ui_basic_sprite.h"

#include <glm/common.hpp>

#include "platform/base/number.h"
#include "platform/base/text.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/shader.h"
#include "ui/toolkit/panels/ui_draw_call.h"

namespace vyr {
namespace {

using FillDirection = UIBasicSprite::FillDirection;

/// A picture over a box. A flipped picture has its `uv` the other way round.
struct Canvas {
    /// Draws the same part of the picture and the box, given in shares of both.
    void AddPart(Vector2 from, Vector2 to) const {
        geometry.AddQuad({box.At(from), box.At(to)}, {uv.At(from), uv.At(to)}, color);
    }
    void AddVertex(Vector2 share) const {
        geometry.verts.Add({box.At(share), 0}), geometry.uvs.Add(uv.At(share)), geometry.cols.Add(color);
    }

    UIGeometry& geometry;
    Box box;
    Box uv;
    Color32 color;
};

/// `low` and `high` are the borders in pixels of a picture of `size`.
void FillSliced(const Canvas& canvas, Vector2 low, Vector2 high, Vector2 size, float pixel_size, bool fill_center) {
    // Borders that are wider than the box shrink to meet.
    const Vector2 scale = glm::min(Vector2(pixel_size), canvas.box.Size() / glm::max(low + high, 1e-6f));
    // Each axis has its own scale. A box 30 wide with borders of 20 pixels on both sides and a
    // pixel size of 1 gets min(1, 30 / 40) = 0.75, so each border is 15 wide and the middle column
    // has no width left.
    const Vector2 place[] = {canvas.box.min, canvas.box.min + low * scale, canvas.box.max - high * scale,
                             canvas.box.max};
    // The borders keep their full share of the texture even when they are drawn narrower. `low`
    // and `high` must come flipped like `canvas.uv`, or they would be measured from the wrong
    // sides.
    const Vector2 uv[] = {canvas.uv.min, canvas.uv.At(low / size), canvas.uv.At(1.0f - high / size), canvas.uv.max};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            const Box cell{{place[x].x, place[y].y}, {place[x + 1].x, place[y + 1].y}};
            if (cell.Size().x <= 0 || cell.Size().y <= 0 || (x == 1 && y == 1 && !fill_center)) continue;
            canvas.geometry.AddQuad(cell, {{uv[x].x, uv[y].y}, {uv[x + 1].x, uv[y + 1].y}}, canvas.color);
        }
    }
}

/// From the bottom left corner; the last tiles are cut off.
void FillTiled(const Canvas& canvas, Vector2 tile) {
    // A box 250 wide with tiles of 100 gives 2.5 tiles: the third runs from 2 to 2.5 and shows the
    // first half of the picture. The minimum of one unit keeps the division defined for a tile
    // without size.
    const Vector2 tiles = canvas.box.Size() / glm::max(tile, 1.0f);
    for (float y = 0; y < tiles.y; ++y) {
        for (float x = 0; x < tiles.x; ++x) {
            if (canvas.geometry.verts.size() >= UIDrawCall::kVertexLimit) return;
            const Vector2 from{x, y}, to = glm::min(from + 1.0f, tiles);
            canvas.geometry.AddQuad({canvas.box.At(from / tiles), canvas.box.At(to / tiles)},
                                    {canvas.uv.min, canvas.uv.At(to - from)}, canvas.color);
        }
    }
}

/// A clock's hand about `center`, from `start` degrees past twelve through `span`.
struct Sweep {
    Vector2 center;
    /// From the centre to the box's edges.
    Vector2 reach;
    float start;
    float span;

    /// Where the hand leaves the box.
    Vector2 Tip(float angle) const {
        // Dividing by the larger component moves the tip out to the edge of a square, which
        // `reach` then fits to the box. At 45 degrees both components are equal, so the tip is the
        // box's corner whatever its proportions; `FillSweep` relies on that.
        const Vector2 direction{std::sin(angle * kDegToRad), std::cos(angle * kDegToRad)};
        return center + reach * direction / std::max(std::abs(direction.x), std::abs(direction.y));
    }
};

void FillSweep(const Canvas& canvas, const Sweep& sweep, float from, float to) {
    // Each quarter turn has one corner of the box in its middle, so its filled part is one quad.
    const float first = sweep.start + sweep.span * from, last = sweep.start + sweep.span * to;
    for (float quarter = sweep.start; quarter < last; quarter += 90) {
        // A full sweep from 0 to 0.6 ends at 216 degrees: two whole quarters, then one from 180 to
        // 216. Quarters that lie before `first`, as in an inverted fill, have `begin` past `end`
        // and are skipped.
        const float begin = std::max(first, quarter), end = std::min(last, quarter + 90);
        if (begin >= end) continue;
        canvas.AddVertex(sweep.center);
        // The corner is at `quarter + 45`. When the sweep does not cover it, the clamp puts this
        // point on `begin` or `end`, and the quad becomes a triangle that still has its four
        // vertices.
        for (const float angle : {begin, Clamp(quarter + 45, begin, end), end}) canvas.AddVertex(sweep.Tip(angle));
    }
}

void FillPartly(const Canvas& canvas, FillDirection direction, float amount, bool invert) {
    if (amount < 0.001f) return;
    // Inverting keeps the amount but moves it to the far end: 0.3 covers 0.7 to 1 instead of 0 to
    // 0.3.
    const float from = invert ? 1 - amount : 0, to = invert ? 1 : amount;
    switch (direction) {
        case FillDirection::Horizontal: return canvas.AddPart({from, 0}, {to, 1});
        case FillDirection::Vertical: return canvas.AddPart({0, from}, {1, to});
        case FillDirection::Radial90: return FillSweep(canvas, {{0, 0}, {1, 1}, 0, 90}, from, to);
        case FillDirection::Radial180: return FillSweep(canvas, {{0.5f, 0}, {0.5f, 1}, -90, 180}, from, to);
        case FillDirection::Radial360: return FillSweep(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, 0, 360}, from, to);
    }
}

}  // namespace

VYR_DESCRIBE(UIBasicSprite) {
    type.Field("type", &UIBasicSprite::mType)
        .Field("flip", &UIBasicSprite::mFlip)
        .Field("fillDirection", &UIBasicSprite::mFillDirection)
        .Property("fillAmount", &UIBasicSprite::FillAmount, &UIBasicSprite::SetFillAmount)
        .Field("invert", &UIBasicSprite::mInvert)
        .Field("fillCenter", &UIBasicSprite::mFillCenter);
}

bool UIBasicSprite::IsPremultiplied(const Shader* shader) {
    // The name is searched only when the shader differs from the one examined last. A null shader
    // gets the previous answer, which is false at first.
    if (shader && std::exchange(mExaminedShader, shader->Id()) != shader->Id()) {
        mPremultiplied = Contains(shader->Name(), "Premultiplied");
    }
    return mPremultiplied;
}

// Applied to texture coordinates, the swap exchanges minimum and maximum and so mirrors the
// picture; applied to borders and padding, it makes them follow.
Vector4 UIBasicSprite::Flipped(Vector4 sides) const {
    if (mFlip == Flip::Horizontally || mFlip == Flip::Both) std::swap(sides.x, sides.z);
    if (mFlip == Flip::Vertically || mFlip == Flip::Both) std::swap(sides.y, sides.w);
    return sides;
}

void UIBasicSprite::Fill(UIGeometry& geometry, const Picture& picture) {
    Color color = DrawingColor();
    if (IsPremultiplied(picture.shader)) color = color * Color{color.a, color.a, color.a, 1};
    const Vector4 uv = Flipped({picture.uv.min, picture.uv.max});
    const Canvas canvas{geometry, DrawingBox(), {{uv.x, uv.y}, {uv.z, uv.w}}, ToColor32(color)};
    // `FillSliced` divides by this size, so an empty picture has to stop here.
    if (!(picture.size.x > 0 && picture.size.y > 0)) return;

    switch (mType) {
        case Type::Sliced: {
            const Vector4 border = Flipped(Border());
            return FillSliced(canvas, border, {border.z, border.w}, picture.size, picture.pixel_size, mFillCenter);
        }
        case Type::Tiled: return FillTiled(canvas, picture.size * picture.pixel_size);
        case Type::Filled: return FillPartly(canvas, mFillDirection, mFillAmount, mInvert);
        default: return geometry.AddQuad(canvas.box, canvas.uv, canvas.color);
    }
}

void UIBasicSprite::TakeNativeSize(Vector2 size) {
    UIWidget::MakePixelPerfect();
    if (mType == Type::Tiled || (mType == Type::Sliced && Border() != Vector4())) return;
    const auto even = [](float side) { return VelaMath::RoundUpToEven(RoundToInt(Clamp<float>(side, 0, kMaxSize))); };
    SetDimensions(even(size.x), even(size.y));
}

}  // namespace vyr
