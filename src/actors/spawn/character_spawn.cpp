/*
 * Merges the parts of a character into one mesh on one skinned renderer, with a sub-mesh for each
 * distinct material. LoadMesh and LoadMaterial fill in parts that the configuration already lists;
 * Generate then either clones a ready template of the role type or has Combine build the look on
 * the given root. A first build of a role type is also stored as a template for later ones.
 * mCombinedMesh stands for a mesh that belongs to this model alone, so it is emptied whenever the
 * mesh is shared with a template.
 */
#include "actors/spawn/character_spawn.h"

#include <algorithm>

#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/spawn_hooks.h"
#include "actors/spawn/spawn_support.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh_combination.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// Every sub-mesh of a look takes a slot, and so does every material that has several.
constexpr int kCombineSlots = 2 * CharacterSpawn::mMaxPartCount;

/// The parts of a look that share a material, and so become one sub-mesh.
struct MaterialGroup {
    // There is one entry for each sub-mesh but one holder for each part: a part with three
    // sub-meshes adds three entries and one holder.
    Material* material = nullptr;
    std::vector<CombineEntry> entries = {};
    std::vector<const MeshHolder*> holders = {};
};

/// In the order of each material's first part. Throws `Error` for a look that cannot be combined.
std::vector<MaterialGroup> GroupByMaterial(const OrderedMap<std::string, CharacterElement>& parts) {
    std::vector<MaterialGroup> groups;
    for (const auto& [name, part] : parts) {
        const SkinnedMeshRenderer* renderer = part.GetPartRenderer();
        Mesh* mesh = renderer ? renderer->SharedMesh() : nullptr;
        if (!mesh || mesh->SubMeshCount() == 0) throw Error("The part \"{0}\" has no mesh", name);

        // Compared by IsMaterialEqual, so two separate material objects can still fall into the
        // same group.
        auto group = std::ranges::find_if(groups, [&part = part](const MaterialGroup& group) {
            return ObjectSpawn::IsMaterialEqual(group.material, part.material);
        });
        if (group == groups.end()) group = groups.insert(groups.end(), {.material = part.material});
        for (int i = 0; i < mesh->SubMeshCount(); ++i) {
            // The first entry of a group opens a new sub-mesh and the others join it. A part with
            // two sub-meshes followed by a part with one, all of one material, gives false, true,
            // true.
            group->entries.push_back({.mesh = mesh, .subMesh = i, .joinsPrevious = !group->entries.empty()});
        }
        group->holders.push_back(part.meshHolder);
    }

    if (groups.size() > CharacterSpawn::mMaxPartCount) {
        throw Error("The look has {0} materials; the most is {1}", groups.size(), CharacterSpawn::mMaxPartCount);
    }
    size_t slots = 0;
    // A group with one entry takes one slot; a group with three takes four, the extra one being
    // for the merged result.
    for (const MaterialGroup& group : groups) slots += group.entries.size() + (group.entries.size() > 1);
    if (slots > kCombineSlots) throw Error("The look needs {0} combine slots; the most is {1}", slots, kCombineSlots);
    return groups;
}

}  // namespace

void CharacterElement::SetMaterial(Material* new_material) {
    // Null keeps the present material, and LoadMaterial still reports true as long as the part
    // exists.
    if (new_material) material = new_material;
}

const SkinnedMeshRenderer* CharacterElement::GetPartRenderer() const {
    // Without a holder the result is null, which GroupByMaterial turns into an error that names
    // the part.
    if (meshHolder) return meshHolder->ContentRenderer();
    YLog::LogWarning("GetPartRenderer null");
    return nullptr;
}

CharacterSpawn::CharacterSpawn(int id, int scene_key, EntityType type, bool use_dummy_res)
    : ObjectSpawn(id, scene_key, type, use_dummy_res) {
    SetSkinQuality();
}

void CharacterSpawn::SetSkinQuality() {
    using enum EntityType;
    constexpr EntityType kConfigured[] = {MainRole, OtherRole, NPC, Monster, Mount};
    // Other entity types keep the quality they have. Combine calls this again, so the configured
    // value also returns after Reset has put the default back.
    if (std::ranges::count(kConfigured, mEntityType) > 0) mSkinQuality = SpawnHooks::Get().skin_quality(mEntityType);
}

void CharacterSpawn::Reset() {
    ObjectSpawn::Reset();
    ClearConfiguration();
    mSkinQuality = kDefaultSkinQuality;
    mCharacterAssetSO = nullptr;
    mCombinedMesh = nullptr;
    mUseAbsolutePath = false;
}

bool CharacterSpawn::LoadMesh(const std::string& part_name, Asset* mesh_asset) {
    const auto part = mCurrentConfiguration.find(part_name);
    // The part must already be in the configuration; an unknown name adds nothing.
    if (!mesh_asset || part == mCurrentConfiguration.end()) return false;
    part->second.LoadMeshAsset(mesh_asset);
    return true;
}

