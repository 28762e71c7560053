#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/pools/object_cache_pool.h"
#include "foundation/common/singleton.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class Material;
class SpawnData;
class Texture2D;

/// Keeps what the next model of a kind can use again, and owns the roots under which all models hang.
///
/// An add ignores null, and a key that has a live entry. A get gives null for a key without one. A clone is an active
/// root object.
class CharacterSpawnManager : public Singleton<CharacterSpawnManager> {
public:
    using Clips = std::vector<Ref<Asset>>;

    CharacterSpawnManager();

    // Null is ignored. All but the first deactivate the object.
    void AddToInstanceRoot(SceneObject* go);
    void AddToInstancePoolRoot(SceneObject* go);
    void AddToObjectTemplateRoot(SceneObject* go);
    void AddToBoneTemplateRoot(SceneObject* go);

    /// The key's oldest idle object, active and without a parent.
    SceneObject* GetInstaceFromPool(const std::string& manager_key);
    /// Parks an idle object. Nothing for an empty key: the object then stays the caller's.
    void AddInstaceToPool(const std::string& key, SceneObject* go);
    static void ReleaseModelInstance(SceneObject* go);
    void PoolUpdate() { mModelInstacePool.Update(); }

    /// Stores a copy.
    void AddBoneTemplate(const std::string& bone_name, SceneObject* new_bone);
    SceneObject* CloneBoneFromTemplate(const std::string& bone_name) const;
    bool HavaBoneTemplate(const std::string& bone_name) const;

    // These store the object itself, under the key as its name.
    void AddItemObjectTemplate(const std::string& key, SceneObject* go);
    void AddRoleObjectTemplate(const std::string& key, SceneObject* go);
    SceneObject* GetItemObjectFromTemplate(const std::string& key) const;
    SceneObject* CloneItemObjectFromTemplate(const std::string& key) const;
    SceneObject* CloneRoleObjectFromTemplate(const std::string& key) const;
    bool HaveItemObjectTemplate(const std::string& key) const;
    bool HaveRoleObjectTemplate(const std::string& key) const;

    void AddAnimTemplate(const std::string& key, Clips anims);
    const Clips* GetAnimFromTempalte(const std::string& key) const;
    bool HaveAnimTemplate(const std::string& key) const { return mAnimTemplate.contains(key); }

    /// Materials are kept by name and by the url of the bundle that they are made from: looks in different folders
    /// may give their materials one name. Returns the material to use: the cached one, which may be `new_mat`.
    Material* AddMaterial(const std::string& mat_name, const std::string& bundle_url, Material* new_mat);
    Material* GetMaterial(const std::string& mat_name, const std::string& bundle_url) const;
    void AddPlayerMesh(const std::string& mesh_name, Asset* new_mesh);
    Asset* GetPlayerMesh(const std::string& mesh_name) const;
    /// Stores the object itself.
    void AddItemMesh(const std::string& mesh_name, SceneObject* new_mesh);
    SceneObject* GetItemMesh(const std::string& mesh_name) const;
    void AddCommTexture2D(const std::string& tex_name, Texture2D* tex);
    Texture2D* GetCommTexture2D(const std::string& tex_name) const;

    /// Never null: the first request for a key makes an empty one.
    std::shared_ptr<SpawnData> GetNpcSpawnData(const std::string& name);
    bool HaveNpcSpawnData(const std::string& name) const { return !name.empty() && mNPCSpawnMap.contains(name); }

    /// The purge of a scene change. It destroys materials and textures even if live models use them.
    void ClearAllCache();
    /// What that purge takes besides the idle objects, the `SpawnData` and the item and role templates.
    void SetClearTemplateStrategy(bool clear_bone, bool clear_anim, bool clear_player_mesh, bool clear_mat,
                                  bool clear_item_mesh, bool clear_comm_tex);
    /// `clear_template` takes the `SpawnData` and the item templates.
    void ManualClearAllCache(bool clear_instance_pool, bool clear_template);
    /// Takes the materials of that name from every bundle, and forgets the looks, templates and idle objects that are
    /// drawn with them, so that the next model of such a look makes it and its material again.
    void ManualClearMaterialCache(const std::string& key_name);

    // To the debug log: a line for each template, or each live model.
    void GetModelTemplatePoolNodeAllInfo() const;
    void GetModelRootNodeAllInfo() const;

private:
    using ObjectMap = std::unordered_map<std::string, Handle<SceneObject>>;

    /// False when the map does not take it.
    bool StoreTemplate(ObjectMap& templates, const std::string& key, SceneObject* go);
    void ClearNpcSpawnData();
    /// Forgets the looks, templates and idle objects that are drawn with one of the materials.
    void ForgetWhatWears(const std::vector<const Material*>& materials);

    Handle<SceneObject> mInstanceRootNode;
    Handle<SceneObject> mInstancePoolNode;
    Handle<SceneObject> mBoneTemplatePoolNode;
    Handle<SceneObject> mObjectTemplatePoolNode;

    ObjectMap mBoneTemplate;
    std::unordered_map<std::string, Clips> mAnimTemplate;
    ObjectMap mItemObjectTemplate;
    ObjectMap mRoleObjectTemplate;
    /// By name, then bundle url, so that the materials of one name are neighbours.
    std::map<std::pair<std::string, std::string>, Ref<Material>> mMaterialMap;
    std::unordered_map<std::string, Ref<Asset>> mPlayerMeshMap;
    ObjectMap mItemMeshMap;
    std::unordered_map<std::string, std::shared_ptr<SpawnData>> mNPCSpawnMap;
    ObjectCachePool mModelInstacePool;

    bool mClearBoneTemplateOnLoad = false;
    bool mClearAnimTemplateOnLoad = false;
    bool mClearMaterialMapOnLoad = true;
    bool mClearPlayerMeshOnLoad = false;
    bool mClearItemMeshOnLoad = true;
    bool mClearCommTextureOnLoad = true;
};

}  // namespace vyr
