#pragma once

#include "actors/spawn/visual_property_info.h"
#include "support/content.h"
#include "tools/art/canvas.h"
#include "tools/art/model.h"

// Tiny models of boxes, as sources for the real packer.
//
// Every character has the same skeleton: "Bip_Root" at the origin, and under it "Bip_Head" at (0, 1.5, 0), "Bip_Prop1"
// at (0.6, 1, 0) and "Ride" at (0, 1, 0). Its clips last a second, and move the head from its place: "stat" not at
// all, "idle" by 0.1 along X, "run" by 1 along Z, and "attack" by 1 along Y.

namespace vyr::test_models {

enum BoneIndex { kRoot, kHead, kProp, kRide };

inline std::vector<art::Bone> Bones() {
    return {
        {"Bip_Root", -1, {}}, {"Bip_Head", 0, {0, 1.5f, 0}}, {"Bip_Prop1", 0, {0.6f, 1, 0}}, {"Ride", 0, {0, 1, 0}}};
}

/// Of one box, which has as many indices.
inline constexpr int kBoxVertices = 48;

inline art::MeshBuilder Box(BoneIndex bone, Vector3 center, Vector3 size) {
    return art::MeshBuilder().Bone(bone).Box(center, size);
}

/// "<stem>_bone" and "<stem>_anim". Here and below, `stem` and `path` begin at "model/", as "monster/wolf" does.
inline void AddSkeleton(TestContent& content, const std::string& stem) {
    const auto clip = [](const char* name, Vector3 shift) {
        return art::Clip{name, 1, [shift](art::Pose& pose, float t) { pose[kHead].shift = shift * t; }};
    };
    const Bytes glb =
        art::Model{{{"skin", Box(kRoot, {}, Vector3(1)), ""}},
                   Bones(),
                   {clip("stat", {}), clip("idle", {0.1f, 0, 0}), clip("run", kForward), clip("attack", kUp)}}
            .ToGlb();
    content.AddBundle("model/" + stem + "_bone.abnd", {{"characterbase.skeleton.glb", glb}});
    content.AddBundle("model/" + stem + "_anim.abnd", {{"all.clips.glb", glb}});
}

inline void AddMesh(TestContent& content, const std::string& path, art::MeshBuilder mesh) {
    const art::Model model{{{"skin", std::move(mesh), ""}}, Bones(), {}};
    content.AddBundle("model/" + path + ".abnd", {{"meshHolder.part.glb", model.ToGlb()}});
}

inline void AddMaterial(TestContent& content, const std::string& path, Color color) {
    content.AddBundle("model/" + path + ".abnd", {{"skin.png", art::Canvas(2, 2, color).Png()}});
}

/// A template with a white `MeshRenderer` on its root.
inline void AddPrefab(TestContent& content, const std::string& path, const std::string& name, art::MeshBuilder mesh) {
    content.AddBundle(
        "model/" + path + ".abnd",
        {{"shape.mesh.glb", art::Model{{{"shape", std::move(mesh), ""}}, {}, {}}.ToGlb()},
         {"look.material.json", R"({"shader": "S5/Character/Unlit/Texture"})"},
         {name + ".object.json",
          R"({"components": [{"class": "MeshRenderer", "mesh": {"$asset": "shape"}, "materials": [{"$asset": "look"}]}]})"}});
}

/// - In "characters": "hero_bone", "hero_anim"; "head_mesh", "body_mesh", "weapon_mesh" and "helm_mesh", a box
///   each; the red "hero_mat" and the blue "steel_mat".
/// - In "monster", "npc", "mount" and "wing": "wolf_bone", "wolf_anim", "wolf_mesh" (a cube of side 1 that stands on
///   the origin), the green "wolf_mat" and the blue "frost_mat".
/// - In "item": "gem_bone", "gem_anim", "gem_mesh", the blue "gem_mat", and the template "chest_prefab".
/// - The dummy and circle shadow, "prefab/circleshadow_prefab".
inline void AddAll(TestContent& content) {
    constexpr Color kRedSkin{1, 0, 0, 1}, kGreenSkin{0, 1, 0, 1}, kBlueSkin{0, 0, 1, 1};
    const art::MeshBuilder cube = Box(kRoot, {0, 0.5f, 0}, Vector3(1));
    AddSkeleton(content, "characters/hero");
    AddMesh(content, "characters/head_mesh", Box(kHead, {0, 1.75f, 0}, Vector3(0.5f)));
    AddMesh(content, "characters/helm_mesh", Box(kHead, {0, 1.85f, 0}, Vector3(0.7f)));
    AddMesh(content, "characters/body_mesh", Box(kRoot, {0, 0.75f, 0}, {0.8f, 1.5f, 0.5f}));
    AddMesh(content, "characters/weapon_mesh", Box(kProp, {0.6f, 1.4f, 0}, {0.2f, 1, 0.2f}));
    AddMaterial(content, "characters/hero_mat", kRedSkin);
    AddMaterial(content, "characters/steel_mat", kBlueSkin);
    for (const std::string folder : {"monster/", "npc/", "mount/", "wing/"}) {
        AddSkeleton(content, folder + "wolf");
        AddMesh(content, folder + "wolf_mesh", cube);
        AddMaterial(content, folder + "wolf_mat", kGreenSkin);
        AddMaterial(content, folder + "frost_mat", kBlueSkin);
    }
    AddSkeleton(content, "item/gem");
    AddMesh(content, "item/gem_mesh", Box(kRoot, {0, 0.25f, 0}, Vector3(0.5f)));
    AddMaterial(content, "item/gem_mat", kBlueSkin);
    AddPrefab(content, "item/chest_prefab", "chest", cube);
    AddPrefab(content, "prefab/circleshadow_prefab", "circleshadow", Box(kRoot, {}, {1, 0.02f, 1}));
}

using Record = std::shared_ptr<VisualPropertyInfo>;

/// Each part is a name, a mesh and a material. Without a `stem` there is no skeleton.
inline Record Look(const std::string& stem, const std::vector<std::array<std::string, 3>>& parts) {
    const auto record = std::make_shared<VisualPropertyInfo>();
    if (!stem.empty()) record->setBoneAndAnim(stem + "_bone", stem + "_anim");
    for (const auto& [part, mesh, material] : parts) record->addPartElement(part, mesh, material);
    return record;
}

/// Red, with a blue weapon.
inline Record Hero() {
    return Look(
        "hero",
        {{"head", "head_mesh", "hero_mat"}, {"weapon", "weapon_mesh", "steel_mat"}, {"body", "body_mesh", "hero_mat"}});
}

inline Record Wolf(const std::string& material = "wolf_mat") {
    return Look("wolf", {{"body", "wolf_mesh", material}});
}

inline Record Gem() {
    return Look("", {{"body", "gem_mesh", "gem_mat"}});
}

inline Record Chest() {
    const Record record = Look("", {});
    record->setPrefabName("model/item/chest_prefab.abnd");
    return record;
}

/// Makes the look of `Hero` the stock look "hero", for records that are filled from now on.
inline void MakeHeroStock() {
    const Record hero = Hero();
    for (int i = 0; i < hero->partCount(); ++i) {
        VisualPropertyInfo::SetRawRoleRes("hero", hero->partName()[i], hero->meshName()[i], hero->materialName()[i]);
    }
}

}  // namespace vyr::test_models
