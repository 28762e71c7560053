/*
 * Keeps a mesh's vertex lists, indices and sub-meshes in memory, works out its bounds on demand
 * and makes its GPU buffers when they are first asked for. Sub-meshes are ranges of one index
 * list, whose length is kept a multiple of three. Changes to the indices raise mIndexVersion, and
 * mQuadCount tells SetQuads() how much of the list is already plain quads.
 */
#include "platform/engine/render/mesh/mesh.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/gl/mesh_buffers.h"

namespace vyr {

VYR_DESCRIBE(Mesh) {}

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

// Passes a pointer to each list member, so that clearing, cloning and measuring treat them alike.
// A new list must be added here, or those methods miss it.
template <class Visit>
void Mesh::ForEachList(Visit visit) {
    std::apply([&](auto... lists) { (visit(lists), ...); },
               std::tuple{&Mesh::mPositions, &Mesh::mNormals, &Mesh::mTangents, &Mesh::mColors, &Mesh::mUvs,
                          &Mesh::mUvs2, &Mesh::mBoneWeights, &Mesh::mBindPoses, &Mesh::mIndices, &Mesh::mSubMeshes});
}

void Mesh::OnDestroy() {
    Clear();
    // Clear() empties the lists but keeps their capacity, so the memory is given up here.
    ForEachList([this](auto list) { (this->*list).shrink_to_fit(); });
    mBuffers.reset();
}

Ref<Mesh> Mesh::Quad() {
    const auto quad = MakeAsset<Mesh>();
    quad->SetName("Quad");
    quad->mPositions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    quad->mUvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad->mNormals.assign(4, -kForward);
    quad->SetQuads(1);
    return quad;
}

Ref<Mesh> Mesh::Clone() const {
    const auto copy = MakeAsset<Mesh>();
    copy->SetName(Name());
    ForEachList([&](auto list) { (*copy).*list = this->*list; });
    copy->mHighestIndex = mHighestIndex;
    copy->mDynamic = mDynamic;
    // GetBounds() brings a stale box up to date before it is copied.
    copy->SetBounds(GetBounds());
    return copy;
}

void Mesh::Clear() {
    ForEachList([this](auto list) { (this->*list).clear(); });
    ClearTriangles();
    ++mVertexVersion;
    mBoundsStale = true;
}

void Mesh::RecalculateNormals() {
    Edit(mNormals).assign(mPositions.size(), {});
    if (!IsDrawable()) return;
    for (size_t i = 0; i < mIndices.size(); i += 3) {
        const uint32_t a = mIndices[i], b = mIndices[i + 1], c = mIndices[i + 2];
        // The length of the cross product is twice the triangle's area, so adding it as it is
        // gives large faces more weight at a shared corner.
        const Vector3 face = Cross(mPositions[b] - mPositions[a], mPositions[c] - mPositions[a]);
        for (uint32_t corner : {a, b, c}) mNormals[corner] += face;
    }
    // Not `Normalized`: the sums of small triangles are below its threshold.
    for (Vector3& normal : mNormals) normal = Length(normal) > 0 ? normal / Length(normal) : kUp;
}

std::span<const uint32_t> Mesh::Triangles(int sub_mesh) const {
    if (sub_mesh < 0 || sub_mesh >= SubMeshCount()) return {};
    return std::span(mIndices).subspan(mSubMeshes[sub_mesh].first, mSubMeshes[sub_mesh].count);
}

void Mesh::ClearTriangles() {
    mIndices.clear();
    mSubMeshes.clear();
    mHighestIndex = 0;
    mQuadCount = -1;
    ++mIndexVersion;
}

void Mesh::SetTriangles(std::span<const uint32_t> indices) {
    // The old triangles are gone before AddSubMesh() checks the new ones, so a throw leaves the
    // mesh without triangles.
    ClearTriangles();
    AddSubMesh(indices);
}

void Mesh::AddSubMesh(std::span<const uint32_t> indices) {
    if (indices.size() % 3 != 0) throw Error("Mesh '{0}': {1} indices are no whole triangles", Name(), indices.size());
    // The start is taken before the insert: with 6 indices present, 3 more give {6, 3}.
    mSubMeshes.push_back({static_cast<uint32_t>(mIndices.size()), static_cast<uint32_t>(indices.size())});
    for (uint32_t index : indices) mHighestIndex = std::max(mHighestIndex, index);
    mIndices.insert(mIndices.end(), indices.begin(), indices.end());
    mQuadCount = -1;
    ++mIndexVersion;
}

void Mesh::SetQuads(int count) {
    constexpr uint32_t kCorners[] = {0, 1, 2, 2, 3, 0};
    count = std::max(count, 0);
    if (count == mQuadCount) return;

    // Quads written earlier stay as they are. Going from 3 to 5, `kept` is 3 and only quads 3 and
    // 4 are written, the last as 16, 17, 18, 18, 19, 16. An mQuadCount of -1, for any other index
    // list, clamps to 0 and rewrites all.
    const size_t kept = std::clamp(mQuadCount, 0, count);
    mIndices.resize(size_t{6} * count);
    for (size_t quad = kept; quad < static_cast<size_t>(count); ++quad) {
        for (size_t i = 0; i < 6; ++i) mIndices[quad * 6 + i] = static_cast<uint32_t>(quad * 4 + kCorners[i]);
    }
    mSubMeshes.assign(1, {0, static_cast<uint32_t>(mIndices.size())});
    mHighestIndex = count > 0 ? 4u * count - 1 : 0;
    mQuadCount = count;
    ++mIndexVersion;
}

const Bounds& Mesh::GetBounds() const {
    if (!std::exchange(mBoundsStale, false)) return mBounds;
    // Starts from a real vertex, since a start at the origin would stretch the box to reach it.
    Vector3 low = mPositions.empty() ? Vector3() : mPositions[0];
    Vector3 high = low;
    for (const Vector3& position : mPositions) {
        low = {std::min(low.x, position.x), std::min(low.y, position.y), std::min(low.z, position.z)};
        high = {std::max(high.x, position.x), std::max(high.y, position.y), std::max(high.z, position.z)};
    }
    return mBounds = Bounds::FromMinMax(low, high);
}

size_t Mesh::MemorySize() const {
    size_t size = 0;
    ForEachList([&](auto list) { size += std::span(this->*list).size_bytes(); });
    // Once there are buffers the lists count twice, for the copy held in them.
    return sizeof(Mesh) + size * (mBuffers ? 2 : 1);
}

gl::MeshBuffers& Mesh::Buffers() {
    if (!mBuffers) mBuffers = std::make_unique<gl::MeshBuffers>();
    return *mBuffers;
}

}  // namespace vyr
