/*
 * Builds a grid of vertices whose heights come from the caller's function, then hangs the mesh on
 * a new scene object as a collider in the layer "Terrain".
 */
#pragma once

#include <functional>

#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/scene/layers.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

/// Ground from the origin to (`size`, `size`) in X and Z, of 2 * `cells` * `cells` triangles.
inline MeshCollider* AddTerrain(float size, uint32_t cells, const std::function<float(float x, float z)>& height) {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    const uint32_t row = cells + 1;
    for (uint32_t v = 0; v < row * row; ++v) {
        // Needs at least one cell, as `cells` divides here.
        const Vector2 at = Vector2(v % row, v / row) * size / static_cast<float>(cells);
        positions.emplace_back(at.x, height(at.x, at.y), at.y);
        // The last column and row start no square. With one cell, only v = 0 passes and gives (0,
        // 2, 1) and (1, 2, 3), which wind the same way.
        if (v % row < cells && v / row < cells)
            indices.insert(indices.end(), {v, v + row, v + 1, v + 1, v + row, v + row + 1});
    }
    const auto mesh = MakeAsset<Mesh>();
    mesh->SetPositions(positions);
    mesh->SetTriangles(indices);

    SceneObject* const object = SceneObject::Create("terrain");
    object->SetLayer(Layers::Find("Terrain"));
    auto* const collider = object->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh);
    return collider;
}

}  // namespace vyr
