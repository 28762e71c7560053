/*
 * Copies or shrinks the source into the result, then blurs back and forth between the result and a
 * temporary target of the same size. Each iteration makes two passes at right angles and ends in
 * the result.
 */
#include "ui/toolkit/sprites/texture_blur.h"

#include <algorithm>

#include "platform/engine/render/graphics.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/texture/render_texture.h"

namespace vyr {
namespace {

/// A radius of this many units spans the picture's height.
constexpr float kUnitsPerHeight = 300;
/// Each iteration reaches this many times as far as the one before.
constexpr float kGrowth = 3;
// Keeps the shift below the width of a 32-bit int.
constexpr int kMaxPower = 30;
constexpr int kMaxIterations = 32;

}  // namespace

Ref<RenderTexture> BlurTexture(Texture& source, Shader& shader, const BlurSettings& settings) {
    const int power = Clamp(settings.power, 0, kMaxPower);
    // Shifting rounds down, so at power 2 a source of 1000 by 3 becomes 250 by 1.
    const int width = std::max(source.Width() >> power, 1), height = std::max(source.Height() >> power, 1);
    auto result = MakeAsset<RenderTexture>(width, height);
    const auto material = MakeAsset<Material>(&shader);
    const auto blur = [&](Texture* from, RenderTexture* to, Vector2 offset) {
        material->SetVector("_Parameter", {offset, 0, 0});
        Graphics::Blit(from, to, material, 0);
    };

    if (power == 0) {
        Graphics::Blit(&source, result);
    } else {
        source.SetFilter(FilterMode::Bilinear);
        // The radius shrinks with the picture: 4 at power 2 gives an offset of (1, -1).
        blur(&source, result, Vector2(1, -1) * std::ldexp(settings.radius, -power));
    }

    if (const int iterations = std::min(settings.iterations, kMaxIterations); iterations > 0 && settings.radius > 0) {
        const auto scratch = RenderTexture::GetTemporary(width, height);
        // Scales horizontal offsets so that a step covers as many pixels across as upwards.
        const float aspect = static_cast<float>(height) / width;
        for (int i = 0; i < iterations; ++i) {
            // Three iterations start at 0, 30 and 60 degrees.
            const float angle = i * kPi / 2 / iterations;
            // The last iteration has the full reach: with radius 3 and three iterations, the steps
            // are 1/900, 1/300 and 1/100 of the height.
            const float step = settings.radius * std::pow(kGrowth, i + 1.0f - iterations) / kUnitsPerHeight;
            const Vector2 v = Vector2(std::sin(angle), std::cos(angle)) * step;
            blur(result, scratch, {v.x * aspect, v.y});
            blur(scratch, result, {v.y * aspect, -v.x});
        }
        RenderTexture::ReleaseTemporary(scratch);
    }
    DestroyNow(material);
    return result;
}

}  // namespace vyr
