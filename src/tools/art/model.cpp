/*
 * Converts a model into a binary glTF file through tinygltf. The writer's constructor fills the
 * file's tables with the skeleton, then the parts, then the clips, and Write serialises them.
 * Vertex, skin and animation data all go into one buffer, reached through accessors. Bones come
 * first so that a bone's index serves as its node index in the skin and in the animations.
 * Mirroring positions, normals and rotations on the way converts between the engine's handedness
 * and glTF's.
 */
#include "tools/art/model.h"

#include <array>
#include <sstream>

#include "tools/pack/gltf/gltf_file.h"

namespace vyr::art {
namespace {

using pack::Mirrored;

constexpr float kKeysPerSecond = 30;

std::vector<double> Numbers(Vector3 v) {
    return {v.x, v.y, v.z};
}

// Returns the new element's index, which is how the tables of a glTF file refer to one another.
template <class T>
int Append(std::vector<T>& list, T element) {
    list.push_back(std::move(element));
    return static_cast<int>(list.size()) - 1;
}

/// Bone n is node n; the parts' nodes follow.
class GlbWriter {
public:
    explicit GlbWriter(const Model& model) : mBones(model.bones) {
        mFile.asset.version = "2.0";
        // The buffer and the scene must exist before anything is added: AddAccessor writes to
        // buffer 0, and AddNode puts roots into scene 0.
        mFile.buffers.emplace_back();
        mFile.defaultScene = Append(mFile.scenes, {});
        if (!mBones.empty()) AddSkeleton();
        for (const Part& part : model.parts) AddPart(part);
        for (const Clip& clip : model.clips) AddClip(clip);
    }

    Bytes Write() {
        std::ostringstream out;
        if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&mFile, out, /*prettyPrint=*/false, /*writeBinary=*/true)) {
            throw Error("the model cannot be written");
        }
        return out.str();
    }

private:
    /// Every element's size is a multiple of 4, which keeps them all aligned.
    template <class T>
    int AddAccessor(const std::vector<T>& values, int type, int component = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        // The values are copied byte for byte, so T must be laid out exactly as `type` and
        // `component` say, without padding.
        std::vector<unsigned char>& data = mFile.buffers[0].data;
        tinygltf::BufferView view;
        view.buffer = 0;
        // The offset has to be read before the insertion makes the buffer longer.
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);

