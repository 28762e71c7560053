#include "platform/engine/render/mesh/mesh_combination.h"

#include "platform/base/error.h"

namespace vyr {
namespace {

/// One channel of all the sources, with `blank` for those that lack it; empty when all do.
template <class T>
std::vector<T> Join(const std::vector<const Mesh*>& sources, const std::vector<T>& (Mesh::*channel)() const,
                    T blank = {}) {
    std::vector<T> joined;
    size_t vertex_count = 0;
    for (const Mesh* source : sources) {
        const std::vector<T>& values = (source->*channel)();
        if (values.size() == source->Positions().size()) {
            joined.resize(vertex_count, blank);
            joined.insert(joined.end(), values.begin(), values.end());
        }
        vertex_count += source->Positions().size();
    }
    if (!joined.empty()) joined.resize(vertex_count, blank);
    return joined;
}

/// Joins the bind poses and points the joined weights at them. An index that was out of range stays with its own
/// mesh, at the first bone, which is how it was drawn.
std::vector<Matrix4x4> JoinSkins(const std::vector<const Mesh*>& sources, std::vector<BoneWeight>& weights) {
    std::vector<Matrix4x4> bind_poses;
    size_t vertex = 0;
    for (const Mesh* source : sources) {
        const int count = static_cast<int>(source->BindPoses().size());
        const int first = count > 0 ? static_cast<int>(bind_poses.size()) : 0;
        for (const size_t end = vertex + source->Positions().size(); vertex < end && !weights.empty(); ++vertex) {
            for (int32_t& bone : weights[vertex].bones) bone = first + (bone >= 0 && bone < count ? bone : 0);
        }
        bind_poses.insert(bind_poses.end(), source->BindPoses().begin(), source->BindPoses().end());
    }
    return bind_poses;
}

}  // namespace

void CombineMeshes(Mesh& target, std::span<const CombineEntry> entries, CombineMode mode) {
    std::vector<const Mesh*> sources;
    std::vector<std::vector<uint32_t>> sub_meshes;
    uint32_t first_vertex = 0;
    const CombineEntry* previous = nullptr;
    for (const CombineEntry& entry : entries) {
        if (!entry.mesh || entry.subMesh < 0 || entry.subMesh >= entry.mesh->SubMeshCount()) {
            throw Error("Entry {0} of the combination names no sub-mesh", &entry - entries.data());
        }
        if (!previous || previous->mesh != entry.mesh || previous->subMesh >= entry.subMesh) {
            if (previous) first_vertex += previous->mesh->VertexCount();
            sources.push_back(entry.mesh);
        }
        if (!previous || mode == CombineMode::SubMeshEach) sub_meshes.emplace_back();
        if (entry.mesh->IsDrawable()) {
            for (const uint32_t index : entry.mesh->Triangles(entry.subMesh))
                sub_meshes.back().push_back(first_vertex + index);
        }
        previous = &entry;
    }

    const auto positions = Join(sources, &Mesh::Positions);
    const auto normals = Join(sources, &Mesh::Normals, kUp);
    const auto tangents = Join(sources, &Mesh::Tangents, Vector4(kRight, 1));
    const auto colors = Join(sources, &Mesh::Colors, ToColor32(kWhite));
    const auto uvs = Join(sources, &Mesh::Uvs);
    const auto uvs2 = Join(sources, &Mesh::Uvs2);
    auto weights = Join(sources, &Mesh::BoneWeights, BoneWeight{.weights = {1, 0, 0, 0}});
    const auto bind_poses = JoinSkins(sources, weights);

    target.Clear();
    target.SetPositions(positions);
    target.SetNormals(normals);
    target.SetTangents(tangents);
    target.SetColors(colors);
    target.SetUvs(uvs);
    target.SetUvs2(uvs2);
    target.SetBoneWeights(weights);
    target.SetBindPoses(bind_poses);
    for (const std::vector<uint32_t>& indices : sub_meshes) target.AddSubMesh(indices);
}

}  // namespace vyr
