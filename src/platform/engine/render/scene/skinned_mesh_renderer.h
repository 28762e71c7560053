#pragma once

#include "platform/engine/render/scene/renderer.h"

namespace vyr {

/// Draws a mesh bent by bones: bone n moves the vertices that are weighted to the mesh's bind pose n. A bone that is
/// missing or destroyed leaves its vertices where the object's own transform puts them. A clone follows the copies of
/// the bones that were cloned with it. Fields: "mesh", "bones", "quality", "localBounds".
class SkinnedMeshRenderer final : public Renderer {
    VYR_CLASS(SkinnedMeshRenderer, Renderer);

public:
    Mesh* SharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    const std::vector<Handle<Transform>>& Bones() const { return mBones; }
    void SetBones(std::vector<Handle<Transform>> bones) { mBones = std::move(bones); }

    /// Bones per vertex: 1, 2 or 4. Any other number is kept as 0, which leaves it to `QualitySettings`.
    int Quality() const { return mQuality; }
    void SetQuality(int bones_per_vertex);

    /// The box, in the object's space, that the skin is taken to stay in. Unless one with a size is set, the mesh's.
    Bounds LocalBounds() const;
    void SetLocalBounds(const Bounds& bounds) { mLocalBounds = bounds; }
    Bounds WorldBounds() const override;

    /// For each bind pose, from the mesh's space to the world, as the bones stand now. Empty for a mesh without a skin.
    std::span<const Matrix4x4> SkinMatrices();

private:
    Geometry PrepareGeometry(const Camera& camera) override;

    Ref<Mesh> mMesh;
    std::vector<Handle<Transform>> mBones;
    int mQuality = 0;
    Bounds mLocalBounds;
    std::vector<Matrix4x4> mSkinMatrices;
};

}  // namespace vyr
