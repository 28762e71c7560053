/*
 * Moves colour and shading from vertices into a texture: Apply picks a column by colour and a
 * height by how far the face turns to the sun, and Picture paints the matching columns. Both
 * depend on the order of `mColors`, so a mesh and its picture must come from the same palette.
 */
#include "tools/art/palette.h"

#include <algorithm>

#include "platform/base/error.h"

namespace vyr::art {
namespace {

constexpr int kColumnWidth = 4;
constexpr int kHeight = 32;
constexpr Color kShadow{0.46f, 0.48f, 0.62f, 1};
constexpr Color kLight{1.08f, 1.06f, 1, 1};

}  // namespace

MeshBuilder Palette::Apply(MeshBuilder mesh) const {
    const Vector3 to_sun = Normalized(Vector3(-0.45f, 0.85f, 0.2f));
    mesh.Edit([&](MeshBuilder::Vertex& vertex, Vector3 normal) {
        // Colours must match exactly, so tint meshes with the palette's own values.
        const auto found = std::ranges::find(mColors, vertex.color);
        if (found == mColors.end()) throw Error("a mesh has a colour that its palette lacks");
        const auto column = static_cast<float>(found - mColors.begin());
        // Short of the edges, where filtering would wrap round.
        vertex.uv = {(column + 0.5f) / static_cast<float>(mColors.size()), 0.5f + 0.47f * Dot(normal, to_sun)};
        vertex.color = kWhite;
    });
    return mesh;
}

Canvas Palette::Picture() const {
    const auto count = static_cast<int>(mColors.size());
    return Canvas(count * kColumnWidth, kHeight).Paint([&](Vector2 uv) {
        // Pixel middles stay below 1, so the index stays in range: with four colours the last is
        // 15.5 / 16 * 4 = 3.875, which gives column 3.
        return mColors[static_cast<size_t>(uv.x * static_cast<float>(count))] * Lerp(kShadow, kLight, uv.y);
    });
}

}  // namespace vyr::art
