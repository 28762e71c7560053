/*
 * Stores models and the assets they are built from under keys, so that a later request can take or
 * clone them instead of building them again. Stored objects are parked inactive below root nodes
 * that the manager owns, and a lookup treats an entry whose object has been destroyed as missing.
 * An idle model leaves its root when it is taken and returns there when it is given back. Purges
 * range from a whole scene change down to one material name; the latter first forgets what is
 * drawn with the material and then destroys it.
 */
#include "actors/spawn/character_spawn_manager.h"

#include <algorithm>

#include "actors/spawn/npc_spawn.h"
#include "actors/spawn/spawn_data_manager.h"
#include "actors/spawn/spawn_hooks.h"
#include "actors/spawn/spawn_support.h"
#include "assets/textures/common_textures.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr int kMaxIdleModels = 40;

/// The key's object or asset, if it is alive.
template <class Map>
auto* Find(const Map& map, const typename Map::key_type& key) {
    // A dead handle gives null just like an absent key, so the add methods may overwrite its
    // entry.
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.Get();
}

// The map is emptied before the first object is destroyed, so nothing that runs meanwhile can look
// up a dying entry or disturb the loop.
template <class Map>
void DestroyAll(Map& map) {
    for (const auto& [key, object] : std::exchange(map, {})) Destroy(object);
}

/// Whether the object, or one below it, draws with one of the materials.
bool Wears(const SceneObject* object, const std::vector<const Material*>& materials) {
    if (!object) return false;
    // Inactive objects must be included, since templates and idle models are parked switched off.
    // Materials are compared by address: two with the same name from different bundles do not
    // match.
    for (const Renderer* renderer : object->GetComponentsInChildren<Renderer>(Inactive::Include)) {
        for (const Ref<Material>& material : renderer->SharedMaterials()) {
            if (std::ranges::count(materials, material.Get()) > 0) return true;
        }
    }
    return false;
}

// Templates are parked inactive, so a copy has to be switched on before it can be seen. Null in
// gives null out, which lets callers pass the result of `Find` unchecked.
SceneObject* ActiveClone(const SceneObject* original) {
    SceneObject* clone = original ? original->Clone() : nullptr;
    if (clone) clone->SetActive(true);
    return clone;
}

// The shared way into the pool and template roots: the object is switched off before it is moved
// there.
void Park(SceneObject* object, const SceneObject& root) {
    if (!object) return;
    object->SetActive(false);
    object->GetTransform().SetParent(&root.GetTransform());
}

void LogChildren(const SceneObject& root, std::string_view title) {
    constexpr std::string_view kRule = "------------------------------------------------------";
    for (const std::string_view line : {kRule, title, kRule}) YLog::LogDebug(line);
    YLog::LogDebug("modelName    meshRenderExist    skinnedMeshRenderExist    matExist    animationExits");
    // Walks direct children and looks for the components on the child itself.
    for (const Transform* child : root.GetTransform().Children()) {
        const SceneObject& model = child->GetSceneObject();
        const Renderer* rigid = model.GetComponent<MeshRenderer>();
        const Renderer* skinned = model.GetComponent<SkinnedMeshRenderer>();
        const bool has_material = (rigid && rigid->SharedMaterial()) || (skinned && skinned->SharedMaterial());
        YLog::LogDebug("{0, 20}  {1,8}    {2,8}  {3,8}   {4,8}", model.Name(), rigid != nullptr, skinned != nullptr,
                       has_material, model.GetComponent<AnimationPlayer>() != nullptr);
    }
}

}  // namespace

// Creates the roots that the rest of the class uses without a null check, and gives the idle pool
// its limit and the function with which it destroys an object.
CharacterSpawnManager::CharacterSpawnManager()
    : mInstanceRootNode(SceneObject::CreateKept("ModelInstanceRoot")),
      mInstancePoolNode(SceneObject::CreateKept("ModelInstancePool")),
      mBoneTemplatePoolNode(SceneObject::CreateKept("BoneTemplatePool")),
      mObjectTemplatePoolNode(SceneObject::CreateKept("ModelTemplatePool")),
      mModelInstacePool(ReleaseModelInstance, kMaxIdleModels) {}

// Roots

void CharacterSpawnManager::AddToInstanceRoot(SceneObject* go) {
    if (go) go->GetTransform().SetParent(&mInstanceRootNode->GetTransform());
}

