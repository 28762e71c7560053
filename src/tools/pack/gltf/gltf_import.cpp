/*
 * Turns the meshes, skins and animations of a glTF file into engine assets, and lists or counts
 * what a mesh is made of. For a mesh, each primitive of triangles gets a run in one common vertex
 * list from `Vertices`, and `TrianglesOf` shifts its indices to that run. The vertex channels are
 * built only after that, when the total count is known, and a skin comes last, from the same runs.
 * For a clip, the channels of an animation are gathered into one track per node path. Values are
 * converted to the engine's axes on the way, so callers need not mirror anything.
 */
#include "tools/pack/gltf/gltf_import.h"

#include <algorithm>
#include <numeric>

#include "platform/base/number.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/render/mesh/mesh.h"
#include "tools/pack/gltf/accessor_forms.h"
#include "tools/pack/gltf/gltf_file.h"

namespace vyr::pack {
namespace {

/// The incoming slope, the value and the outgoing slope.
constexpr size_t kValuesPerCubicKey = 3;

// Strips and fans pass too, since their modes are numbered after plain triangles, while points and
// lines come before. Importing, counting and listing materials share this test and so agree on
// which primitives matter.
bool HasTriangles(const tinygltf::Primitive& primitive) {
    return primitive.mode >= TINYGLTF_MODE_TRIANGLES && primitive.attributes.contains("POSITION");
}

/// The vertices of a mesh's primitives, one after the other. Primitives with the same attributes share theirs.
class Vertices {
public:
    struct Run {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    explicit Vertices(const GltfFile& file) : mFile(file) {}

    // The whole attribute map is the key, so primitives that name the same accessors get one run
    // and may differ in their indices. A first primitive of 100 vertices and a second of 50 with
    // other accessors get the runs {0, 100} and {100, 50}.
    Run Add(const tinygltf::Primitive& primitive) {
        const auto [run, is_new] = mRuns.try_emplace(primitive.attributes);
        if (is_new) {
            for (const auto& [attribute, accessor] : primitive.attributes)
                CheckForm(mFile.Model(), accessor, attribute);
            run->second = {mCount, static_cast<uint32_t>(mFile.Vectors(primitive.attributes.at("POSITION")).size())};
            mCount += run->second.count;
        }
        return run->second;
    }

