#pragma once

#include "tools/art/canvas.h"
#include "tools/art/mesh_builder.h"

// What the sample's scenes are made of. A mesh becomes a file with `Model{.parts = {{name, mesh, material}}}.ToGlb()`.

namespace vyr::art {

/// The texture of every mesh here but the ground. It has the light painted in, and must have no mipmaps.
Canvas SceneryTexture();

// Each stands on the origin. Seeds give different ones of a kind.
/// About 4 tall.
MeshBuilder PineTree(int seed = 0);
MeshBuilder LeafyTree(int seed = 0);
/// About 1.5 across.
MeshBuilder Rock(int seed = 0);
/// Along X, centred, and 0.8 thick.
MeshBuilder Wall(float length, float height = 2.4f);
/// In the XY plane, centred in X, and 0.2 thick.
MeshBuilder DoorLeaf(float width, float height);
/// A square whose top is at the origin, 0.4 thick.
MeshBuilder LiftPlatform(float side);
/// A square about 0.1 high.
MeshBuilder PressurePlate(float side);

/// Ground over `area` of the XZ plane, for a texture below, which repeats every 4 units. Flat without `height`.
MeshBuilder Ground(Rect area, float cell = 2, const std::function<float(Vector2 xz)>& height = {});
// These repeat without a seam, and want mipmaps.
Canvas GrassTexture();
Canvas PavingTexture();

}  // namespace vyr::art
