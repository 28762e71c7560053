#pragma once

#include "actors/spawn/mesh_holder.h"
#include "actors/spawn/object_spawn.h"
#include "platform/base/ordered_map.h"

namespace vyr {

/// One part of a look.
class CharacterElement {
public:
    /// Anything but a `MeshHolder` leaves the part without a mesh.
    void LoadMeshAsset(Asset* mesh_asset) { meshHolder = Cast<MeshHolder>(mesh_asset); }
    /// Null leaves the material as it is.
    void SetMaterial(Material* new_material);
    /// The holder's own renderer, to read the mesh from. Null and a warning without a holder.
    const SkinnedMeshRenderer* GetPartRenderer() const;
    void Reset() { *this = {}; }

    Ref<Material> material;
    Ref<MeshHolder> meshHolder;
    /// The name that the look gives the material, by which it can be made again.
    std::string materialName;
};

/// Dresses a skeleton: all parts become one skinned renderer on its root, with a sub-mesh for each material.
class CharacterSpawn : public ObjectSpawn {
public:
    /// The most materials of one look.
    static constexpr int mMaxPartCount = 5;

    CharacterSpawn(int id, int scene_key, EntityType type, bool use_dummy_res);

    SceneObject* Generate() override;
    /// Unless it is a re-dress, a stock look is combined only once, and is from then on copied in place of `root`.
    SceneObject* Generate(SceneObject* root, bool change_element) override;
    SceneObject* InstantiateGenerate() override;
    Mesh* GetCombinedMesh() const override;
    void Reset() override;

protected:
    // False when the look has no such part.
    bool LoadMesh(const std::string& part_name, Asset* mesh_asset);
    bool LoadMaterial(const std::string& part_name, Material* material);
    void ClearConfiguration() { mCurrentConfiguration.clear(); }

    /// The parts, in the order in which they are combined.
    OrderedMap<std::string, CharacterElement> mCurrentConfiguration;
    std::string mBoneName;
    std::string mAnimName;
    std::string mRawRoleType;
    int mSkinQuality = kDefaultSkinQuality;

    /// Takes the bones per vertex from the scripts' configuration. Called again when the mesh is made, since a model
    /// that a script creates before the client reads that configuration is built after it.
    void SetSkinQuality();

private:
    static constexpr int kDefaultSkinQuality = 2;

    /// Throws `Error`, and then leaves `root` as it was.
    void Combine(SceneObject& root, bool change_element);

    Ref<Mesh> mCombinedMesh;
};

}  // namespace vyr
