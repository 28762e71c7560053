/*
 * Packs a mesh's channels one after another into one vertex buffer and its indices into another,
 * and records the layout in a vertex array. `Bind` compares the mesh's versions with those last
 * uploaded and sends only what differs. A vertex upload also rebuilds the palette, to which the
 * uploaded bone slots refer, so the palette must be read after `Bind`.
 */
#include "platform/engine/render/gl/mesh_buffers.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/engine/render/mesh/mesh.h"

namespace vyr::gl {
namespace {

/// The locations that the vertex prelude declares.
enum Attribute : GLuint { kPosition, kNormal, kTangent, kColor, kUv, kUv2, kBones, kWeights };

struct Channel {
    Attribute attribute;
    int components;
    GLenum type;
    std::span<const std::byte> bytes;  ///< Empty when the mesh lacks it.
};

struct SkinChannels {
    std::vector<std::array<uint8_t, 4>> slots;
    std::vector<std::array<float, 4>> weights;
};

uint8_t SlotOf(int32_t bone, std::vector<int32_t>& palette) {
    const auto found = std::ranges::find(palette, bone);
    // The search comes before the check for a full palette, so bones that have a slot keep it. The
    // last slot is 255, which still fits a byte.
    if (found != palette.end()) return static_cast<uint8_t>(found - palette.begin());
    if (palette.size() == MeshBuffers::kMaxBones) return 0;
    palette.push_back(bone);
    return static_cast<uint8_t>(palette.size() - 1);
}

/// Puts each vertex's heaviest bones first, so that a lower quality drops the lightest.
SkinChannels PackSkin(const std::vector<BoneWeight>& skin, std::vector<int32_t>& palette) {
    SkinChannels packed;
    palette.clear();
    for (const BoneWeight& vertex : skin) {
        std::array<std::pair<float, int32_t>, 4> influences;
        for (int i = 0; i < 4; ++i) influences[i] = {Clamp01(vertex.weights[i]), vertex.bones[i]};
        // A vertex without any weight would collapse, so it follows its first bone wholly.
        if (std::ranges::max(influences).first == 0) influences[0].first = 1;
        // Pairs compare by weight first; equal weights put the higher bone index first.
        std::ranges::sort(influences, std::greater{});

        auto& slots = packed.slots.emplace_back();
        auto& weights = packed.weights.emplace_back();
        // Stopping at the first zero keeps unused bones out of the palette, and leaves the other
        // slots and weights at 0. Weights 0.2, 0, 0.8, 0 on bones 5, 6, 7, 8 become 0.8, 0.2 with
        // slots 0, 1 and, in an empty palette, the entries 7, 5.
        for (int i = 0; i < 4 && influences[i].first > 0; ++i) {
            weights[i] = influences[i].first;
            slots[i] = SlotOf(influences[i].second, palette);
        }
    }
    return packed;
}

GLenum Usage(const Mesh& mesh) {
    return mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
}

}  // namespace

void MeshBuffers::SetDefaultAttributes() {
    // These values belong to the context and not to a vertex array, so they serve every mesh whose
    // array for that channel is disabled.
    glVertexAttrib4f(kNormal, 0, 1, 0, 0);
    glVertexAttrib4f(kTangent, 1, 0, 0, 1);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
}

void MeshBuffers::Bind(const Mesh& mesh) {
    // Must come first: the index buffer's binding and the attribute pointers are recorded in
    // whichever vertex array is bound.
    glBindVertexArray(mArray.Get());
    if (std::exchange(mVertexVersion, mesh.VertexVersion()) != mesh.VertexVersion()) UploadVertices(mesh);
    if (std::exchange(mIndexVersion, mesh.IndexVersion()) != mesh.IndexVersion()) {
        const auto bytes = std::as_bytes(std::span(mesh.Indices()));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices.Get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes.size(), bytes.data(), Usage(mesh));
    }
}

void MeshBuffers::UploadVertices(const Mesh& mesh) {
    const auto whole = [&](const auto& values) {
        return std::as_bytes(std::span(values.data(), mesh.Has(values) ? values.size() : 0));
    };
    const SkinChannels skin = PackSkin(mesh.BoneWeights(), mPalette);
    // Kept in the order of `Attribute`, because `channels[kUv]` below uses the attribute as an
    // index.
    const Channel channels[] = {
        {kPosition, 3, GL_FLOAT, whole(mesh.Positions())},
        {kNormal, 3, GL_FLOAT, whole(mesh.Normals())},
        {kTangent, 4, GL_FLOAT, whole(mesh.Tangents())},
        {kColor, 4, GL_UNSIGNED_BYTE, whole(mesh.Colors())},
        {kUv, 2, GL_FLOAT, whole(mesh.Uvs())},
        {kUv2, 2, GL_FLOAT, whole(mesh.Uvs2())},
        {kBones, 4, GL_UNSIGNED_BYTE, whole(skin.slots)},
        {kWeights, 4, GL_FLOAT, whole(skin.weights)},
    };

    size_t size = 0;
    for (const Channel& channel : channels) size += channel.bytes.size();
    glBindBuffer(GL_ARRAY_BUFFER, mVertices.Get());
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, Usage(mesh));

    size_t offset = 0;
    for (const Channel& channel : channels) {
        const bool borrows_uv = channel.attribute == kUv2 && channel.bytes.empty() && mesh.Has(mesh.Uvs());
        if (channel.bytes.empty() && !borrows_uv) {
            glDisableVertexAttribArray(channel.attribute);
            continue;
        }
        if (!borrows_uv) glBufferSubData(GL_ARRAY_BUFFER, offset, channel.bytes.size(), channel.bytes.data());
        // The second UVs read the first ones when the mesh has no others. The offset has just
        // passed the first UVs, so going back by their size finds their start: with 100 vertices
        // of positions and UVs only, 2000 - 800 = 1200.
        const size_t start = borrows_uv ? offset - channels[kUv].bytes.size() : offset;
        glEnableVertexAttribArray(channel.attribute);
        // Only colors are normalized, 255 becoming 1; bone slots arrive as whole numbers.
        glVertexAttribPointer(channel.attribute, channel.components, channel.type, channel.attribute == kColor, 0,
                              reinterpret_cast<const void*>(start));
        offset += channel.bytes.size();
    }
}

}  // namespace vyr::gl
