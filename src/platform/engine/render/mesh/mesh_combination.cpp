#include "platform/engine/render/mesh/mesh_combination.h"

#include <algorithm>

#include "platform/base/error.h"

namespace vyr {

/// Each list is put together at its final size and then moved into the target, so the data is copied only once.
class MeshCombiner {
public:
    MeshCombiner(std::span<const CombineEntry> entries, CombineMode mode) {
        size_t index_count = 0;
        for (const CombineEntry& entry : entries) {
            if (!entry.mesh || entry.subMesh < 0 || entry.subMesh >= entry.mesh->SubMeshCount()) {
                throw Error("Entry {0} of the combination names no sub-mesh", &entry - entries.data());
            }
            index_count += entry.mesh->Triangles(entry.subMesh).size();
        }
        mIndices.reserve(index_count);

        const CombineEntry* previous = nullptr;
        for (const CombineEntry& entry : entries) {
            if (!previous || previous->mesh != entry.mesh || previous->subMesh >= entry.subMesh) {
                mSources.push_back(entry.mesh);
                mVertexCount += entry.mesh->Positions().size();
            }
            if (!previous || (mode == CombineMode::SubMeshEach && !entry.joinsPrevious)) {
                mSubMeshes.push_back({.first = static_cast<uint32_t>(mIndices.size())});
            }
            if (entry.mesh->IsDrawable()) AddTriangles(*entry.mesh, entry.subMesh);
            previous = &entry;
        }
    }

    void MoveInto(Mesh& target) {
        // All is read first, since the target may be a source.
        auto positions = Join(&Mesh::mPositions);
        auto normals = Join(&Mesh::mNormals, kUp);
        auto tangents = Join(&Mesh::mTangents, Vector4(kRight, 1));
        auto colors = Join(&Mesh::mColors, ToColor32(kWhite));
        auto uvs = Join(&Mesh::mUvs);
        auto uvs2 = Join(&Mesh::mUvs2);
        auto weights = Join(&Mesh::mBoneWeights, BoneWeight{.weights = {1, 0, 0, 0}});
        auto bind_poses = JoinSkins(weights);

        target.Clear();
        target.mPositions = std::move(positions);
        target.mNormals = std::move(normals);
        target.mTangents = std::move(tangents);
        target.mColors = std::move(colors);
        target.mUvs = std::move(uvs);
        target.mUvs2 = std::move(uvs2);
        target.mBoneWeights = std::move(weights);
        target.mBindPoses = std::move(bind_poses);
        target.mIndices = std::move(mIndices);
        target.mSubMeshes = std::move(mSubMeshes);
        target.mHighestIndex = mHighestIndex;
    }

private:
    /// `mesh` is the last of the sources.
    void AddTriangles(const Mesh& mesh, int sub_mesh) {
        const auto first_vertex = static_cast<uint32_t>(mVertexCount - mesh.Positions().size());
        const std::span<const uint32_t> triangles = mesh.Triangles(sub_mesh);
        const auto added = mIndices.insert(mIndices.end(), triangles.begin(), triangles.end());
        for (uint32_t& index : std::span(added, mIndices.end())) index += first_vertex;
        mSubMeshes.back().count += static_cast<uint32_t>(triangles.size());
        mHighestIndex = first_vertex + mesh.mHighestIndex;
    }

    /// One channel of all the sources, with `blank` for those that lack it; empty when all do.
    template <class T>
    std::vector<T> Join(std::vector<T> Mesh::*channel, T blank = {}) const {
        std::vector<T> joined;
        const auto has_it = [channel](const Mesh* source) { return source->Has(source->*channel); };
        if (std::ranges::none_of(mSources, has_it)) return joined;
        joined.reserve(mVertexCount);
        for (const Mesh* source : mSources) {
            if (has_it(source)) {
                joined.insert(joined.end(), (source->*channel).begin(), (source->*channel).end());
            } else {
                joined.insert(joined.end(), source->Positions().size(), blank);
            }
        }
        return joined;
    }

    /// Joins the bind poses and points the joined weights at them. An index that was out of range stays with its own
    /// mesh, at the first bone, which is how it was drawn.
    std::vector<Matrix4x4> JoinSkins(std::span<BoneWeight> weights) const {
        std::vector<Matrix4x4> bind_poses;
        for (const Mesh* source : mSources) {
            const int count = static_cast<int>(source->BindPoses().size());
            const int first = count > 0 ? static_cast<int>(bind_poses.size()) : 0;
            const size_t own = std::min(weights.size(), source->Positions().size());
            for (BoneWeight& weight : weights.first(own)) {
                for (int32_t& bone : weight.bones) bone = first + (bone >= 0 && bone < count ? bone : 0);
            }
            weights = weights.subspan(own);
            bind_poses.insert(bind_poses.end(), source->BindPoses().begin(), source->BindPoses().end());
        }
        return bind_poses;
    }

    std::vector<const Mesh*> mSources;
    size_t mVertexCount = 0;
    std::vector<uint32_t> mIndices;
    std::vector<Mesh::SubMesh> mSubMeshes;
    uint32_t mHighestIndex = 0;
};

void CombineMeshes(Mesh& target, std::span<const CombineEntry> entries, CombineMode mode) {
    MeshCombiner(entries, mode).MoveInto(target);
}

}  // namespace vyr
