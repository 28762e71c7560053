// What a glTF file becomes. The word before its extension chooses: see the table at the end.

#include <limits>
#include <optional>

#include "platform/base/json.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/assets/model_formats.h"
#include "platform/engine/render/mesh/mesh.h"
#include "tools/pack/bundle_writer.h"
#include "tools/pack/converter.h"
#include "tools/pack/gltf/gltf_file.h"
#include "tools/pack/gltf/gltf_import.h"
#include "tools/pack/gltf/skin_bounds.h"

namespace vyr::pack {
namespace {

using Assets = std::vector<PackedAsset>;

Json ToJson(Vector3 v) {
    return {v.x, v.y, v.z};
}

Json Reference(const std::string& name, const char* type) {
    return {{"$asset", name}, {"class", type}};
}

/// The folder of the entity types whose builders draw a part with one material, that of its "_mat" bundle, or nothing
/// for another bundle. Players, in "model/characters/", combine their parts and keep each sub-mesh's material.
std::optional<std::string_view> OneMaterialFolder(const std::string& bundle) {
    for (const std::string_view folder :
         {"model/npc/", "model/monster/", "model/mount/", "model/wing/", "model/item/"}) {
        if (BundleName(bundle).starts_with(folder)) return folder;
    }
    return std::nullopt;
}

class ModelPacker {
public:
    explicit ModelPacker(const Source& source)
        : mName(source.name), mBundle(source.bundle), mPath(source.path), mFile(source.path), mModel(mFile.Model()) {}
    ModelPacker(const ModelPacker&) = delete;
    ModelPacker& operator=(const ModelPacker&) = delete;
    ~ModelPacker() {
        for (const auto& [key, packed] : mMeshes) DestroyNow(packed.imported.mesh);
    }

    Assets Whole() {
        mPrefix = mName + '/';
        Json root = {{"children", Describe(mFile.Roots(), /*with_renderers=*/true)}};
        if (const Json clips = PackClips(); !clips.empty()) {
            root["components"].push_back({{"class", "AnimationPlayer"}, {"clips", clips}, {"clip", clips[0]["clip"]}});
        }
        ReportHeight();
        return Headed({mName, "ObjectTemplate", WriteJson(root)});
    }

    Assets Skeleton() {
        Json root = {{"children", Describe(mFile.Roots(), /*with_renderers=*/false)}};
        root["components"] = {{{"class", "AnimationPlayer"}}, {{"class", "SkinnedMeshRenderer"}}};
        return Headed({mName, "ObjectTemplate", WriteJson(root)});
    }

    Assets Meshes() {
        for (const tinygltf::Node& node : mModel.nodes) {
            if (node.mesh >= 0) Measure(PackMesh(node), std::nullopt);
        }
        if (mAssets.empty()) throw Error("it has no mesh");
        ReportHeight();
        if (mAssets.size() == 1) mAssets[0].name = mName;
        return std::move(mAssets);
    }

    Assets Clips() {
        if (PackClips().empty()) throw Error("it has no animation");
        return std::move(mAssets);
    }

    /// A skin for a skeleton that is stored elsewhere, to which it is bound by the names of its bones.
    Assets Part() {
        const auto is_skinned = [](const tinygltf::Node& node) { return node.mesh >= 0 && node.skin >= 0; };
        if (const auto count = std::ranges::count_if(mModel.nodes, is_skinned); count != 1) {
            if (count == 0) throw Error("needs a skin: a part is a mesh bound to bones, and this file has none");
            throw Error("has {0} skinned meshes, and a part has exactly one", count);
        }
        const tinygltf::Node& node = *std::ranges::find_if(mModel.nodes, is_skinned);
        if (const auto folder = OneMaterialFolder(mBundle)) {
            JoinPrimitives(node.mesh, *folder);
        } else if (MaterialsOf(mFile, node.mesh).size() == 1) {
            // One sub-mesh draws the same as several of one material, also for a builder that gives the renderer only
            // one material, as a weapon's does.
            mJoined = true;
        }
        mPrefix = mName + '/';
        Json content;
        content["components"].push_back(Renderer("SkinnedMeshRenderer", PackMesh(node)));
        Measure(PackMesh(node), Matrix4x4(1));
        ReportHeight();
        mAssets.push_back({mPrefix + "content", "ObjectTemplate", WriteJson(content)});

        Json holder = {{"MeshContent", Reference(mPrefix + "content", "ObjectTemplate")}};
        for (const int joint : mModel.skins[node.skin].joints) holder["BoneContent"].push_back(Joint(joint).name);
        return Headed({mName, "MeshHolder", WriteJson(holder)});
    }

private:
    struct PackedMesh {
        std::string name;
        ImportedMesh imported;
        int skin = -1;
    };

