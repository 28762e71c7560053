#pragma once

#include <functional>
#include <vector>

#include "platform/engine/render/texture/image.h"

namespace vyr::art {

/// From 0xRRGGBB.
constexpr Color Rgb(uint32_t hex, float alpha = 1) {
    return {(hex >> 16 & 255) / 255.0f, (hex >> 8 & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

constexpr Color Faded(Color color, float opacity) {
    return {color.r, color.g, color.b, color.a * opacity};
}

/// A picture being painted. Places are pixels from the bottom left. Each stroke has smooth edges and is laid over what
/// is there, by its alpha.
class Canvas {
public:
    /// Wholly transparent pixels keep the background's colour, which filtering mixes into their neighbours.
    Canvas(int width, int height, Color background = {1, 1, 1, 0});

    Vector2 Size() const { return {mWidth, mHeight}; }

    /// Asks for each pixel's colour, by a place from 0 to 1 across the canvas.
    Canvas& Paint(const std::function<Color(Vector2 uv)>& color_at);
    Canvas& Gradient(Color bottom, Color top);
    Canvas& Disc(Vector2 center, float radius, Color color);
    Canvas& Ring(Vector2 center, float radius, float width, Color color);
    /// With round ends.
    Canvas& Line(Vector2 from, Vector2 to, float width, Color color);
    Canvas& RoundedRect(Rect rect, float radius, Color color) { return RoundedRect(rect, radius, color, color); }
    Canvas& RoundedRect(Rect rect, float radius, Color bottom, Color top);
    /// Full at its centre, and gone at `radius`.
    Canvas& Glow(Vector2 center, float radius, Color color);

    /// RGBA32.
    Image ToImage() const;
    Bytes Png() const { return ToImage().EncodePng(); }
    Bytes Jpeg(int quality = 90) const { return ToImage().EncodeJpeg(quality); }

private:
    /// Paints the pixels within `reach` of `center`, on each axis. `color_at` gets their middles.
    Canvas& Stroke(Vector2 center, Vector2 reach, const std::function<Color(Vector2 pixel)>& color_at);

    int mWidth;
    int mHeight;
    std::vector<Color> mPixels;
};

}  // namespace vyr::art