void CharacterSpawnManager::AddToInstancePoolRoot(SceneObject* go) {
    Park(go, *mInstancePoolNode);
}

void CharacterSpawnManager::AddToObjectTemplateRoot(SceneObject* go) {
    Park(go, *mObjectTemplatePoolNode);
}

void CharacterSpawnManager::AddToBoneTemplateRoot(SceneObject* go) {
    Park(go, *mBoneTemplatePoolNode);
}

// Idle models

SceneObject* CharacterSpawnManager::GetInstaceFromPool(const std::string& manager_key) {
    SceneObject* object = mModelInstacePool.TryHitCache(manager_key);
    if (!object) return nullptr;
    // `ForgetWhatWears` goes through the children of the pool root and may destroy them, so a
    // model in use must not stay there.
    object->GetTransform().SetParent(nullptr);
    object->SetActive(true);
    return object;
}

void CharacterSpawnManager::AddInstaceToPool(const std::string& key, SceneObject* go) {
    // With a key and an object, the cache refuses only one that is parked there already.
    if (key.empty() || !go || !mModelInstacePool.AddCache(key, go)) return;
    LogModelDebug("CharacterSpawnManager->AddInstaceToPool  AddCache    key: {0}", key);
    // Parking comes after the cache has accepted the object, so a refused one is not moved. Being
    // below the pool root is also how `ForgetWhatWears` finds it.
    AddToInstancePoolRoot(go);
}

void CharacterSpawnManager::ReleaseModelInstance(SceneObject* go) {
    Destroy(go);
}

// Templates

bool CharacterSpawnManager::StoreTemplate(ObjectMap& templates, const std::string& key, SceneObject* go) {
    // An empty key is not tested here. On false the object has not been touched.
    if (!go || Find(templates, key)) return false;
    templates[key] = go;
    AddToObjectTemplateRoot(go);
    return true;
}

void CharacterSpawnManager::AddBoneTemplate(const std::string& bone_name, SceneObject* new_bone) {
    // Tested before cloning, so that a refused call leaves no stray copy. The caller keeps
    // `new_bone` unchanged, since the name and the parking go to the copy.
    if (bone_name.empty() || !new_bone || HavaBoneTemplate(bone_name)) return;
    SceneObject* copy = new_bone->Clone();
    copy->SetName(bone_name);
    mBoneTemplate[bone_name] = copy;
    AddToBoneTemplateRoot(copy);
}

SceneObject* CharacterSpawnManager::CloneBoneFromTemplate(const std::string& bone_name) const {
    return ActiveClone(Find(mBoneTemplate, bone_name));
}

bool CharacterSpawnManager::HavaBoneTemplate(const std::string& bone_name) const {
    return Find(mBoneTemplate, bone_name) != nullptr;
}

void CharacterSpawnManager::AddItemObjectTemplate(const std::string& key, SceneObject* go) {
    // Renamed only once it is stored, so a refused object keeps its name.
    if (StoreTemplate(mItemObjectTemplate, key, go)) go->SetName(key);
}

void CharacterSpawnManager::AddRoleObjectTemplate(const std::string& key, SceneObject* go) {
    if (StoreTemplate(mRoleObjectTemplate, key, go)) go->SetName(key);
}

SceneObject* CharacterSpawnManager::GetItemObjectFromTemplate(const std::string& key) const {
    // Gives the parked, inactive template itself. Changing it changes what later clones look like.
    return Find(mItemObjectTemplate, key);
}

SceneObject* CharacterSpawnManager::CloneItemObjectFromTemplate(const std::string& key) const {
    return ActiveClone(Find(mItemObjectTemplate, key));
}

SceneObject* CharacterSpawnManager::CloneRoleObjectFromTemplate(const std::string& key) const {
    return ActiveClone(Find(mRoleObjectTemplate, key));
}

bool CharacterSpawnManager::HaveItemObjectTemplate(const std::string& key) const {
    return Find(mItemObjectTemplate, key) != nullptr;
}

bool CharacterSpawnManager::HaveRoleObjectTemplate(const std::string& key) const {
    return Find(mRoleObjectTemplate, key) != nullptr;
}

void CharacterSpawnManager::AddAnimTemplate(const std::string& key, Clips anims) {
    // `try_emplace` leaves an existing list alone, so a pointer handed out by
    // `GetAnimFromTempalte` keeps its contents when the key is added again.
    if (!key.empty()) mAnimTemplate.try_emplace(key, std::move(anims));
}