    /// Makes one sub-mesh of the mesh's primitives, which must share their material, since the builders of `folder`
    /// would draw only the first.
    void JoinPrimitives(int mesh, std::string_view folder) {
        const std::vector<std::string> materials = MaterialsOf(mFile, mesh);
        if (materials.size() > 1) {
            const std::string& name = mModel.meshes[mesh].name;
            throw Error(
                "{0} has {1} primitives with {2} materials ({3}), but a part in {4} is drawn with one: give "
                "them one",
                name.empty() ? Format("mesh {0}", mesh) : Format("the mesh \"{0}\"", name),
                TrianglePrimitives(mFile, mesh), materials.size(), Join(materials, ", "), folder);
        }
        mJoined = true;
    }

    Assets Headed(PackedAsset head) {
        mAssets.insert(mAssets.begin(), std::move(head));
        return std::move(mAssets);
    }

    const GltfFile::Node& Joint(int index) const {
        if (mFile.NodeAt(index).path.empty()) throw Error("joint {0} is not in the scene", index);
        return mFile.NodeAt(index);
    }

    /// Refuses a mesh that the client would draw as nothing, and tells of primitives that it leaves out: it draws only
    /// triangles.
    void CheckPrimitiveModes(int mesh) const {
        static constexpr const char* kDrawn[] = {"points", "lines", "a line loop", "a line strip"};
        // The client draws only triangles.
        const int triangles = TrianglePrimitives(mFile, mesh);  // Which refuses a mesh that is not there.
        std::vector<std::string> left_out;
        const auto& primitives = mModel.meshes[mesh].primitives;
        for (size_t i = 0; i < primitives.size(); ++i) {
            const int mode = primitives[i].mode;
            if (mode >= 0 && mode < TINYGLTF_MODE_TRIANGLES && primitives[i].attributes.contains("POSITION"))
                left_out.push_back(Format("primitive {0} is {1} (mode {2})", i, kDrawn[mode], mode));
        }
        if (left_out.empty()) return;
        const std::string& name = mModel.meshes[mesh].name;
        const std::string named = name.empty() ? Format("mesh {0}", mesh) : Format("the mesh \"{0}\"", name);
        if (triangles == 0) {
            throw Error("{0} has no triangles to draw: {1}", named, Join(left_out, ", "));
        }
        Tell(Told::kWarning, mPath,
             Format("{0}: {1}, which the client leaves out: it draws only triangles", named, Join(left_out, ", ")));
    }

    const PackedMesh& PackMesh(const tinygltf::Node& node) {
        const auto [found, is_new] = mMeshes.try_emplace({node.mesh, node.skin});
        PackedMesh& packed = found->second;
        if (!is_new) return packed;
        CheckPrimitiveModes(node.mesh);
        packed.imported = ImportMesh(mFile, node.mesh, node.skin, mJoined);
        packed.skin = node.skin;
        const std::string& name = mModel.meshes[node.mesh].name;
        packed.name = mPrefix + mMeshNames.Take(name.empty() ? "mesh" : name);
        mAssets.push_back({packed.name, "Mesh", EncodeMesh(*packed.imported.mesh)});
        return packed;
    }

    /// Returns them as a player lists them.
    Json PackClips() {
        Json clips = Json::array();
        UniqueNames names;
        // The first clip of each name, in lower case, in which names match.
        std::map<std::string, int> taken;
        for (int i = 0; i < std::ssize(mModel.animations); ++i) {
            const std::string wanted = mModel.animations[i].name.empty() ? mName : mModel.animations[i].name;
            const std::string name = names.Take(wanted);
            const auto [first, is_first] = taken.try_emplace(ToLower(wanted), i);
            if (!is_first) {
                Tell(Told::kWarning, mPath,
                     Format("clips {0} and {1} are both named \"{2}\": the second is packed as \"{3}\"", first->second,
                            i, wanted, name));
            }
            taken.try_emplace(ToLower(name), i);
            const Ref<AnimationClip> clip = ImportClip(mFile, i);
            mAssets.push_back({mPrefix + name, "AnimationClip", EncodeClip(*clip)});
            DestroyNow(clip);
            clips.push_back({{"name", name}, {"clip", Reference(mPrefix + name, "AnimationClip")}});
        }
        return clips;
    }

