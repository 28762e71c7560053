#pragma once

#include "actors/spawn/character_spawn.h"

namespace vyr {

class SpawnData;

/// Builds the single-part characters. All models of one manager key are copies of the template in its `SpawnData`:
/// the first to ask loads it, and `SpawnDataManager` completes them all.
class NPCSpawn final : public CharacterSpawn {
public:
    static inline const std::string partName = "body";

    using CharacterSpawn::CharacterSpawn;

    /// Whether the record names a look that it can load: one part, a skeleton and clips.
    static bool CanLoad(const VisualPropertyInfo* info);

    /// Joins the models that wait for the look's `SpawnData`. True when this one is to load it, with
    /// `CreateWithConfig`.
    bool JoinSharedLoad();
    /// For a model whose `SpawnData` a purge has destroyed while it waited: joins the look's new one, and loads it
    /// if it is the first to ask.
    void AskAgain();

    /// Unless it shows the dummy, it only makes the key's `SpawnData` ready and raises no completion.
    void CreateWithConfig(VisualPropertyInfo* info) override;
    bool ChangeMaterial(const std::string& material_asset) override;
    SceneObject* Generate() override;
    /// The root's renderer shares the part's own mesh.
    SceneObject* Generate(SceneObject* root, bool change_element) override;
    void AddCompleteThreadMatCount() override { ++mCompleteThreadMatCount; }
    /// Whether its part has that material, with which a loaded template is dressed.
    bool Wears(const Material* material) const;

private:
    void LoadElement(const std::string& mesh_name, const std::string& material_name, BundleRequests& requests);
    void TakeSkeleton(SpawnData& data, WWWLoader& loader);
    void TakeClips(SpawnData& data, WWWLoader& loader);
    void CreateTemplate(SpawnData& data);
    void ShowMaterial(Material* material);

    /// The one last asked for. A material that arrives later than its successor is only cached.
    std::string mWantedMaterial;
};

}  // namespace vyr
