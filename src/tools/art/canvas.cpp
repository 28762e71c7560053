/*
 * Paints shapes into an array of float colours. Most shapes work out how far a pixel's middle is
 * from their edge, turn that into opacity, and leave the walk over nearby pixels and the blending
 * to Stroke. Calls take effect in order, each over the result of the last, and the colours become
 * 32-bit ones only when an image is asked for.
 */
#include "tools/art/canvas.h"

#include <algorithm>

namespace vyr::art {
namespace {

/// The colour of a pixel whose middle is `distance` outside a shape's edge.
Color Covering(Color color, float distance) {
    // The edge is a ramp one pixel wide: a distance of -0.5 gives full colour, 0 gives half and
    // 0.5 gives none.
    return Faded(color, Clamp01(0.5f - distance));
}

Color Over(Color top, Color bottom) {
    const float opacity = Clamp01(top.a);
    // Two wholly transparent colours would otherwise lead to 0 / 0 below.
    if (opacity == 0) return bottom;
    const float alpha = opacity + bottom.a * (1 - opacity);
    // The weight is the top's share of the joint alpha. Half-opaque paint over a clear pixel gets
    // weight 0.5 / 0.5 = 1, so the hidden background colour does not tint it.
    Color mixed = Lerp(bottom, top, opacity / alpha);
    mixed.a = alpha;
    return mixed;
}

}  // namespace

Canvas::Canvas(int width, int height, Color background) : mWidth(width), mHeight(height) {
    Image::CheckSize(width, height);
    mPixels.assign(static_cast<size_t>(width) * height, background);
}

Canvas& Canvas::Stroke(Vector2 center, Vector2 reach, const std::function<Color(Vector2)>& color_at) {
    // The margin leaves room for the soft edge, and `high` is exclusive. Clamping to the canvas
    // comes before the conversion to int, so a shape wholly outside it visits no pixels.
    const Vector2 low = center - reach - 1.0f, high = center + reach + 2.0f;
    const auto within = [](float place, int size) { return static_cast<int>(Clamp<float>(place, 0, size)); };
    for (int y = within(low.y, mHeight); y < within(high.y, mHeight); ++y) {
        for (int x = within(low.x, mWidth); x < within(high.x, mWidth); ++x) {
            Color& pixel = mPixels[y * mWidth + x];
            pixel = Over(color_at(Vector2(x, y) + 0.5f), pixel);
        }
    }
    return *this;
}

Canvas& Canvas::Paint(const std::function<Color(Vector2)>& color_at) {
    // Centred on the corner with the full size as its reach, the stroke covers the whole canvas
    // once clamped.
    return Stroke({}, Size(), [&](Vector2 pixel) { return color_at(pixel / Size()); });
}

Canvas& Canvas::Gradient(Color bottom, Color top) {
    return Paint([&](Vector2 uv) { return Lerp(bottom, top, uv.y); });
}

Canvas& Canvas::Disc(Vector2 center, float radius, Color color) {
    return Line(center, center, 2 * radius, color);
}

Canvas& Canvas::Ring(Vector2 center, float radius, float width, Color color) {
    return Stroke(center, Vector2(radius + width), [&](Vector2 pixel) {
        return Covering(color, std::abs(Distance(pixel, center) - radius) - width / 2);
    });
}

Canvas& Canvas::Line(Vector2 from, Vector2 to, float width, Color color) {
    const Vector2 way = to - from;
    return Stroke((from + to) / 2.0f, Vector2((Length(way) + width) / 2), [&](Vector2 pixel) {
        // Coinciding ends, as Disc passes them, would make the fraction 0 / 0.
        const Vector2 nearest = from == to ? from : Lerp(from, to, Dot(pixel - from, way) / LengthSquared(way));
        return Covering(color, Distance(pixel, nearest) - width / 2);
    });
}

Canvas& Canvas::RoundedRect(Rect rect, float radius, Color bottom, Color top) {
    const Vector2 half(rect.width / 2, rect.height / 2), center = Vector2(rect.x, rect.y) + half;
    return Stroke(center, half, [&](Vector2 pixel) {
        // Offsets are from a core that is smaller by `radius` on each side. With a half size of 10
        // and a radius of 3, a pixel 9 from the centre on both axes has x = y = 2, so its distance
        // is 2.83 - 3 = -0.17 and its coverage 0.67.
        const float x = std::abs(pixel.x - center.x) - half.x + radius;
        const float y = std::abs(pixel.y - center.y) - half.y + radius;
        const float beyond_core = x > 0 && y > 0 ? std::hypot(x, y) : std::max(x, y);
        return Covering(Lerp(bottom, top, InverseLerp(rect.y, rect.YMax(), pixel.y)), beyond_core - radius);
    });
}

Canvas& Canvas::Glow(Vector2 center, float radius, Color color) {
    return Stroke(center, Vector2(radius), [&](Vector2 pixel) {
        const float nearness = Clamp01(1 - Distance(pixel, center) / radius);
        return Faded(color, nearness * nearness);
    });
}

Image Canvas::ToImage() const {
    Image image(mWidth, mHeight);
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) image.SetPixel(x, y, ToColor32(mPixels[y * mWidth + x]));
    }
    return image;
}

}  // namespace vyr::art