const CharacterSpawnManager::Clips* CharacterSpawnManager::GetAnimFromTempalte(const std::string& key) const {
    const auto found = mAnimTemplate.find(key);
    // Points into the map. It survives later additions, but not a `ClearAllCache` that also takes
    // the animations.
    return found == mAnimTemplate.end() ? nullptr : &found->second;
}

// Shared assets

Material* CharacterSpawnManager::AddMaterial(const std::string& mat_name, const std::string& bundle_url,
                                             Material* new_mat) {
    // The first live material wins, so callers must go on with the returned one and not with
    // `new_mat`. If there is neither a cached nor a new one, nothing is stored and the result is
    // null.
    if (Material* cached = GetMaterial(mat_name, bundle_url)) return cached;
    if (new_mat) mMaterialMap[{mat_name, bundle_url}] = new_mat;
    return new_mat;
}

Material* CharacterSpawnManager::GetMaterial(const std::string& mat_name, const std::string& bundle_url) const {
    // Both halves of the key must match: one name used by two bundles makes two entries.
    return Find(mMaterialMap, {mat_name, bundle_url});
}

void CharacterSpawnManager::AddPlayerMesh(const std::string& mesh_name, Asset* new_mesh) {
    if (!mesh_name.empty() && new_mesh && !GetPlayerMesh(mesh_name)) mPlayerMeshMap[mesh_name] = new_mesh;
}

Asset* CharacterSpawnManager::GetPlayerMesh(const std::string& mesh_name) const {
    return Find(mPlayerMeshMap, mesh_name);
}

void CharacterSpawnManager::AddItemMesh(const std::string& mesh_name, SceneObject* new_mesh) {
    // The key is tested here because `StoreTemplate` does not do it. The object is parked under
    // the same root as the item and role templates.
    if (!mesh_name.empty()) StoreTemplate(mItemMeshMap, mesh_name, new_mesh);
}

SceneObject* CharacterSpawnManager::GetItemMesh(const std::string& mesh_name) const {
    return Find(mItemMeshMap, mesh_name);
}

void CharacterSpawnManager::AddCommTexture2D(const std::string& tex_name, Texture2D* tex) {
    // Common textures live in `CommonTextures`, not in this manager, which only decides whether a
    // scene change destroys them.
    CommonTextures::Add(tex_name, tex);
}

Texture2D* CharacterSpawnManager::GetCommTexture2D(const std::string& tex_name) const {
    return CommonTextures::Get(tex_name);
}

std::shared_ptr<SpawnData> CharacterSpawnManager::GetNpcSpawnData(const std::string& name) {
    // `operator[]` makes an empty slot, which is filled at once through the reference. The map
    // therefore holds no null data, and the purges rely on that.
    std::shared_ptr<SpawnData>& data = mNPCSpawnMap[name];
    if (!data) data = std::make_shared<SpawnData>();
    return data;
}

// Purges

void CharacterSpawnManager::ClearNpcSpawnData() {
    // Swapped out first: a request made while the data is being destroyed gets a new entry in the
    // emptied map and does not upset the loop.
    for (const auto& [key, data] : std::exchange(mNPCSpawnMap, {})) data->Destroy();
    SpawnDataManager::Instance().Clear();
}

void CharacterSpawnManager::ClearAllCache() {
    // The fixed part of the purge comes first, then the kinds chosen by the flags. With the
    // default flags, materials, common textures and item meshes go, while bones, animations and
    // player meshes stay.
    ManualClearAllCache(true, true);
    DestroyAll(mRoleObjectTemplate);
    if (mClearBoneTemplateOnLoad) DestroyAll(mBoneTemplate);
    if (mClearMaterialMapOnLoad) DestroyAll(mMaterialMap);
    if (mClearCommTextureOnLoad) CommonTextures::DestroyAll();
    if (mClearItemMeshOnLoad) DestroyAll(mItemMeshMap);
    if (mClearAnimTemplateOnLoad) mAnimTemplate.clear();
    // For player meshes, as for animations, the references are dropped but the assets are not
    // destroyed here.
    if (mClearPlayerMeshOnLoad) mPlayerMeshMap.clear();
}

