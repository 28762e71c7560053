/*
 * Gives cameras a mesh to draw, either the renderer's own at its transform or its part of a static
 * batch. Batching groups renderers, bakes their vertices into world space in one new mesh, and
 * leaves each member a record of what was baked. That record is compared with the present state
 * whenever geometry is prepared, so a member that has changed falls back to its own mesh without
 * any notice being sent.
 */
#include "platform/engine/render/scene/mesh_renderer.h"

#include <map>

#include <glm/matrix.hpp>

#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// The vertices of several meshes, in world space. A mesh that lacks a channel gets what shaders would read without it.
struct BatchVertices {
    void Append(const Mesh& mesh, const Matrix4x4& to_world, Vector4 lightmap_placement) {
        // `channel[i]` is read only if the mesh has that channel, so missing ones are filled and
        // the arrays stay equally long across meshes.
        const auto value = [&](const auto& channel, size_t i, auto otherwise) {
            return mesh.Has(channel) ? channel[i] : otherwise;
        };
        // The inverse transpose keeps normals at right angles to their surface under uneven scale:
        // with scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
        const Matrix4x4 normal_to_world = glm::transpose(Inverse(to_world));
        const Vector2 scale(lightmap_placement), offset(lightmap_placement.z, lightmap_placement.w);
        for (size_t i = 0; i < mesh.Positions().size(); ++i) {
            const Vector4 tangent = value(mesh.Tangents(), i, Vector4(kRight, 1));
            positions.push_back(TransformPoint(to_world, mesh.Positions()[i]));
            normals.push_back(Normalized(TransformVector(normal_to_world, value(mesh.Normals(), i, kUp))));
            tangents.emplace_back(Normalized(TransformVector(to_world, tangent)), tangent.w);
            colors.push_back(value(mesh.Colors(), i, ToColor32(kWhite)));
            uvs.push_back(value(mesh.Uvs(), i, Vector2()));
            // Falls back to the first uv set, which must therefore be pushed just before. With
            // scale 0.5 and offset 0.25, (1, 0) lands at (0.75, 0.25).
            lightmap_uvs.push_back(value(mesh.Uvs2(), i, uvs.back()) * scale + offset);
        }
        has_tangents |= mesh.Has(mesh.Tangents());
    }

    void WriteTo(Mesh& mesh) const {
        mesh.SetPositions(positions);
        mesh.SetNormals(normals);
        if (has_tangents) mesh.SetTangents(tangents);
        mesh.SetColors(colors);
        mesh.SetUvs(uvs);
        mesh.SetUvs2(lightmap_uvs);
    }

    std::vector<Vector3> positions, normals;
    std::vector<Vector4> tangents;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs, lightmap_uvs;
    bool has_tangents = false;
};

}  // namespace

VYR_DESCRIBE(MeshRenderer) {
    type.Field("mesh", &MeshRenderer::mMesh);
}

Mesh* MeshRenderer::SharedMesh() const {
    return mMesh;
}

void MeshRenderer::SetSharedMesh(Mesh* mesh) {
    // Setting the same mesh again keeps the renderer in its batch.
    if (mMesh != mesh) mPart = {};
    mMesh = mesh;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    const Mesh* mesh = mMesh;
    const Bounds local = mesh ? mesh->GetBounds() : Bounds{};
    // Worked out again only when the transform's version or the mesh's local bounds differ from
    // those of the last call.
    if (mTransformVersion != transform.Version() || mMeshBounds != local) {
        mTransformVersion = transform.Version();
        mMeshBounds = local;
        mWorldBounds = local.Transformed(transform.LocalToWorld());
    }
    return mWorldBounds;
}

Geometry MeshRenderer::PrepareGeometry(const Camera&) {
    // No `to_world` is given here, since the batch's vertices are already in world space.
    if (IsBatched()) return {.mesh = mPart.batch, .batch_part = mPart.index};
    // Lets go of the batch for good: moving the object back to its baked place does not bring it
    // back in.
    mPart.batch = nullptr;
    return {.mesh = mMesh, .to_world = GetTransform().LocalToWorld()};
}

bool MeshRenderer::IsBatched() const {
    // Compares everything that was baked in. The material is not among it, so a new material does
    // not end the membership.
    return mPart.batch && mMesh && mPart.vertex_version == mMesh->VertexVersion() &&
           mPart.index_version == mMesh->IndexVersion() && mPart.lightmap_scale_offset == LightmapScaleOffset() &&
           mPart.to_world == GetTransform().LocalToWorld();
}

void MeshRenderer::BatchStatic(SceneObject& root) {
    std::map<std::tuple<ObjectId, int, int>, std::vector<MeshRenderer*>> groups;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        const Mesh* mesh = renderer->mMesh;
        const Material* material = renderer->SharedMaterial();
        // Renderers with a valid part are passed over, so a repeated call gathers only new or
        // changed ones.
        if (!material || !mesh || !mesh->IsDrawable() || mesh->SubMeshCount() != 1 || renderer->IsBatched()) continue;
        groups[{material->Id(), renderer->LightmapIndex(), renderer->GetSceneObject().Layer()}].push_back(renderer);
    }
    for (const auto& [key, members] : groups) {
        // A group of one would gain nothing from a copy of its mesh.
        if (members.size() > 1) Batch(members);
    }
}

void MeshRenderer::Batch(std::span<MeshRenderer* const> members) {
    const auto batch = MakeAsset<Mesh>();
    batch->SetName("Static Batch");
    BatchVertices vertices;
    std::vector<uint32_t> indices;
    for (MeshRenderer* member : members) {
        const Mesh& mesh = *member->mMesh;
        const Matrix4x4& to_world = member->GetTransform().LocalToWorld();
        // `SubMeshCount` is read before this member's sub-mesh is added below, so it is the index
        // which that sub-mesh will get.
        member->mPart = {batch,
                         batch->SubMeshCount(),
                         to_world,
                         member->LightmapScaleOffset(),
                         mesh.VertexVersion(),
                         mesh.IndexVersion()};

        indices = mesh.Indices();
        // Must run before `Append`, while the count covers only earlier members: after a first
        // mesh of 24 vertices, index 3 of the second becomes 27.
        for (uint32_t& index : indices) index += static_cast<uint32_t>(vertices.positions.size());
        // A mirroring matrix turns triangles inside out once baked. Swapping two corners, (0, 1,
        // 2) to (1, 0, 2), restores their facing.
        if (Mirrors(to_world)) {
            for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i], indices[i + 1]);
        }
        batch->AddSubMesh(indices);
        vertices.Append(mesh, to_world, member->LightmapScaleOffset());
    }
    vertices.WriteTo(*batch);
}

}  // namespace vyr