bool CharacterSpawn::LoadMaterial(const std::string& part_name, Material* material) {
    const auto part = mCurrentConfiguration.find(part_name);
    if (part == mCurrentConfiguration.end()) return false;
    part->second.SetMaterial(material);
    return true;
}

Mesh* CharacterSpawn::GetCombinedMesh() const {
    // Null for a model that was cloned from a template or has just become one, as its mesh is then
    // shared.
    return mCombinedMesh;
}

SceneObject* CharacterSpawn::InstantiateGenerate() {
    const SceneObject* object = GetObject();
    if (!object) return nullptr;
    // The copy stands where the model stands, but with no rotation.
    SceneObject* copy = object->Clone(object->GetTransform().Position(), Quaternion());
    auto* skin = copy->GetComponent<SkinnedMeshRenderer>();
    if (!skin) return copy;
    // The model destroys its combined mesh and its edited materials when it is done with them.
    if (mCombinedMesh && mCombinedMesh == skin->SharedMesh()) skin->SetSharedMesh(mCombinedMesh->Clone());
    // Later edits to the copy's materials then stay with the copy.
    skin->OwnMaterials();
    return copy;
}

SceneObject* CharacterSpawn::Generate() {
    if (!mIsUseDummyRes) return Deliver(Generate(mCharacterAssetSO, false));
    LogModelDebug("CharacterSpawn->GenerateDummy()");
    return GenerateDummy();
}

SceneObject* CharacterSpawn::Generate(SceneObject* root, bool change_element) {
    // A re-dress has nothing to do with the role templates: its root is a live model, with all that hangs on it.
    const bool is_stock = !change_element && !mRawRoleType.empty();
    CharacterSpawnManager& caches = CharacterSpawnManager::Instance();
    // Tried before root is checked, so a role type with a template needs no root at all.
    if (SceneObject* copy = is_stock ? caches.CloneRoleObjectFromTemplate(mRawRoleType) : nullptr) {
        copy->SetName(ObjectName(mRawRoleType));
        SetBuiltObject(copy);
        // The clone shares its mesh with the template, so this model must not claim it as its own
        // to destroy.
        mCombinedMesh = nullptr;
        return copy;
    }
    if (!root) return nullptr;

    LogModelDebug("CharacterSpawn->Generate()");
    try {
        // Looks that break a limit are refused by GroupByMaterial before Combine has changed root.
        // The caller gets a warning in the log and null.
        Combine(*root, change_element);
    } catch (const std::exception& failure) {
        YLog::LogWarning("{0}", failure.what());
        return nullptr;
    }
    // A copy that the cache would refuse would stay in the world.
    if (is_stock && !caches.HaveRoleObjectTemplate(mRawRoleType)) {
        // The template is a clone of the finished root, and root itself goes to the caller. Both
        // now use the same mesh, hence the reset below.
        caches.AddRoleObjectTemplate(mRawRoleType, root->Clone());
        mCombinedMesh = nullptr;
    }
    return root;
}

void CharacterSpawn::Combine(SceneObject& root, bool change_element) {
    const std::vector<MaterialGroup> groups = GroupByMaterial(mCurrentConfiguration);
    auto* renderer = root.GetComponent<SkinnedMeshRenderer>();
    if (!renderer) return;

    // A model that is re-dressed may be inactive.
    const std::vector<Transform*> all_bones = root.GetComponentsInChildren<Transform>(Inactive::Include);
    std::vector<CombineEntry> entries;
    std::vector<Handle<Transform>> bones;
    std::vector<Ref<Material>> materials;
    // Everything is gathered in group order, so the material at index i belongs to sub-mesh i.
    // Bones are appended part by part in the order of the entries, and repeats are not merged; a
    // change of order here would tie vertices to the wrong bones.
    for (const MaterialGroup& group : groups) {
        entries.insert(entries.end(), group.entries.begin(), group.entries.end());
        for (const MeshHolder* holder : group.holders) {
            std::ranges::copy(holder->FindBones(all_bones), std::back_inserter(bones));
        }
        materials.emplace_back(group.material);
    }

    // A re-dress gets a fresh mesh, because the present one may be shared with a template and its
    // clones, and filling it would change them all. This also ensures that the call below has a
    // mesh to write to.
    if (change_element || !renderer->SharedMesh()) {
        mCombinedMesh = MakeAsset<Mesh>();
        renderer->SetSharedMesh(mCombinedMesh);
    }
    CombineMeshes(*renderer->SharedMesh(), entries, CombineMode::SubMeshEach);
    SetSkinQuality();
    renderer->SetQuality(mSkinQuality);
    // The lists are moved from here and must not be used afterwards.
    renderer->SetBones(std::move(bones));
    renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace vyr
