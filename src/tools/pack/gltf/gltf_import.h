#pragma once

#include <string>
#include <vector>

#include "platform/engine/object/asset.h"

namespace vyr {
class AnimationClip;
class Mesh;
}  // namespace vyr

namespace vyr::pack {

class GltfFile;

struct ImportedMesh {
    Ref<Mesh> mesh;
    /// For each sub-mesh the name of its material, which may be empty.
    std::vector<std::string> materials;
};

// Both throw `Error`.

/// Each primitive of triangles becomes a sub-mesh, or with `joined` all of them one. `skin` is negative for none.
ImportedMesh ImportMesh(const GltfFile& file, int mesh, int skin, bool joined = false);
/// The materials of the mesh's primitives of triangles, each once and in order: their names, quoted, or such as
/// "material 3" for one without. A primitive without a material adds none.
std::vector<std::string> MaterialsOf(const GltfFile& file, int mesh);
/// The number of the mesh's primitives of triangles.
int TrianglePrimitives(const GltfFile& file, int mesh);
/// Its paths begin at the model's root.
Ref<AnimationClip> ImportClip(const GltfFile& file, int animation);

}  // namespace vyr::pack
