#pragma once

#include "actors/spawn/character_spawn.h"

namespace vyr {

/// Builds and re-dresses players. It loads only what `CharacterSpawnManager` lacks.
class PlayerSpawn final : public CharacterSpawn {
public:
    using CharacterSpawn::CharacterSpawn;

    void CreateWithConfig(VisualPropertyInfo* info) override;
    /// A part without a mesh or a material is taken off. When the record names a skeleton, or the model was a copy of
    /// a stock look (the record is then completed from the model's), the builder's object is a new one.
    bool ChangeElement(VisualPropertyInfo* info) override;

protected:
    /// The skeleton and each part's mesh and material, as a single-part character's key names them.
    std::string LookName() const override { return mLookName; }

private:
    void LoadLook(std::string batch_name, BundleRequests requests, bool change_element);
    /// A part may have been given a cached material that a script has cleared since. Such materials are made again
    /// from their bundles, in one more load, before the look is dressed. False when there is none.
    bool LoadClearedMaterialsAgain(bool change_element);
    // These take what is cached and add requests for the rest.
    void LoadSkeleton(BundleRequests& requests);
    void LoadElement(const std::string& part_name, const std::string& mesh_name, const std::string& material_name,
                     BundleRequests& requests);

    void TakeSkeleton(WWWLoader& loader);
    void TakeClips(WWWLoader& loader);
    void TakeMesh(const std::string& part_name, const std::string& mesh_name, WWWLoader& loader);
    void TakeMaterial(const std::string& part_name, const std::string& material_name, WWWLoader& loader);
    /// Null is a skeleton that is still to come.
    void UseSkeleton(SceneObject* skeleton);
    void AddCachedClips();
    /// Null without a description. It is cached only if it got a texture.
    static Ref<Material> BuildMaterial(const std::string& material_name, WWWLoader& loader);

    /// Whether it holds the parts of the look, which a copy of a stock look does not.
    bool mHaveCreatedRes = false;
    /// Of the latest build.
    std::string mLookName;
};

}  // namespace vyr
