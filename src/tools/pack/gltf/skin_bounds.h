#pragma once

#include "platform/base/math.h"

namespace vyr {
class Mesh;
}

namespace vyr::pack {

class GltfFile;

/// The box, in the space of the skinned `node`, that holds its imported `mesh` through all of the file's clips, with
/// room around the rest pose for clips from elsewhere. Throws `Error`.
Bounds SkinBounds(const GltfFile& file, int node, const Mesh& mesh);

}  // namespace vyr::pack
