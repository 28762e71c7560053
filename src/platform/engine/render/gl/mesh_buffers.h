#pragma once

#include <vector>

#include "platform/engine/render/gl/name.h"

namespace vyr {
class Mesh;
}

namespace vyr::gl {

/// A mesh's data on the graphics device.
class MeshBuffers {
public:
    /// How many bones can move the vertices of one mesh; any further ones act as the first.
    static constexpr int kMaxBones = 256;

    /// Sets what shaders read from a channel that a mesh lacks.
    static void SetDefaultAttributes();

    /// Uploads what has changed, and binds it for drawing.
    void Bind(const Mesh& mesh);
    /// The bones that the vertices really use. The uploaded weights are indices into this list, so that a mesh merged
    /// from many parts, each with a whole skeleton's bind poses, stays within the limit.
    const std::vector<int32_t>& Palette() const { return mPalette; }

private:
    void UploadVertices(const Mesh& mesh);

    Name<Kind::VertexArray> mArray;
    Name<Kind::Buffer> mVertices;
    Name<Kind::Buffer> mIndices;
    std::vector<int32_t> mPalette;
    uint32_t mVertexVersion = 0;
    uint32_t mIndexVersion = 0;
};

}  // namespace vyr::gl