        tinygltf::Accessor accessor;
        accessor.bufferView = Append(mFile.bufferViews, view);
        accessor.type = type;
        accessor.componentType = component;
        accessor.count = values.size();
        return Append(mFile.accessors, accessor);
    }

    void AddNode(tinygltf::Node node, int parent) {
        const int index = Append(mFile.nodes, std::move(node));
        // Also catches a bone that names itself as parent, and keeps the index into the nodes
        // below within range.
        if (parent >= index) throw Error("a bone comes before its parent");
        (parent < 0 ? mFile.scenes[0].nodes : mFile.nodes[parent].children).push_back(index);
    }

    Vector3 RestOffset(const Bone& bone) const {
        // Subtraction is enough because bones are unturned at rest: a bone at height 3 under a
        // parent at height 2 gets an offset of 1.
        return bone.parent < 0 ? bone.position : bone.position - pack::At(mBones, bone.parent, "bone").position;
    }

    void AddSkeleton() {
        tinygltf::Skin skin;
        std::vector<Matrix4x4> bind_poses;
        for (const Bone& bone : mBones) {
            tinygltf::Node node;
            node.name = bone.name;
            node.translation = Numbers(Mirrored(RestOffset(bone)));
            AddNode(node, bone.parent);
            // For an unturned bone the inverse bind matrix is just a move by its negated position.
            // Both lists grow together, so the index returned is the bone's own, and its node's
            // too.
            skin.joints.push_back(Append(bind_poses, Placed(Mirrored(-bone.position))));
        }
        skin.inverseBindMatrices = AddAccessor(bind_poses, TINYGLTF_TYPE_MAT4);
        mFile.skins.push_back(skin);
    }

    /// One value for each vertex, in the file's order: its triangles run anticlockwise.
    template <class F>
    static auto Channel(const MeshBuilder& mesh, F value_of) {
        // The call inside `decltype` is never evaluated, so an empty mesh does no harm here.
        std::vector<decltype(value_of(mesh.Vertices()[0], Vector3()))> values;
        for (size_t first = 0; first < mesh.Vertices().size(); first += 3) {
            // Mirroring reverses the winding, and swapping the last two corners restores the
            // front: 3, 4, 5 is written as 3, 5, 4.
            for (const size_t i : {first, first + 2, first + 1}) {
                values.push_back(value_of(mesh.Vertices()[i], mesh.NormalAt(i)));
            }
        }
        return values;
    }

    std::map<std::string, int> AddAttributes(const MeshBuilder& mesh) {
        std::map<std::string, int> attributes;
        const auto add = [&](const char* name, int type, auto value_of, int component = TINYGLTF_COMPONENT_TYPE_FLOAT) {
            attributes[name] = AddAccessor(Channel(mesh, value_of), type, component);
        };
        add("POSITION", TINYGLTF_TYPE_VEC3, [](auto& vertex, Vector3) { return Mirrored(vertex.position); });
        // Must directly follow the positions, because it takes the accessor added last. glTF
        // requires a minimum and a maximum for positions.
        SetRange(mFile.accessors.back(), mesh);
        add("NORMAL", TINYGLTF_TYPE_VEC3, [](auto&, Vector3 normal) { return Mirrored(normal); });
        // glTF measures V from the top of the image, hence the flip.
        add("TEXCOORD_0", TINYGLTF_TYPE_VEC2, [](auto& v, Vector3) { return Vector2(v.uv.x, 1 - v.uv.y); });
        add("COLOR_0", TINYGLTF_TYPE_VEC4, [](auto& vertex, Vector3) { return vertex.color; });
        if (mBones.empty()) return attributes;

        const auto joints = [](auto& v, Vector3) {
            // The two slots left out are zero, and so are their weights below.
            return std::array<uint16_t, 4>{uint16_t(v.bone), uint16_t(v.other_bone)};
        };
        add("JOINTS_0", TINYGLTF_TYPE_VEC4, joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        // The first bone gets what the second leaves, so the weights add up to 1: a share of 0.25
        // gives 0.75, 0.25, 0, 0.
        add("WEIGHTS_0", TINYGLTF_TYPE_VEC4,
            [](auto& v, Vector3) { return Vector4(1 - v.other_weight, v.other_weight, 0, 0); });
        return attributes;
    }

    static void SetRange(tinygltf::Accessor& positions, const MeshBuilder& mesh) {
        // Starts from the first vertex, so the mesh must not be empty; AddPart checks that
        // beforehand. The values are mirrored like the stored positions, or the range would not
        // match them.
        positions.minValues = positions.maxValues = Numbers(Mirrored(mesh.Vertices()[0].position));
        for (const MeshBuilder::Vertex& vertex : mesh.Vertices()) {
            for (int axis = 0; axis < 3; ++axis) {
                const double value = Mirrored(vertex.position)[axis];
                positions.minValues[axis] = std::min(positions.minValues[axis], value);
                positions.maxValues[axis] = std::max(positions.maxValues[axis], value);
            }
        }
    }

    void AddPart(const Part& part) {
        if (part.mesh.Vertices().empty()) throw Error("the part \"{0}\" is empty", part.name);
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.attributes = AddAttributes(part.mesh);
        if (!part.material.empty()) {
            // Each part gets a material entry of its own that carries only a name, even where two
            // parts name the same one.
            primitive.material = Append(mFile.materials, {});
            mFile.materials.back().name = part.material;
        }
        tinygltf::Mesh mesh;
        mesh.name = part.name;
        mesh.primitives = {primitive};

        tinygltf::Node node;
        node.name = part.name;
        node.mesh = Append(mFile.meshes, mesh);
        // Skin 0 is the only one, made by AddSkeleton; -1 means none.
        node.skin = mBones.empty() ? -1 : 0;
        AddNode(node, -1);
    }

    void AddClip(const Clip& clip) {
        // Rounding up keeps the keys at least as dense as asked, with the last exactly on the
        // clip's end. A clip of 0.25 seconds gives 7.5, so 8 steps and 9 keys, 0.03125 seconds
        // apart. The length must be above 0, since the step count is a divisor.
        const float steps = std::ceil(clip.seconds * kKeysPerSecond);
        std::vector<float> times;
        std::vector<Pose> poses;
        for (float step = 0; step <= steps; ++step) {
            times.push_back(step / steps * clip.seconds);
            // Every key starts from a fresh rest pose, so nothing carries over from the key
            // before.
            clip.pose(poses.emplace_back(mBones.size()), step / steps);
        }
        // All channels of the clip share this one list of times. glTF requires its range as well.
        const int input = AddAccessor(times, TINYGLTF_TYPE_SCALAR);
        mFile.accessors[input].minValues = {times.front()};
        mFile.accessors[input].maxValues = {times.back()};

        tinygltf::Animation& animation = mFile.animations.emplace_back();
        animation.name = clip.name;
        for (int bone = 0; bone < std::ssize(mBones); ++bone) {
            const auto add = [&](const char* path, int type, auto value_of) {
                std::vector<decltype(value_of(BonePose()))> values;
                for (const Pose& pose : poses) values.push_back(value_of(pose[bone]));
                tinygltf::AnimationSampler sampler;
                sampler.input = input;
                sampler.output = AddAccessor(values, type);
                tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
                channel.sampler = Append(animation.samplers, sampler);
                channel.target_node = bone;
                channel.target_path = path;
            };
            // An animated translation replaces the node's own, so the rest offset has to be part
            // of each key; the shift alone would pull the bone onto its parent.
            const Vector3 rest = RestOffset(mBones[bone]);
            add("translation", TINYGLTF_TYPE_VEC3, [&](const BonePose& pose) { return Mirrored(rest + pose.shift); });
            // Scale factors have no handedness, so they are written without mirroring.
            add("scale", TINYGLTF_TYPE_VEC3, [](const BonePose& pose) { return pose.scale; });
            add("rotation", TINYGLTF_TYPE_VEC4, [](const BonePose& pose) {
                const Quaternion turn = Mirrored(FromEuler(pose.turn));
                return Vector4(turn.x, turn.y, turn.z, turn.w);
            });
        }
    }

    const std::vector<Bone>& mBones;
    tinygltf::Model mFile;
};

}  // namespace

Bytes Model::ToGlb() const {
    return GlbWriter(*this).Write();
}

}  // namespace vyr::art
