/*
 * Turns the present pose of the bones into one matrix per bind pose and hands them out with the
 * mesh for drawing. `PrepareGeometry` calls `SkinMatrices`, which refills a buffer owned by the
 * renderer, so a returned span is good only until the next call.
 */
#include "platform/engine/render/scene/skinned_mesh_renderer.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/scene/transform.h"

namespace vyr {

VYR_DESCRIBE(SkinnedMeshRenderer) {
    type.Field("mesh", &SkinnedMeshRenderer::mMesh)
        .Field("bones", &SkinnedMeshRenderer::mBones)
        .Property("quality", &SkinnedMeshRenderer::Quality, &SkinnedMeshRenderer::SetQuality)
        .Field("localBounds", &SkinnedMeshRenderer::mLocalBounds);
}

Mesh* SkinnedMeshRenderer::SharedMesh() const {
    return mMesh;
}

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    mMesh = mesh;
}

void SkinnedMeshRenderer::SetQuality(int bones_per_vertex) {
    mQuality = bones_per_vertex == 1 || bones_per_vertex == 2 || bones_per_vertex == 4 ? bones_per_vertex : 0;
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    // Zero extents count as unset, wherever the box has its centre.
    return mMesh && mLocalBounds.extents == Vector3() ? mMesh->GetBounds() : mLocalBounds;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    return LocalBounds().Transformed(GetTransform().LocalToWorld());
}

std::span<const Matrix4x4> SkinnedMeshRenderer::SkinMatrices() {
    const Mesh* const mesh = mMesh;
    // Weights must match the vertices one to one; otherwise the mesh is drawn rigid.
    if (!mesh || mesh->BoneWeights().size() != mesh->Positions().size()) return {};
    const std::vector<Matrix4x4>& bind_poses = mesh->BindPoses();
    mSkinMatrices.resize(bind_poses.size());
    for (size_t i = 0; i < bind_poses.size(); ++i) {
        const Transform* const bone = i < mBones.size() ? mBones[i].Get() : nullptr;
        // The bind pose leads from mesh space to the bone's space, and the bone on to the world.
        mSkinMatrices[i] = bone ? bone->LocalToWorld() * bind_poses[i] : GetTransform().LocalToWorld();
    }
    return mSkinMatrices;
}

Geometry SkinnedMeshRenderer::PrepareGeometry(const Camera&) {
    const std::span<const Matrix4x4> bones = SkinMatrices();
    // Skin matrices already end in world space; the object's matrix on top would move the mesh
    // twice.
    return {.mesh = mMesh,
            .to_world = bones.empty() ? GetTransform().LocalToWorld() : Matrix4x4(1),
            .bones = bones,
            .bones_per_vertex = mQuality};
}

}  // namespace vyr
