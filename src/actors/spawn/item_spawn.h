#pragma once

#include "actors/spawn/object_spawn.h"

namespace vyr {

class MeshHolder;

/// Builds items and weapons: an object template, or one mesh with one material and perhaps a skeleton of its own.
class ItemSpawn final : public ObjectSpawn {
public:
    using ObjectSpawn::ObjectSpawn;

    void CreateWithConfig(VisualPropertyInfo* info) override;
    using ObjectSpawn::Generate;
    SceneObject* Generate() override;
    void Reset() override;
    void Destroy() override;

    /// Puts a material on all the object's renderers, if it is cached.
    void ChangeMat(const std::string& material_name);
    /// `path` begins at the platform's bundle folder, whatever the entity type.
    void CreateWithPrefab(const std::string& path);
    /// `bone_name` may be empty.
    void CreateWithMesh(const std::string& mesh_name, const std::string& material_name, const std::string& bone_name);

private:
    void TakeMesh(WWWLoader& loader);
    void TakeSkeleton(WWWLoader& loader);
    void TakeMaterial(WWWLoader& loader);
    bool CloneCachedMesh();
    /// Also raises the completion.
    void Assemble();
    void DropParts();

    std::string mMeshFileName;
    std::string mMaterialFileName;
    std::string mBoneFileName;
    // What is being assembled. The object is inactive until then.
    Handle<SceneObject> mMeshObj;
    Ref<Material> mMaterialObj;
    /// Set when the mesh object was made from its bundle, and so is not cached yet.
    Ref<MeshHolder> mMeshHolder;
};

}  // namespace vyr
