#pragma once

#include "platform/engine/render/scene/renderer.h"

namespace vyr {

/// Holds a mesh and draws it at its object's place. Field: "mesh".
class MeshRenderer final : public Renderer {
    VYR_CLASS(MeshRenderer, Renderer);

public:
    /// Merges the mesh renderers under `root` that share a material and a light map, so that they take few draw
    /// calls. Each is still culled on its own, and may be moved, changed or destroyed: it then leaves its batch.
    /// Meshes with several sub-meshes stay as they are.
    static void BatchStatic(SceneObject& root);

    Mesh* SharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    bool IsBatched() const;
    Bounds WorldBounds() const override;

private:
    /// The renderer's share of a static batch, and what was baked into it.
    struct BatchPart {
        Ref<Mesh> batch;
        int index = 0;
        Matrix4x4 to_world;
        Vector4 lightmap_scale_offset;
        uint32_t vertex_version = 0;
        uint32_t index_version = 0;
    };

    static void Batch(std::span<MeshRenderer* const> members);
    Geometry PrepareGeometry(const Camera& camera) override;

    Ref<Mesh> mMesh;
    BatchPart mPart;
    // The world bounds, and what they were worked out from.
    mutable Bounds mWorldBounds;
    mutable Bounds mMeshBounds;
    mutable int64_t mTransformVersion = -1;
};

}  // namespace vyr