    Json Describe(const std::vector<int>& siblings, bool with_renderers) {
        Json objects = Json::array();
        for (const int index : siblings) {
            const GltfFile::Node& node = mFile.NodeAt(index);
            const Quaternion& turn = node.rotation;
            Json object = {{"name", node.name},
                           {"position", ToJson(node.position)},
                           {"rotation", {turn.x, turn.y, turn.z, turn.w}},
                           {"scale", ToJson(node.scale)}};
            if (with_renderers && mModel.nodes[index].mesh >= 0) {
                object["components"].push_back(RendererOf(index));
                Measure(PackMesh(mModel.nodes[index]), node.to_root);
            }
            object["children"] = Describe(mModel.nodes[index].children, with_renderers);
            objects.push_back(std::move(object));
        }
        return objects;
    }

    /// Its materials are those of the bundle that are named like the file's own.
    static Json Renderer(const char* type, const PackedMesh& mesh) {
        Json materials = Json::array();
        for (const std::string& name : mesh.imported.materials) {
            materials.push_back(Reference(name, "Material"));
            materials.back()["optional"] = true;
        }
        return {{"class", type}, {"mesh", Reference(mesh.name, "Mesh")}, {"materials", materials}};
    }

    Json RendererOf(int index) {
        const tinygltf::Node& node = mModel.nodes[index];
        const PackedMesh& mesh = PackMesh(node);
        if (mesh.imported.mesh->BoneWeights().empty()) return Renderer("MeshRenderer", mesh);

        Json renderer = Renderer("SkinnedMeshRenderer", mesh);
        const std::vector<int>& joints = mModel.skins[node.skin].joints;
        for (const int joint : joints)
            renderer["bones"].push_back({{"$object", Joint(joint).path}, {"component", "Transform"}});
        const Bounds bounds = SkinBounds(mFile, index, *mesh.imported.mesh);
        renderer["localBounds"] = {{"center", ToJson(bounds.center)}, {"size", ToJson(bounds.Size())}};
        return renderer;
    }

    /// Takes in the vertices as the file stands them: a skinned mesh where its joints put it, any other by `to_root`.
    /// Without `to_root` the mesh is taken as it is, unposed.
    void Measure(const PackedMesh& packed, std::optional<Matrix4x4> to_root) {
        const Mesh& mesh = *packed.imported.mesh;
        std::vector<Matrix4x4> bones = mesh.BindPoses();
        const bool skinned = to_root && !mesh.BoneWeights().empty() && !bones.empty();
        for (size_t i = 0; skinned && i < bones.size(); ++i) {
            bones[i] = Joint(mModel.skins[packed.skin].joints[i]).to_root * bones[i];
        }
        for (int vertex = 0; vertex < mesh.VertexCount(); ++vertex) {
            const Vector3 position = mesh.Positions()[vertex];
            Vector3 point = to_root ? TransformPoint(*to_root, position) : position;
            if (skinned) {
                const auto& [indices, weights] = mesh.BoneWeights()[vertex];
                point = {};
                for (int i = 0; i < 4; ++i) point += weights[i] * TransformPoint(bones[indices[i]], position);
            }
            mLowest = std::min(mLowest, point.y);
            mHighest = std::max(mHighest, point.y);
        }
    }

    /// A model made in other units than the world's shows at once, by a height such as 79 in place of 0.8.
    void ReportHeight() const {
        if (mLowest <= mHighest) Tell(Told::kNotice, mPath, Format("{0:F2} units tall", mHighest - mLowest));
    }

    const std::string mName;
    const std::string mBundle;
    const std::string mPath;
    const GltfFile mFile;
    const tinygltf::Model& mModel;
    /// Goes before the names of assets that only serve the main one.
    std::string mPrefix;
    UniqueNames mMeshNames;
    /// Whether each mesh's primitives become one sub-mesh.
    bool mJoined = false;
    /// By the indices of mesh and skin.
    std::map<std::pair<int, int>, PackedMesh> mMeshes;
    Assets mAssets;
    float mLowest = std::numeric_limits<float>::max();
    float mHighest = std::numeric_limits<float>::lowest();
};

template <Assets (ModelPacker::*pack)()>
Assets Convert(const Source& source) {
    return (ModelPacker(source).*pack)();
}

const AssetConverter kConverters[] = {
    {".glb", Convert<&ModelPacker::Whole>},
    {".gltf", Convert<&ModelPacker::Whole>},
    {".skeleton.glb", Convert<&ModelPacker::Skeleton>},
    {".skeleton.gltf", Convert<&ModelPacker::Skeleton>},
    {".mesh.glb", Convert<&ModelPacker::Meshes>},
    {".mesh.gltf", Convert<&ModelPacker::Meshes>},
    {".clips.glb", Convert<&ModelPacker::Clips>},
    {".clips.gltf", Convert<&ModelPacker::Clips>},
    {".part.glb", Convert<&ModelPacker::Part>},
    {".part.gltf", Convert<&ModelPacker::Part>},
};

}  // namespace
}  // namespace vyr::pack