    /// Empty when no primitive has the attribute; those that lack it get `missing`.
    template <class F>
    auto Channel(const std::string& attribute, F convert, Vector4 missing = {}) const {
        std::vector<std::decay_t<std::invoke_result_t<F, Vector4>>> channel;
        for (const auto& [attributes, run] : mRuns) {
            if (!attributes.contains(attribute)) continue;
            // `missing` serves twice: here it fills in components that the stored elements lack,
            // such as the alpha of an RGB color, and below it stands for whole vertices.
            const std::vector<Vector4> values = mFile.Vectors(attributes.at(attribute), missing);
            // The transform below writes as many elements as were read, so a longer list would run
            // into the next primitive's vertices.
            if (values.size() != run.count) throw Error("{0} and POSITION differ in length", attribute);
            // Sized for all runs at the first one that has the attribute; later passes change
            // nothing. Every primitive must therefore have been added before a channel is asked
            // for.
            channel.resize(mCount, convert(missing));
            std::ranges::transform(values, channel.begin() + run.first, convert);
        }
        return channel;
    }

private:
    const GltfFile& mFile;
    std::map<std::map<std::string, int>, Run> mRuns;
    uint32_t mCount = 0;
};

/// With their corners in the opposite order, since the engine's front is clockwise.
std::vector<uint32_t> TrianglesOf(const GltfFile& file, const tinygltf::Primitive& primitive, Vertices::Run run) {
    // A primitive without indices uses its vertices in order, so the corners start as 0, 1, 2 and
    // so on.
    std::vector<double> corners(run.count);
    std::iota(corners.begin(), corners.end(), 0);
    if (primitive.indices >= 0) {
        CheckForm(file.Model(), primitive.indices, "indices");
        corners = file.Numbers(primitive.indices);
    }

    std::vector<uint32_t> triangles;
    const auto add = [&](size_t a, size_t b, size_t c) {
        // Corners count from the primitive's own run: corner 2 of a run that begins at 100 becomes
        // 102. The range is checked first, as a larger index would name a vertex of another
        // primitive.
        for (const double corner : {corners[a], corners[c], corners[b]}) {
            if (corner < 0 || corner >= run.count) throw Error("a triangle names a vertex that is not there");
            triangles.push_back(run.first + static_cast<uint32_t>(corner));
        }
    };
    // Fewer than three corners give no triangle, and one or two left over at the end of a plain
    // list are dropped.
    for (size_t i = 0; i + 2 < corners.size(); ++i) {
        if (primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
            // Every second triangle of a strip winds the other way, so its last two corners are
            // swapped: i = 0 gives (0, 1, 2) and i = 1 gives (1, 3, 2). `add` then reverses both
            // alike.
            add(i, i + 1 + i % 2, i + 2 - i % 2);
        } else if (primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN) {
            add(0, i + 1, i + 2);
        } else if (i % 3 == 0) {
            add(i, i + 1, i + 2);
        }
    }
    return triangles;
}

// JOINTS_0 holds positions in the skin's list of joints, not node numbers, so the bind poses must
// keep the order of that list.
void ImportSkin(const GltfFile& file, const tinygltf::Skin& skin, const Vertices& vertices, Mesh& mesh) {
    std::vector<Matrix4x4> poses;
    if (skin.inverseBindMatrices >= 0) {
        CheckForm(file.Model(), skin.inverseBindMatrices, "inverseBindMatrices");
        poses = file.Matrices(skin.inverseBindMatrices);
    }
    // Gives every joint a pose: identity where the file has none, while surplus matrices are cut
    // off.
    poses.resize(skin.joints.size(), Matrix4x4(1));
    for (Matrix4x4& pose : poses) pose = Mirrored(pose);
    mesh.SetBindPoses(poses);

    const auto joints = vertices.Channel("JOINTS_0", std::identity());
    const auto weights = vertices.Channel("WEIGHTS_0", std::identity());
    if (joints.size() != weights.size()) throw Error("JOINTS_0 and WEIGHTS_0 must come together");
    std::vector<BoneWeight> result(joints.size());
    for (size_t vertex = 0; vertex < result.size(); ++vertex) {
        // Only the first four joints are kept, so their weights need not add up yet.
        const float total = weights[vertex].x + weights[vertex].y + weights[vertex].z + weights[vertex].w;
        // A vertex without weights, as from a primitive that lacks the attribute, hangs wholly on
        // its first bone entry. This also avoids a division by zero.
        if (total <= 0) result[vertex].weights[0] = 1;
        for (int i = 0; i < 4 && total > 0; ++i) {
            // The joint number of an unused slot is neither copied nor checked. Weights of 0.5,
            // 0.25, 0 and 0 add up to 0.75 and become 2/3 and 1/3 in the first two slots.
            if (weights[vertex][i] == 0) continue;
            result[vertex].bones[i] = ToInt(joints[vertex][i]);
            result[vertex].weights[i] = weights[vertex][i] / total;
            // Called for its range check alone; the result is not needed.
            At(poses, result[vertex].bones[i], "joint");
        }
    }
    mesh.SetBoneWeights(result);
}

// Reads one sampler into keys, with `convert` applied to each value. For a cubic spline that
// includes the slopes, which need the same change of axes as the values between them.
template <class F>
auto ImportKeys(const GltfFile& file, const tinygltf::AnimationChannel& channel,
                const tinygltf::AnimationSampler& sampler, F convert) {
    CheckForm(file.Model(), sampler.input, "times");
    CheckForm(file.Model(), sampler.output, channel.target_path);
    KeyChannel<std::invoke_result_t<F, Vector4>> keys;
    if (sampler.interpolation == "STEP") keys.interpolation = KeyInterpolation::Step;
    if (sampler.interpolation == "CUBICSPLINE") keys.interpolation = KeyInterpolation::Cubic;
    for (const double time : file.Numbers(sampler.input)) keys.times.push_back(static_cast<float>(time));
    std::ranges::transform(file.Vectors(sampler.output), std::back_inserter(keys.values), convert);
    const bool cubic = keys.interpolation == KeyInterpolation::Cubic;
    // Five times need five values, or fifteen for a cubic spline.
    if (keys.values.size() != keys.times.size() * (cubic ? kValuesPerCubicKey : 1)) {
        // By the node's name, which is shorter than its path.
        throw Error("the {0} of node {1} ({2}) has {3} keys and {4} values{5}", channel.target_path,
                    channel.target_node, file.NodeAt(channel.target_node).name, keys.times.size(), keys.values.size(),
                    cubic ? ", and a cubic spline has three values to a key" : "");
    }
    return keys;
}

// Serves for normals and tangents as well as positions, since mirroring moves no origin: (1, 2, 3)
// becomes (-1, 2, 3).
Vector3 ToPoint(Vector4 v) {
    return Mirrored(Vector3(v));
}

/// Pictures begin at the top in glTF, and at the bottom here.
Vector2 ToUv(Vector4 v) {
    return {v.x, 1 - v.y};
}

/// By the paths of their nodes.
std::map<std::string, AnimationTrack> TracksOf(const GltfFile& file, const tinygltf::Animation& animation) {
    std::map<std::string, AnimationTrack> tracks;
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        if (channel.target_node < 0) continue;
        const std::string& path = file.NodeAt(channel.target_node).path;
        // A node outside the default scene has no path by which a track could find it, so its
        // channels are passed over. Channels with a target other than the three below are left out
        // too.
        if (path.empty()) continue;
        const auto& sampler = At(animation.samplers, channel.sampler, "sampler");
        if (channel.target_path == "translation") {
            tracks[path].position = ImportKeys(file, channel, sampler, ToPoint);
        } else if (channel.target_path == "rotation") {
            tracks[path].rotation =
                ImportKeys(file, channel, sampler, [](Vector4 v) { return Mirrored(Quaternion(v.w, v.x, v.y, v.z)); });
        } else if (channel.target_path == "scale") {
            // Mirroring an axis leaves the scale along it unchanged, so this one is taken as it
            // is.
            tracks[path].scale = ImportKeys(file, channel, sampler, [](Vector4 v) { return Vector3(v); });
        }
    }
    return tracks;
}

}  // namespace

std::vector<std::string> MaterialsOf(const GltfFile& file, int mesh) {
    std::vector<std::string> materials;
    for (const tinygltf::Primitive& primitive : At(file.Model().meshes, mesh, "mesh").primitives) {
        if (!HasTriangles(primitive) || primitive.material < 0) continue;
        const std::string& name = At(file.Model().materials, primitive.material, "material").name;
        // The quotes keep a material that is really called "material 3" apart from the label of
        // the nameless one at index 3. Materials that share a name share one label.
        std::string label = name.empty() ? Format("material {0}", primitive.material) : Format("\"{0}\"", name);
        if (std::ranges::count(materials, label) == 0) materials.push_back(std::move(label));
    }
    return materials;
}

int TrianglePrimitives(const GltfFile& file, int mesh) {
    return static_cast<int>(std::ranges::count_if(At(file.Model().meshes, mesh, "mesh").primitives, HasTriangles));
}

ImportedMesh ImportMesh(const GltfFile& file, int mesh_index, int skin, bool joined) {
    const tinygltf::Model& model = file.Model();
    ImportedMesh result{MakeAsset<Mesh>()};
    Mesh& mesh = *result.mesh;
    Vertices vertices(file);
    std::vector<uint32_t> all_triangles;
    for (const tinygltf::Primitive& primitive : At(model.meshes, mesh_index, "mesh").primitives) {
        if (!HasTriangles(primitive)) continue;
        const std::string material =
            primitive.material < 0 ? "" : At(model.materials, primitive.material, "material").name;
        std::vector<uint32_t> triangles = TrianglesOf(file, primitive, vertices.Add(primitive));
        if (!joined) {
            mesh.AddSubMesh(triangles);
            result.materials.push_back(material);
        } else {
            all_triangles.insert(all_triangles.end(), triangles.begin(), triangles.end());
            // A joined mesh has one entry here, the first name that is not empty, or an empty one
            // if no primitive brings a name.
            if (result.materials.empty() || result.materials[0].empty()) result.materials = {material};
        }
    }
    if (joined && !result.materials.empty()) mesh.AddSubMesh(all_triangles);
    mesh.SetPositions(vertices.Channel("POSITION", ToPoint));
    // The upward normal goes to primitives without normals in a mesh where others have them. They
    // are calculated only when no primitive has any.
    mesh.SetNormals(vertices.Channel("NORMAL", ToPoint, {0, 1, 0, 0}));
    // Mirroring reverses handedness, so the sign in w, which gives the direction of the bitangent,
    // has to turn as well.
    mesh.SetTangents(vertices.Channel("TANGENT", [](Vector4 v) { return Vector4(ToPoint(v), -v.w); }));
    mesh.SetColors(vertices.Channel(
        "COLOR_0",
        [](Vector4 v) {
            return ToColor32({v.x, v.y, v.z, v.w});
        },
        Vector4(1)));
    mesh.SetUvs(vertices.Channel("TEXCOORD_0", ToUv));
    mesh.SetUvs2(vertices.Channel("TEXCOORD_1", ToUv));
    if (mesh.Normals().empty()) mesh.RecalculateNormals();
    if (skin >= 0) ImportSkin(file, At(model.skins, skin, "skin"), vertices, mesh);
    return result;
}

Ref<AnimationClip> ImportClip(const GltfFile& file, int index) {
    const tinygltf::Animation& animation = At(file.Model().animations, index, "animation");
    try {
        std::map<std::string, AnimationTrack> tracks = TracksOf(file, animation);
        auto clip = MakeAsset<AnimationClip>();
        // The map's key is the only place that holds the path until now; the track itself was
        // filled without it.
        for (auto& [path, track] : tracks) {
            track.path = path;
            clip->AddTrack(std::move(track));
        }
        return clip;
    } catch (const Error& failure) {
        // A track's path names only the node, and several clips may move it.
        if (animation.name.empty()) throw Error("animation {0}: {1}", index, failure.what());
        throw Error("clip '{0}': {1}", animation.name, failure.what());
    }
}

}  // namespace vyr::pack
