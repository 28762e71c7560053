// What the client itself loads for models: the circle shadow, which is also the default dummy, and the head light.

#include "tools/art/canvas.h"
#include "tools/art/model.h"
#include "tools/art/noise.h"
#include "tools/art/recipe.h"

namespace vyr::art {
namespace {

constexpr int kSide = 64;
constexpr float kShadowRadius = 0.75f;

// The material finds its texture as "disc", the stem of a file name that AddCircleShadow gives.
// The tint is black at half alpha, so the white disc lends only its shape.
constexpr char kShadowMaterial[] = R"({
    "shader": "S5/Particles/AlphaBlended",
    "properties": {"_MainTex": {"$asset": "disc"}, "_TintColor": [0, 0, 0, 0.5]}
})";

constexpr char kShadowObject[] = R"({
    "components": [{"class": "MeshRenderer", "mesh": {"$asset": "square"}, "materials": [{"$asset": "shade"}]}]
})";

/// White, solid within `core` of its radius and gone at its edge.
Bytes SoftDisc(float core) {
    const auto color_at = [core](Vector2 uv) {
        // The limits run downwards, so the alpha falls with distance: full up to `core`, none from
        // 0.97 on. The distance is 0 in the middle of the picture and 1 at the middle of each
        // side, so the corners are clear too.
        return Faded(kWhite, SmoothStep(0.97f, core, Length(uv * 2.0f - 1.0f)));
    };
    return Canvas(kSide, kSide).Paint(color_at).Png();
}

void AddCircleShadow(Content& content) {
    constexpr float r = kShadowRadius;
    MeshBuilder square;
    square.Quad({-r, 0, -r}, {-r, 0, r}, {r, 0, r}, {r, 0, -r}).Edit([](MeshBuilder::Vertex& vertex, Vector3) {
        // Maps the square onto the whole picture: x = -0.75 gives 0, x = 0 gives 0.5 and x = 0.75
        // gives 1.
        vertex.uv = Vector2(vertex.position.x, vertex.position.z) / (2 * r) + 0.5f;
    });
    constexpr char kBundle[] = "model/prefab/circleshadow2_prefab.abnd";
    content.AddToBundle(kBundle, "square.mesh.glb", Model{.parts = {{"square", square}}}.ToGlb());
    content.AddToBundle(kBundle, "disc.png", SoftDisc(0.35f));
    content.AddToBundle(kBundle, "shade.material.json", kShadowMaterial);
    content.AddToBundle(kBundle, "circleshadow2_prefab.object.json", kShadowObject);
}

const Recipe kModelExtras("model extras", [](Content& content) {
    AddCircleShadow(content);
    content.Add("misc/textures/Light.png", SoftDisc(0.1f));
    // Depends on x alone, solid up to 0.6 and gone at 1, so two rows of pixels are enough.
    const auto falloff_at = [](Vector2 uv) { return Faded(kWhite, SmoothStep(1, 0.6f, uv.x)); };
    content.Add("misc/textures/CharacterShadowFadeout.png", Canvas(kSide, 2).Paint(falloff_at).Png());
});

}  // namespace
}  // namespace vyr::art
