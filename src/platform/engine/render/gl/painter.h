#pragma once

#include "platform/engine/render/gl/surface.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/renderer.h"
#include "platform/engine/scene/layers.h"

namespace vyr {
class Shader;
}

namespace vyr::gl {

class Program;

/// One run of a mesh, with all that its shader needs.
struct DrawCall {
    const Material* material = nullptr;
    Shader* shader = nullptr;
    const Geometry* geometry = nullptr;
    /// Indices of triangles or, for lines, vertices.
    Mesh::SubMesh range;
    bool lines = false;

    Texture* lightmap = nullptr;
    Vector4 lightmap_placement;
    const Matrix4x4* projector = nullptr;
    // These choose the lights.
    LayerMask layer = 0;
    Bounds bounds;
};

/// Draws into one area of one surface, from one point of view. Nothing else may draw while it is in use.
class Painter {
public:
    Painter(Surface& target, Area area, const Matrix4x4& view, const Matrix4x4& projection);
    /// For flat drawing: the area runs from 0 to 1, with no depth and no back faces.
    Painter(Surface& target, Area area);

    void Draw(const DrawCall& call, int pass = Graphics::kAllPasses);
    /// Fills the area through the material.
    void Cover(const Material& material, int pass = Graphics::kAllPasses);
    /// Fills the area with the texture.
    void Cover(Texture* texture);

    /// What was drawn since the last call.
    static RenderStats TakeStats();

private:
    void DrawPass(const DrawCall& call, int pass, uint32_t variant);
    void SendView(const Program& program) const;

    const uint64_t mSerial;
    const Vector2 mSize;
    const Matrix4x4 mView;
    const Matrix4x4 mViewProjection;
    bool mFlat = false;
    // What the last pass was drawn with.
    const Program* mProgram = nullptr;
    const Material* mMaterial = nullptr;
};

}  // namespace vyr::gl
