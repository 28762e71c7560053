/*
 * Finds the box of a skinned mesh by posing the node tree and carrying a box per joint along with
 * it. `JointBoxes` measures the vertices once, in the space of each joint. `PoseAt` then gives the
 * nodes' matrices for the rest pose and for moments of each clip, and `SkinBounds` merges the
 * joint boxes that these place. Moving a few boxes replaces skinning every vertex at every step.
 */
#include "tools/pack/gltf/skin_bounds.h"

#include <algorithm>
#include <optional>

#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/key_sampling.h"
#include "platform/engine/render/mesh/mesh.h"
#include "tools/pack/gltf/gltf_file.h"
#include "tools/pack/gltf/gltf_import.h"

namespace vyr::pack {
namespace {

constexpr float kRestGrowth = 1.5f;
constexpr int kStepsPerClip = 32;

/// For each node, from its space to the root's.
using Pose = std::vector<Matrix4x4>;

// Starts from the first box instead of a default one, which would draw the origin into the result.
void Grow(std::optional<Bounds>& bounds, const Bounds& by) {
    if (!bounds) bounds = by;
    bounds->Encapsulate(by);
}

// A node without a track, or a channel without keys, stays at rest. The rotation is normalized
// because blending between keys can leave it without unit length.
Matrix4x4 LocalPose(const GltfFile::Node& node, std::span<const AnimationTrack> tracks, float time) {
    const auto track = std::ranges::find(tracks, node.path, &AnimationTrack::path);
    if (track == tracks.end()) return Compose(node.position, node.rotation, node.scale);
    const auto sample = [time](const auto& keys, auto rest) { return keys.Empty() ? rest : SampleChannel(keys, time); };
    return Compose(sample(track->position, node.position), Normalized(sample(track->rotation, node.rotation)),
                   sample(track->scale, node.scale));
}

// Walks down from the roots, so a parent's matrix is complete before its children start from it.
// Nodes outside the scene keep the identity.
Pose PoseAt(const GltfFile& file, std::span<const AnimationTrack> tracks, float time) {
    Pose pose(file.Model().nodes.size(), Matrix4x4(1));
    for (std::vector<int> pending = file.Roots(); !pending.empty();) {
        const int node = pending.back();
        pending.pop_back();
        pose[node] *= LocalPose(file.NodeAt(node), tracks, time);
        for (const int child : file.Model().nodes[node].children) {
            pose[child] = pose[node];
            pending.push_back(child);
        }
    }
    return pose;
}

/// For each joint the box, in its own space, around the vertices that it moves. A blended vertex lies among these.
std::vector<std::optional<Bounds>> JointBoxes(const Mesh& mesh) {
    // A joint that moves no vertex stays without a box and is skipped later.
    std::vector<std::optional<Bounds>> boxes(mesh.BindPoses().size());
    for (int vertex = 0; vertex < mesh.VertexCount(); ++vertex) {
        const auto& [bones, weights] = mesh.BoneWeights()[vertex];
        for (int i = 0; i < 4; ++i) {
            if (weights[i] == 0) continue;
            const Vector3 point = TransformPoint(At(mesh.BindPoses(), bones[i], "joint"), mesh.Positions()[vertex]);
            Grow(boxes[bones[i]], {point});
        }
    }
    return boxes;
}

}  // namespace

// `node` must have a skin, and `mesh` must have been imported with it, since boxes and joints are
// matched by index.
Bounds SkinBounds(const GltfFile& file, int node, const Mesh& mesh) {
    const tinygltf::Model& model = file.Model();
    const std::vector<int>& joints = model.skins[model.nodes[node].skin].joints;
    const auto boxes = JointBoxes(mesh);
    std::optional<Bounds> bounds;
    // A skin lies where its joints put it, which need not be where its node is.
    const auto add = [&](const Pose& pose) {
        const Matrix4x4 root_to_node = Inverse(pose[node]);
        for (size_t i = 0; i < joints.size(); ++i) {
            if (!boxes[i]) continue;
            const Bounds box = boxes[i]->Transformed(root_to_node * At(pose, joints[i], "node"));
            // Not so while a clip scales the node to nothing.
            if (std::isfinite(Length(box.Max()))) Grow(bounds, box);
        }
    };

    add(PoseAt(file, {}, 0));
    // Must come before the clips, so that only the rest pose gets the extra room: an extent of 2
    // becomes 3.
    if (bounds) bounds->extents *= kRestGrowth;
    for (int index = 0; index < std::ssize(model.animations); ++index) {
        const Ref<AnimationClip> clip = ImportClip(file, index);
        // Includes both ends, so 33 poses: a clip of two seconds is sampled every 0.0625 seconds.
        for (int step = 0; step <= kStepsPerClip; ++step) {
            add(PoseAt(file, clip->Tracks(), clip->Length() * static_cast<float>(step) / kStepsPerClip));
        }
        DestroyNow(clip);
    }
    return bounds.value_or(Bounds());
}

}  // namespace vyr::pack
