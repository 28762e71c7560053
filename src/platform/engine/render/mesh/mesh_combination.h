#pragma once

#include "platform/engine/render/mesh/mesh.h"

namespace vyr {

struct CombineEntry {
    Ref<Mesh> mesh;
    int subMesh = 0;
    /// Its triangles go into the sub-mesh of the entry before it, whatever the mode.
    bool joinsPrevious = false;
};

enum class CombineMode { Merged, SubMeshEach };

/// Replaces the content of `target`, which may be one of the sources, by the entries' triangles, untransformed.
///
/// Each entry brings its mesh's vertices and bind poses, and its bone indices are offset to match; so the result takes
/// the entries' bone lists one after the other. An entry for a later sub-mesh of the mesh just before it brings
/// neither again. Throws `Error`, leaving `target` as it was, for an entry whose mesh or sub-mesh does not exist.
void CombineMeshes(Mesh& target, std::span<const CombineEntry> entries, CombineMode mode);

}  // namespace vyr
