/*
 * Packs meshes and animation clips into plain sequences of words and arrays, and reads them back.
 * Nothing in the data names its parts, so the order of the calls is the format: each encoder and
 * its decoder must change together. The mesh decoder also checks that the parts fit one another.
 */
#include "platform/engine/assets/model_formats.h"

#include <algorithm>

#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/io/packed_data.h"
#include "platform/engine/render/mesh/mesh.h"

namespace vyr {
namespace {

// An empty channel means the mesh has none. Otherwise there must be one value for each position,
// so the positions have to be in the mesh already: with 4 of them, 0 or 4 colors pass and 3 throw.
template <class T>
std::vector<T> ReadVertexChannel(PackedReader& in, const Mesh& mesh) {
    std::vector<T> values = in.Array<T>();
    if (!values.empty() && values.size() != mesh.Positions().size())
        throw Error("the vertex channels differ in length");
    return values;
}

// ReadKeys expects this order: interpolation, times, values.
template <class T>
void WriteKeys(PackedWriter& out, const KeyChannel<T>& channel) {
    out.Word(static_cast<uint32_t>(channel.interpolation));
    out.Array(channel.times);
    out.Array(channel.values);
}

template <class T>
KeyChannel<T> ReadKeys(PackedReader& in) {
    const uint32_t interpolation = in.Word();
    // Checked as a number, before the cast could make an enumerator that does not exist.
    if (interpolation > static_cast<uint32_t>(KeyInterpolation::Cubic)) throw Error("unknown interpolation");
    // Braces evaluate from left to right, so the times are read before the values.
    return {in.Array<float>(), in.Array<T>(), static_cast<KeyInterpolation>(interpolation)};
}

}  // namespace

// The positions go first, because the decoder measures the other vertex channels against them.
Bytes EncodeMesh(const Mesh& mesh) {
    PackedWriter out;
    out.Array(mesh.Positions());
    out.Array(mesh.Normals());
    out.Array(mesh.Tangents());
    out.Array(mesh.Colors());
    out.Array(mesh.Uvs());
    out.Array(mesh.Uvs2());
    out.Array(mesh.BoneWeights());
    out.Array(mesh.BindPoses());
    out.Word(mesh.SubMeshCount());
    for (int i = 0; i < mesh.SubMeshCount(); ++i) out.Array(mesh.Triangles(i));
    return out.Take();
}

Ref<Mesh> DecodeMesh(std::string_view data) {
    PackedReader in(data);
    const auto mesh = MakeAsset<Mesh>();
    mesh->EditPositions() = in.Array<Vector3>();
    // One NaN or infinity makes the sum non-finite, and opposite infinities add up to NaN, so a
    // single test covers all three coordinates.
    const auto is_finite = [](Vector3 p) { return std::isfinite(p.x + p.y + p.z); };
    if (!std::ranges::all_of(mesh->Positions(), is_finite)) throw Error("a position is not finite");
    mesh->SetNormals(ReadVertexChannel<Vector3>(in, *mesh));
    mesh->SetTangents(ReadVertexChannel<Vector4>(in, *mesh));
    mesh->EditColors() = ReadVertexChannel<Color32>(in, *mesh);
    mesh->EditUvs() = ReadVertexChannel<Vector2>(in, *mesh);
    mesh->SetUvs2(ReadVertexChannel<Vector2>(in, *mesh));
    mesh->SetBoneWeights(ReadVertexChannel<BoneWeight>(in, *mesh));
    mesh->SetBindPoses(in.Array<Matrix4x4>());
    for (uint32_t left = in.Word(); left > 0; --left) mesh->AddSubMesh(in.Array<uint32_t>());
    // A mesh without indices is accepted. The test waits until all submeshes are in.
    if (!mesh->Indices().empty() && !mesh->IsDrawable()) throw Error("a triangle names a vertex that is not there");
    return mesh;
}

Bytes EncodeClip(const AnimationClip& clip) {
    PackedWriter out;
    out.Word(static_cast<uint32_t>(clip.Tracks().size()));
    for (const AnimationTrack& track : clip.Tracks()) {
        out.Array(track.path);
        WriteKeys(out, track.position);
        WriteKeys(out, track.rotation);
        WriteKeys(out, track.scale);
    }
    return out.Take();
}

Ref<AnimationClip> DecodeClip(std::string_view data) {
    PackedReader in(data);
    const auto clip = MakeAsset<AnimationClip>();
    for (uint32_t left = in.Word(); left > 0; --left) {
        // The braces fix the reading order: path, position, rotation, scale, as EncodeClip writes
        // them.
        clip->AddTrack(
            {std::string(in.Text()), ReadKeys<Vector3>(in), ReadKeys<Quaternion>(in), ReadKeys<Vector3>(in)});
    }
    return clip;
}

}  // namespace vyr
