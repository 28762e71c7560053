#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"

namespace vyr {

namespace gl {
class MeshBuffers;
}

/// The bones that move one vertex, as indices into the mesh's bind poses, in any order.
struct BoneWeight {
    std::array<int32_t, 4> bones{};
    std::array<float, 4> weights{};
};

/// Whether the matrix turns a shape into its mirror image, and so its triangles inside out.
inline bool Mirrors(const Matrix4x4& matrix) {
    return Dot(Cross(matrix[0], matrix[1]), Vector3(matrix[2])) < 0;
}

/// Triangles. **A triangle's front is the side from which its corners run clockwise.**
///
/// The positions give the vertex count. Any other channel counts only while it has exactly that many elements, and a
/// mesh with an index beyond them draws nothing, so channels and triangles may be set in any order.
/// The data stays readable, and goes to the graphics device when the mesh is next drawn.
class Mesh final : public Asset {
    VYR_CLASS(Mesh, Asset);

public:
    /// A run of the mesh's indices. Sub-meshes follow each other without gaps.
    struct SubMesh {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    Mesh();
    ~Mesh() override;
    /// A square of side 1 about the origin that faces -Z, so that an unturned camera sees it.
    static Ref<Mesh> Quad();
    /// A copy with the same name.
    Ref<Mesh> Clone() const;
    /// Empties it but keeps its memory.
    void Clear();
    /// Tells the device that it changes often.
    void MarkDynamic() { mDynamic = true; }
    bool IsDynamic() const { return mDynamic; }

    int VertexCount() const { return static_cast<int>(mPositions.size()); }
    /// Whether one of the channels below counts.
    template <class T>
    bool Has(const std::vector<T>& channel) const {
        return !channel.empty() && channel.size() == mPositions.size();
    }
    const std::vector<Vector3>& Positions() const { return mPositions; }
    const std::vector<Vector3>& Normals() const { return mNormals; }
    const std::vector<Vector4>& Tangents() const { return mTangents; }
    const std::vector<Color32>& Colors() const { return mColors; }
    const std::vector<Vector2>& Uvs() const { return mUvs; }
    /// The light map's coordinates; `Uvs` stand in where there are none.
    const std::vector<Vector2>& Uvs2() const { return mUvs2; }
    const std::vector<BoneWeight>& BoneWeights() const { return mBoneWeights; }
    /// For each bone, from the mesh's space to the bone's.
    const std::vector<Matrix4x4>& BindPoses() const { return mBindPoses; }

    /// Also drops bounds that were set: they follow the positions again.
    void SetPositions(std::span<const Vector3> values) { EditPositions().assign(values.begin(), values.end()); }
    void SetNormals(std::span<const Vector3> values) { Edit(mNormals).assign(values.begin(), values.end()); }
    void SetTangents(std::span<const Vector4> values) { Edit(mTangents).assign(values.begin(), values.end()); }
    void SetColors(std::span<const Color32> values) { Edit(mColors).assign(values.begin(), values.end()); }
    void SetUvs(std::span<const Vector2> values) { Edit(mUvs).assign(values.begin(), values.end()); }
    void SetUvs2(std::span<const Vector2> values) { Edit(mUvs2).assign(values.begin(), values.end()); }
    void SetBoneWeights(std::span<const BoneWeight> values) { Edit(mBoneWeights).assign(values.begin(), values.end()); }
    void SetBindPoses(std::span<const Matrix4x4> values) { mBindPoses.assign(values.begin(), values.end()); }
    /// Smooth normals from the triangles.
    void RecalculateNormals();

    // For filling a channel in place. Ask again for each change.
    std::vector<Vector3>& EditPositions() {
        mBoundsStale = true;
        return Edit(mPositions);
    }
    std::vector<Color32>& EditColors() { return Edit(mColors); }
    std::vector<Vector2>& EditUvs() { return Edit(mUvs); }

    int SubMeshCount() const { return static_cast<int>(mSubMeshes.size()); }
    const std::vector<SubMesh>& SubMeshes() const { return mSubMeshes; }
    /// Those of all sub-meshes.
    const std::vector<uint32_t>& Indices() const { return mIndices; }
    /// Empty for a sub-mesh that does not exist.
    std::span<const uint32_t> Triangles(int sub_mesh) const;
    /// Makes these the only sub-mesh. Throws `Error` unless they come in threes.
    void SetTriangles(std::span<const uint32_t> indices);
    /// The same for one more sub-mesh.
    void AddSubMesh(std::span<const uint32_t> indices);
    /// Makes the only sub-mesh `count` quads of four vertices each: v, v+1, v+2 and v+2, v+3, v. Free when unchanged.
    void SetQuads(int count);
    /// Whether it has triangles and all their vertices exist.
    bool IsDrawable() const { return !mIndices.empty() && mHighestIndex < mPositions.size(); }

    /// The box around the positions, unless one was set after them.
    const Bounds& GetBounds() const;
    void SetBounds(const Bounds& bounds) { mBounds = bounds, mBoundsStale = false; }
    void RecalculateBounds() { mBoundsStale = true; }

    // Each differs after every change of that part.
    uint32_t VertexVersion() const { return mVertexVersion; }
    uint32_t IndexVersion() const { return mIndexVersion; }
    size_t MemorySize() const override;

    /// For the renderer.
    gl::MeshBuffers& Buffers();

private:
    friend class MeshCombiner;

    template <class T>
    std::vector<T>& Edit(std::vector<T>& channel) {
        ++mVertexVersion;
        return channel;
    }
    /// Calls `visit` with a member pointer to each list of data.
    template <class Visit>
    static void ForEachList(Visit visit);
    void ClearTriangles();
    void OnDestroy() override;

    std::vector<Vector3> mPositions;
    std::vector<Vector3> mNormals;
    std::vector<Vector4> mTangents;
    std::vector<Color32> mColors;
    std::vector<Vector2> mUvs;
    std::vector<Vector2> mUvs2;
    std::vector<BoneWeight> mBoneWeights;
    std::vector<Matrix4x4> mBindPoses;
    std::vector<uint32_t> mIndices;
    std::vector<SubMesh> mSubMeshes;
    uint32_t mHighestIndex = 0;
    int mQuadCount = -1;  ///< Negative unless the indices came from `SetQuads`.
    uint32_t mVertexVersion = 1;
    uint32_t mIndexVersion = 1;
    bool mDynamic = false;
    mutable bool mBoundsStale = true;
    mutable Bounds mBounds;
    std::unique_ptr<gl::MeshBuffers> mBuffers;
};

}  // namespace vyr
