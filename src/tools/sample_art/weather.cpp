// What the client itself loads for the rain and for the red screen.

#include <random>

#include "tools/art/canvas.h"
#include "tools/art/model.h"
#include "tools/art/noise.h"
#include "tools/art/recipe.h"

namespace vyr::art {
namespace {

constexpr char kRainMaterial[] = R"({
    "shader": "S5/Particles/AlphaBlended",
    "properties": {"_TintColor": [0.82, 0.88, 1, 0.35]}
})";

constexpr char kRainObject[] = R"({
    "components": [{"class": "MeshRenderer", "mesh": {"$asset": "streaks"}, "materials": [{"$asset": "water"}]}]
})";

/// A block of air full of streaks. Each is two crossed slivers, so that it shows from every side.
MeshBuilder Streaks() {
    constexpr int kCount = 300;
    constexpr float kHalfWidth = 0.014f, kLength = 0.9f;
    const Vector3 block(20, 12, 24);

    // The engine's sequence is the same everywhere, which that of a distribution is not.
    std::mt19937 random;
    const auto next = [&] { return static_cast<float>(random() % 10000) / 10000 - 0.5f; };
    MeshBuilder mesh;
    for (int i = 0; i < kCount; ++i) {
        const Vector3 head = Vector3{next(), next(), next()} * block;
        for (const Vector3& side : {kRight * kHalfWidth, kForward * kHalfWidth}) {
            mesh.Triangle(head - side, head + kUp * kLength, head + side);
        }
    }
    return mesh;
}

/// Clear in the middle, and blotchy red towards the edges.
Color RedRim(Vector2 uv) {
    const Vector2 at = uv * 2.0f - 1.0f;
    return Rgb(0xc00808, SmoothStep(0.55f, 1.3f, Length(at) + 0.25f * (FractalNoise(at * 3.0f) - 0.5f)));
}

const Recipe kWeather("weather", [](Content& content) {
    constexpr char kBundle[] = "model/prefab/raindrop_prefab.abnd";
    content.AddToBundle(kBundle, "streaks.mesh.glb", Model{.parts = {{"streaks", Streaks()}}}.ToGlb());
    content.AddToBundle(kBundle, "water.material.json", kRainMaterial);
    content.AddToBundle(kBundle, "raindrop_prefab.object.json", kRainObject);
    content.Add("misc/textures/RedScreen.png", Canvas(128, 128, Rgb(0xc00808, 0)).Paint(RedRim).Png());
});

}  // namespace
}  // namespace vyr::art
