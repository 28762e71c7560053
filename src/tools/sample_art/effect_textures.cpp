// White shapes for effects to tint: "_art/particles/<name>.png", for bundles to include, and the weapon trail's.

#include "tools/art/canvas.h"
#include "tools/art/noise.h"
#include "tools/art/recipe.h"

namespace vyr::art {
namespace {

constexpr int kSide = 64;

/// White, with an alpha for each place from -1 to 1.
Bytes Shape(const std::function<float(Vector2)>& alpha_at, int side = kSide) {
    return Canvas(side, side).Paint([&](Vector2 uv) { return Faded(kWhite, alpha_at(uv * 2.0f - 1.0f)); }).Png();
}

float Spark(Vector2 at) {
    const float star = Clamp01(1 - std::sqrt(std::abs(at.x)) - std::sqrt(std::abs(at.y)));
    return 3 * star + 0.5f * SmoothStep(0.6f, 0, Length(at));
}

float Smoke(Vector2 at) {
    return SmoothStep(1, 0.2f, Length(at)) * (0.25f + 0.9f * FractalNoise(at * 2.5f));
}

float Ring(Vector2 at) {
    return SmoothStep(0.98f, 0.9f, Length(at)) * std::pow(InverseLerp(0.45f, 0.9f, Length(at)), 3.0f);
}

/// For lines and trails: bright along its middle.
float Beam(Vector2 at) {
    return SmoothStep(1, 0, std::abs(at.y));
}

/// Brightest at the blade's tip, in streaks along the swing.
float Slash(Vector2 at) {
    return SmoothStep(-0.7f, 0.8f, at.y) * SmoothStep(1, 0.88f, at.y) * (0.55f + 0.45f * Noise({at.x, at.y * 9}));
}

const Recipe kEffectTextures("effect textures", [](Content& content) {
    content.Add("_art/particles/glow.png", Canvas(kSide, kSide).Glow(Vector2(kSide / 2), kSide / 2, kWhite).Png());
    content.Add("_art/particles/spark.png", Shape(Spark));
    content.Add("_art/particles/smoke.png", Shape(Smoke));
    content.Add("_art/particles/ring.png", Shape(Ring, 2 * kSide));
    content.Add("_art/particles/beam.png", Shape(Beam));
    content.Add("misc/textures/slash01.png", Shape(Slash));
});

}  // namespace
}  // namespace vyr::art