// Replaces all six choices at once and is read by the next `ClearAllCache`. The manual purges
// ignore it. Mind the order of the arguments, which the compiler cannot check.
void CharacterSpawnManager::SetClearTemplateStrategy(bool clear_bone, bool clear_anim, bool clear_player_mesh,
                                                     bool clear_mat, bool clear_item_mesh, bool clear_comm_tex) {
    mClearBoneTemplateOnLoad = clear_bone;
    mClearAnimTemplateOnLoad = clear_anim;
    mClearPlayerMeshOnLoad = clear_player_mesh;
    mClearMaterialMapOnLoad = clear_mat;
    mClearItemMeshOnLoad = clear_item_mesh;
    mClearCommTextureOnLoad = clear_comm_tex;
}

// Role templates, bones and the shared assets are left alone, whatever the arguments.
void CharacterSpawnManager::ManualClearAllCache(bool clear_instance_pool, bool clear_template) {
    if (clear_instance_pool) mModelInstacePool.ClearAllCache();
    if (!clear_template) return;
    ClearNpcSpawnData();
    DestroyAll(mItemObjectTemplate);
}

void CharacterSpawnManager::ManualClearMaterialCache(const std::string& key_name) {
    const auto first = mMaterialMap.lower_bound({key_name, ""});
    auto last = first;
    std::vector<const Material*> cleared;
    // With entries (cloth, a), (cloth, b) and (coat, a), the name cloth gives the first two, and
    // `last` ends at (coat, a).
    for (; last != mMaterialMap.end() && last->first.first == key_name; ++last) {
        // Dead entries must be left out: a null in the list would match any empty material slot in
        // `Wears`.
        if (last->second) cleared.push_back(last->second.Get());
    }
    // The next model of a look that was made with it makes the look again, and so the material.
    if (!cleared.empty()) ForgetWhatWears(cleared);
    // The range was found before `ForgetWhatWears` ran. Iterators of a `std::map` outlive
    // insertions but not the erasure of their own element, so nothing called in between may erase
    // these materials.
    for (auto material = first; material != last; ++material) Destroy(material->second);
    mMaterialMap.erase(first, last);
}

// Handles looks first, then templates, then idle models. Bone templates are not searched.
void CharacterSpawnManager::ForgetWhatWears(const std::vector<const Material*>& materials) {
    const auto wears = [&](const SceneObject* object) { return Wears(object, materials); };
    std::erase_if(mNPCSpawnMap, [&](const auto& entry) {
        const SpawnData& data = *entry.second;
        // Until its template is dressed, the part of the model that loads it holds the material.
        const bool loads = data.GetSpawnStatus() == SpawnData::SpawnStatus::LOADING || data.IsReady();
        // The cast gives null for a missing builder and for one that is not an `NPCSpawn`; the
        // look is then judged by its asset alone.
        const auto* loader =
            loads ? dynamic_cast<const NPCSpawn*>(SpawnHooks::Get().builder_of(data.LoaderId())) : nullptr;
        // A look counts if its finished object wears one of the materials or if its loader still
        // holds one. A null object wears nothing.
        const bool forget = wears(data.mCharacterAssetSO) ||
                            (loader && std::ranges::any_of(materials, [&](auto* m) { return loader->Wears(m); }));
        // Its models ask for the look again.
        if (forget) entry.second->Destroy();
        return forget;
    });
    // The comma expression destroys an object only when it matches, and then yields true so that
    // its entry is erased as well.
    for (ObjectMap* templates : {&mItemObjectTemplate, &mRoleObjectTemplate, &mItemMeshMap}) {
        std::erase_if(*templates,
                      [&](const auto& entry) { return wears(entry.second) && (Destroy(entry.second), true); });
    }
    // At once, so that no model takes one of them in the meantime; the cache passes over the dead.
    for (Transform* parked : std::vector(mInstancePoolNode->GetTransform().Children())) {
        // The loop runs over a copy of the child list, because `DestroyNow` takes children out of
        // the real one.
        if (wears(&parked->GetSceneObject())) DestroyNow(&parked->GetSceneObject());
    }
}

// Diagnostics

void CharacterSpawnManager::GetModelTemplatePoolNodeAllInfo() const {
    // Item, role and item mesh templates share this root. Bone templates have their own and are
    // not listed.
    LogChildren(*mObjectTemplatePoolNode, "-----------ModelTemplatePoolNode All Info ------------");
}

void CharacterSpawnManager::GetModelRootNodeAllInfo() const {
    LogChildren(*mInstanceRootNode, "---------------ModelRootNode All Info ----------------");
}

}  // namespace vyr
