// The life, the motion and the animation of entity models, as scripts see them.

#include "actors/animation/display_models.h"
#include "actors/model/model_hooks.h"
#include "actors/spawn/character_spawn_manager.h"
#include "assets/textures/rgb_convert.h"
#include "foundation/diagnostics/stat_helper.h"
#include "fx/effects/attached_fx.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/io/zip_reader.h"
#include "platform/engine/io/zip_writer.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/system/system_info.h"
#include "support/engine_log_capture.h"
#include "support/glue_abuse.h"
#include "support/models_fixture.h"
#include "support/near.h"
#include "support/own_process.h"
#include "ui/framework/glue/glue.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Adds an effect and two prefabs to the stock of models, and the Lua helpers that the scripts
// below share.
struct ModelTest : ModelsTest {
    ModelTest() {
        // The effect emits for 0.2 seconds and its particles live for 0.3 more, so it has run out
        // after half a second. Tests that wait a full second for its end rely on that.
        content.Add({{"puff.object.json", R"({"components": [{"class": "ParticleSystem", "loop": false,
                         "duration": 0.2, "startLifetime": 0.3}]})"}},
                    "assetbundle/android/effect/");
        for (const std::string name : {"man", "woman"}) {
            test_models::AddPrefab(content, "prefab/" + name, name,
                                   test_models::Box(test_models::kRoot, {}, Vector3(1)));
        }
        InstallModels();
        // Comes after InstallModels, so that the list of effects is read with the puff in it.
        FxManager::Instance().ReLoad();
        // The four kinds are numbered 0 to 3, which lets a test loop from AnimFx to PlayOnceFx.
        // Puff always hangs the effect on the bone Bip_Head, and on_ready may be left out.
        Run(R"(
            AnimFx, StaticFx, DynamicFx, PlayOnceFx = 0, 1, 2, 3
            function Socket(bone, offset)
                local mode = FxStickMode.New()
                mode:Set(1, bone, offset or Vector3(0, 0, 0))
                return mode
            end
            function Puff(model, kind, on_ready)
                local info = AttachFxBuildInfo.New()
                info.PSName, info.FxType, info.SucCallBack, info.StickMode = "puff", kind, on_ready, Socket("Bip_Head")
                return model:AttachFx(info)
            end)");
    }

    static float Yaw(const ModelData& model) { return model.GetTransform()->EulerAngles().y; }
    // How far a clip has moved the head from its rest, 1.5 above its parent. It is measured in
    // local space, so moving or turning the model does not change it.
    static Vector3 HeadShift(ModelData& model) {
        return model.GetBoneByName("Bip_Head")->LocalPosition() - Vector3(0, 1.5f, 0);
    }
};

TEST_F(ModelTest, EveryEntityTypeIsBuiltOnItsLayerWithItsBox) {
    const struct {
        std::string type_and_look, layer;
        Vector3 box;
    } cases[] = {
        {"MainRole, Hero()", "User", {0.825f, 2, 0.5f}},
        {"OtherRole, Hero()", "Player", {0.825f, 2, 0.5f}},
        {"NPC, Wolf()", "NPC", {0.75f, 1, 1}},
        {"Monster, Wolf()", "Monster", {0.75f, 1, 1}},
        {"Mount, Wolf()", "Monster", {0.75f, 1, 1}},
        {"Wing, Wolf()", "Player", {}},
        {"AnimItem, Gem('gem')", "ItemObject", {0.375f, 0.5f, 0.5f}},
        {"Item, Chest()", "ItemObject", Vector3(1)},
        {"Weapon, Look(nil, {'blade', 'weapon_mesh', 'steel_mat'})", "ItemObject", {0.2f, 1, 0.2f}},
    };
    int id = 0;
    // The models stay alive from round to round, so the ids have to run on from 1 without a gap or
    // a repeat.
    for (const auto& [type_and_look, layer, box] : cases) {
        SCOPED_TRACE(type_and_look);
        ModelData& model = Build("m", type_and_look);
        SceneObject* object = model.GetInstanceObj();
        ASSERT_TRUE(object);
        EXPECT_EQ(model.GetId(), ++id);
        EXPECT_EQ(Layers::Name(object->Layer()), layer);
        EXPECT_EQ(object->GetTransform().Parent()->Name(), "ModelInstanceRoot");
        EXPECT_TRUE(Near(Eval<Vector3>("m:GetBoundsSize()"), box));
        EXPECT_TRUE(object->GetComponent<RigidBody>()->IsKinematic());
        // Of all the types, the main role alone is built with its collisions switched off.
        EXPECT_EQ(object->GetComponent<RigidBody>()->DetectCollisions(), !model.IsMainRole());
        Run("assert(models:GetModelDataByObject(m:GetInstanceObj()) == m)");
    }
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelTest, WhatCannotBeBuiltStaysRegisteredAndNeverCallsBack) {
    // Without a look nothing is created and no id is used up, which is why the first of the failed
    // models has id 1. The other four are refused for their type or their look, but the script
    // still gets a model for each.
    Run(R"(
        assert(Create(Count("made"), Monster, nil) == nil)
        failed = {Create(Count("made"), FX, Wolf()), Create(Count("made"), Pet, Wolf()),
                  Create(Count("made"), Monster, Hero()), Create(Count("made"), Item, Look())}
        assert(failed[1]:GetId() == 1))");
    RunFrames(5);
    EXPECT_EQ(Calls("made"), 0);
    // Three warnings for five calls: the effect and pet types are turned down in silence. The last
    // two models carry the keys 104 and 105.
    EXPECT_THAT(log.Warnings(), ElementsAre("Create ModelData Failed, VisualPropertyInfo is Null !!!",
                                            "Create Monster failed:invalid VisualPropertyInfo sceneKey = 104",
                                            "Create Item failed:invalid VisualPropertyInfo sceneKey = 105"));
    // The failed models have the ids 1 to 4, the same as their places in the list. Destroying one
    // takes it out of the register, so a second removal finds nothing.
    Run(R"(for id, model in ipairs(failed) do
               assert(models:GetModelData(id) == model and model:GetInstanceObj() == nil)
               model:Destroy()
               assert(not models:RemoveModelData(id))
           end)");
}

TEST_F(ModelTest, CreationCallbacksComeAfterTheFrameAndMayReplaceTheirModel) {
    // Puts the chest's bundles into the caches. The ones created next are then built inside the
    // call, which the assertion at the script's end checks, and still have to wait with their
    // callbacks.
    Build("first", "Item, Chest()");
    // a destroys itself in its own callback and creates its successor there. One model is gone
    // before the frame ends and must stay silent. b is put in the queue a second time and must
    // still be called once.
    Run(R"(
        order = ""
        a = Create(function()
            order = order .. "a"
            a:Destroy()
            successor = Create(function() order = order .. "s" end, Item, Chest())
        end, Item, Chest())
        Create(function() order = order .. "gone" end, Item, Chest()):Destroy()
        b = Create(function() order = order .. "b" end, Item, Chest())
        models:AddDelayCallBackModel(b:GetId())
        assert(a:GetInstanceObj() and order == ""))");
    const ModelData* pooled = Eval<ModelData*>("a");
    RunFrames();
    EXPECT_EQ(Eval<std::string>("order"), "ab");
    // The successor has got the record that a gave back, at the same address. The script's two
    // handles must differ all the same, or a would seem to be alive again.
    EXPECT_EQ(Eval<ModelData*>("successor"), pooled);
    Run("assert(not rawequal(successor, a))");
    // A model created inside a callback is not called back in the same frame: the order is "ab"
    // after the first and "abs" after these.
    RunFrames(2);
    EXPECT_EQ(Eval<std::string>("order"), "abs");
}

TEST_F(ModelTest, TheRealObjectTakesOverFromTheDummy) {
    ModelData& wolf = Build("wolf", "Monster, Wolf(), true");
    const Handle<Transform> dummy = wolf.GetTransform();
    EXPECT_FALSE(wolf.IsInstanceObjValid());
    // What others hang on the dummy has to move over to the real object. A child whose name marks
    // it as a bone goes down with the dummy instead.
    SceneObject::Create("Label", dummy)->GetTransform().SetLocalPosition({0, 2, 0});
    const Handle<SceneObject> old_bone = SceneObject::Create("BIP_old", dummy);

    // All of this is asked of the dummy and has to hold for the object that replaces it.
    Run(R"(wolf:SetPosition(1, 2, 3); wolf:SetScale(2); wolf:SetHideObject(true); wolf:SetBornAnimName("attack")
           wolf:UseBackNormalRes(Count("real")))");
    ASSERT_TRUE(RunUntilCalled("real"));
    RunFor(0.5);
    EXPECT_FALSE(dummy || old_bone);
    // The position 1, 2, 3 puts the wolf at (3, 2, 1). The label is 2 above it at scale 2, so it
    // ends up at height 2 + 2 * 2 = 6.
    EXPECT_TRUE(Near(wolf.GetTransform()->Find("Label")->Position(), {3, 6, 1}));
    EXPECT_FALSE(wolf.GetInstance().Renderer()->Enabled());
    EXPECT_TRUE(wolf.GetInstance().ObjAnimation()->IsPlaying("attack"));
    // One call for the dummy and one for the real object. A build that reported twice would make
    // it three.
    EXPECT_EQ(Calls("built") + Calls("real"), 2);
}

TEST_F(ModelTest, AModelThatFallsBackToItsDummyIsCreatedOnlyWithItsRealObject) {
    RequireDownload("model/monster/wolf_mesh.abnd");
    // The last argument is called when the dummy stands in. The first one stays uncalled until the
    // download has brought the real mesh.
    Run("wolf = Create(Count('made'), Monster, Wolf(), false, Count('dummy'))");
    ASSERT_TRUE(RunUntilCalled("dummy"));
    RunFrames(2);
    EXPECT_EQ(Calls("made"), 0);
    ServeDownloads();
    ASSERT_TRUE(RunUntilCalled("made"));
    EXPECT_TRUE(Eval<ModelData*>("wolf")->IsSkinRenderValid());
}

TEST_F(ModelTest, ADownloadThatFailsLeavesTheDummyAndFreesTheLook) {
    RequireDownload("model/monster/wolf_mesh.abnd", /*fails=*/true);
    Run("wolf = Create(Count('made'), Monster, Wolf(), false, Count('dummy'))");
    ASSERT_TRUE(RunUntilCalled("dummy"));
    ServeDownloads();
    ASSERT_TRUE(RunUntil([this] {
        return log.Contains(
            "Model not built, its bundle can be neither loaded nor downloaded: "
            "assetbundle/android/model/monster/wolf_mesh.abnd, sceneKey = 101, look = wolf_mesh_wolf_mat");
    }));
    EXPECT_TRUE(log.Contains("Download Resource Failed: assetbundle/android/model/monster/wolf_mesh.abnd"));
    // The record of the look has to be empty after the failure. If it still counted as loading,
    // each later wolf would wait on it for good.
    EXPECT_TRUE(CharacterSpawnManager::Instance()
                    .GetNpcSpawnData("wolf_mesh_wolf_mat|Monster|model/monster/{0}.abnd")
                    ->IsEmpty());
    EXPECT_EQ(Calls("made"), 0);
}

/// Three wolves wait in vain for a mesh that the server refuses: the first on the dummy that it fell back to, the
/// others on the look's shared record. Then the server has the mesh.
struct ALookThatFailed : ModelTest {
    // The second and third are created once the first has its dummy, so they join the look's
    // record while the mesh is still being fetched. All three have to report the failure before
    // the server gets the mesh. The log is cleared last, because ExpectBuilt wants it free of
    // warnings.
    void FailThreeWolves() {
        RequireDownload("model/monster/wolf_mesh.abnd", /*fails=*/true);
        Run("first = Create(Count('made'), Monster, Wolf(), false, Count('dummy'))");
        ASSERT_TRUE(RunUntilCalled("dummy"));
        Run("second = Create(Count('made'), Monster, Wolf()); third = Create(Count('made'), Monster, Wolf())");
        ServeDownloads();
        ASSERT_TRUE(RunUntil([this] { return log.Count("Model not built") == 3; }));
        ServeBundleNow("model/monster/wolf_mesh.abnd");
        log.Clear();
    }
    void ExpectBuilt(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            EXPECT_TRUE(Eval<bool>(name + ":GetInstanceObj() ~= nil")) << name;
            EXPECT_TRUE(Eval<ModelData*>(name)->IsSkinRenderValid()) << name;
        }
        // Stays at the one call from the first wolf's fallback: being built later does not bring
        // the dummy back.
        EXPECT_EQ(Calls("dummy"), 1);
        EXPECT_THAT(log.Warnings(), IsEmpty());
    }
};

TEST_F(ALookThatFailed, IsBuiltForEveryModelThatWaitsOnceAModelLoadsIt) {
    FailThreeWolves();
    // Serving the mesh does not wake the waiting wolves by itself. The fourth starts the load, and
    // its result goes to all four.
    Run("fourth = Create(Count('made'), Monster, Wolf())");
    ASSERT_TRUE(RunUntilCalled("made", 4));
    ExpectBuilt({"first", "second", "third", "fourth"});
}

TEST_F(ALookThatFailed, IsBuiltForTheModelsThatWaitWhenTheModelThatLoadsItIsDestroyed) {
    FailThreeWolves();
    // The loader is destroyed in the same script that creates it. Its load has to pass on to the
    // three that wait, and its own callback stays out of the count.
    Run("fourth = Create(Count('made'), Monster, Wolf()); fourth:Destroy()");
    ASSERT_TRUE(RunUntilCalled("made", 3));
    ExpectBuilt({"first", "second", "third"});
    // The look has to be usable afterwards as well, for a wolf that comes when no one is waiting.
    Run("fifth = Create(Count('made'), Monster, Wolf())");
    ASSERT_TRUE(RunUntilCalled("made", 4));
    ExpectBuilt({"fifth"});
}

TEST_F(ModelTest, BuildsThatWaitForABundleSurviveASceneChange) {
    // These two put the skeleton and the meshes into the caches. Clearing steel_mat then leaves
    // that one bundle for the next hero and blade to wait for.
    Build("hero", "MainRole, Hero()");
    Build("blade", "Weapon, Look(nil, {'blade', 'weapon_mesh', 'steel_mat'})");
    Models().ManualClearMaterialCache("steel_mat");
    RequireDownload("model/characters/steel_mat.abnd");
    // Each has its cached skeleton or mesh at once.
    Run(R"(hero = Create(Count("made"), MainRole, Hero())
           blade = Create(Count("made"), Weapon, Look(nil, {"blade", "weapon_mesh", "steel_mat"})))");
    // Replacing the scene destroys what belongs to it. The half-built objects must not be among
    // that, or the material would arrive for nothing.
    Scenes::Load("loading", Scenes::Mode::Replace);
    RunFrames(2);
    ServeDownloads();
    ASSERT_TRUE(RunUntilCalled("made", 2));
    EXPECT_TRUE(Eval<ModelData*>("hero")->IsSkinRenderValid());
    EXPECT_TRUE(Eval<ModelData*>("blade")->IsSkinRenderValid());
}

TEST_F(ModelTest, TheLoadOfALookPassesOnlyToAModelThatCanLoadIt) {
    // A script makes the record of a waiting model name two parts, and then destroys the model that loads.
    Run(R"(first = Create(Count("made"), Monster, Wolf())
           changed = Wolf(); second = Create(Count("made"), Monster, changed)
           third = Create(Count("made"), Monster, Wolf())
           changed:addPartElement("tail", "wolf_mesh", "wolf_mat")
           first:Destroy())");
    ASSERT_TRUE(RunUntilCalled("made", 2));
    EXPECT_TRUE(Eval<ModelData*>("second")->IsSkinRenderValid());
    EXPECT_TRUE(Eval<ModelData*>("third")->IsSkinRenderValid());

    // When none that is left can load it, the next model to ask does.
    Run(R"(function Reduced() local look = Wolf(); look:setUseSubAnimRes(); return look end
           first = Create(Count("reduced"), Monster, Reduced())
           changed = Reduced(); second = Create(Count("reduced"), Monster, changed)
           changed:setBoneName("")
           first:Destroy())");
    ASSERT_TRUE(RunUntil([] {
        return CharacterSpawnManager::Instance()
            .GetNpcSpawnData("wolf_mesh_wolf_mat_subAnim|Monster|model/monster/{0}.abnd")
            ->IsEmpty();
    }));
    // No one has been built, but the record is empty again and so open for a new load, which the
    // third model starts for both.
    EXPECT_EQ(Calls("reduced"), 0);
    Run(R"(third = Create(Count("reduced"), Monster, Reduced()))");
    ASSERT_TRUE(RunUntilCalled("reduced", 2));
    EXPECT_TRUE(Eval<ModelData*>("second")->IsSkinRenderValid());
    EXPECT_TRUE(Eval<ModelData*>("third")->IsSkinRenderValid());
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelTest, ADecodeCompletesTheModelsThatStillWaitForIt) {
    // Connects the end of a decode to the models that wait for that material. Without the hook the
    // patient would stay unbuilt.
    AssetHooks::Get().model_decoded = [](const std::string& key) { Models().AsyncMaterialBack(key); };
    Build("hero", "MainRole, Hero()");
    // Puts a material without its picture into the cache, with the picture waiting to be decoded.
    // A model that uses it finds the material, but may not be built before the decode is over.
    Material* bare = CharacterSpawnManager::Instance().AddMaterial(
        "bare_mat", Util::GetAssetPath("model/characters/bare_mat.abnd"),
        MakeAsset<Material>(ShaderManager::Instance().CharacterTexShader.Get()));
    RGBConvert::AddMultiDecodeInfo("bare_mat", "_MainTex", bare, art::Canvas(8, 8, kWhite).Jpeg(), {}, false, false);
    RGBConvert::StartMultiDecode("bare_mat", TexDecodeType::RGB565, TexDecodePriority::MODEL);
    // The first model is destroyed while it waits for the decode and must not be called back by
    // it. Both parts use the same material, so a single decode completes the second model.
    Run(R"(local look = Look("hero", {"head", "head_mesh", "bare_mat"}, {"body", "body_mesh", "bare_mat"})
           Create(Count("gone"), OtherRole, look):Destroy()
           patient = Create(Count("made"), OtherRole, look)
           assert(patient:GetInstanceObj() == nil))");
    ASSERT_TRUE(RunUntilCalled("made"));
    EXPECT_TRUE(bare->MainTexture());
    // Checked after the patient was served, when the decode has been handed to the models that
    // were waiting.
    EXPECT_EQ(Calls("gone"), 0);
}

// A path set for a type stays for the rest of the process.
TEST_F(ModelTest, ScriptsSteerTheCachesThroughTheManager) {
    if (!InOwnProcess()) return;
    CharacterSpawnManager& caches = CharacterSpawnManager::Instance();
    // Puts the stock look of the hero into the cache, which the checks on HaveRoleObjectTemplate
    // below depend on.
    test_models::MakeHeroStock();
    const Handle<SceneObject> idle = SceneObject::Create("idle");
    caches.AddInstaceToPool("idle", idle);
    // The wing is sent to the monsters' folder, where the wolf's bundles are. The path has to be
    // set before the wing is created.
    Run(R"(models:SetModelResPath(Wing, "model/monster/{0}.abnd")
           wing = Create(Count("winged"), Wing, Wolf())
           hero = Create(Count("built"), MainRole, Hero()))");
    ASSERT_TRUE(RunUntilCalled("winged") && RunUntilCalled("built"));
    EXPECT_TRUE(Eval<ModelData*>("wing")->IsSkinRenderValid());
    EXPECT_EQ(ObjectSpawn(1, 1, EntityType::Wing, false).GetResPath("wolf_bone"),
              "assetbundle/android/model/monster/wolf_bone.abnd");
    // The key is made of the look, the type and the folder's pattern, so the wing has a record
    // apart from a monster's although both read the same bundles.
    const std::string shared_look = "wolf_mesh_wolf_mat|Wing|model/monster/{0}.abnd";
    ASSERT_TRUE(caches.HaveNpcSpawnData(shared_look) && CachedMaterial("characters/steel_mat"));

    // The third and the fourth switch take part meshes and materials, in that order.
    Run(R"(models:SetClearTemplateStrategy(false, false, true, false, false, false)
           models:ManualClearAllCache(false, true))");
    // The clearing takes the looks shared by monsters and the like, and spares the players' meshes
    // and templates.
    EXPECT_FALSE(caches.HaveNpcSpawnData(shared_look));
    EXPECT_TRUE(caches.GetPlayerMesh("head_mesh") && caches.HaveRoleObjectTemplate("hero"));
    // The stock look was made with the material, so the next player makes it again.
    Run(R"(models:ManualClearMaterialCache("steel_mat"))");
    EXPECT_FALSE(CachedMaterial("characters/steel_mat") || caches.HaveRoleObjectTemplate("hero"));
    EXPECT_EQ(caches.GetInstaceFromPool("idle"), idle);
    // GetInstaceFromPool has taken the object out, so it is put back for ClearAllCache to find.
    // Otherwise it would outlive the clearing and the check below would fail.
    caches.AddInstaceToPool("idle", idle);
    caches.ClearAllCache();
    // Objects are gone for good only after a frame, so the handle is tested after one.
    RunFrames();
    EXPECT_FALSE(idle || caches.GetPlayerMesh("head_mesh") || caches.HaveRoleObjectTemplate("hero"));
    // Materials and skeletons are kept even when everything is cleared.
    EXPECT_TRUE(CachedMaterial("characters/hero_mat") && caches.HavaBoneTemplate("hero_bone"));
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelTest, OtherPlayersDummiesShareAMaterialInPairs) {
    // Changes the prefab that stands in for other players, then builds a dummy from it and gives
    // its material.
    const auto material_of_dummy = [](const std::string& path) -> Ref<Material> {
        Models().SetModelDefaultResPath(EntityType::OtherRole, path);
        return Build("m", "OtherRole, Hero(), true").GetInstance().MeshRenders().at(0)->SharedMaterial();
    };
    const Ref<Material> first = material_of_dummy("model/prefab/man.abnd");
    EXPECT_NE(material_of_dummy("model/prefab/circleshadow_prefab.abnd"), first);
    // The third dummy has the material of the first, though it comes from another prefab. The
    // dummies built second and fourth have a different one.
    EXPECT_EQ(material_of_dummy("model/prefab/woman.abnd"), first);
    EXPECT_NE(material_of_dummy("model/item/chest_prefab.abnd"), first);
    // Two empty references would be equal too. This shows that the shared material exists, and
    // still does after the other dummies were built.
    EXPECT_TRUE(first);
}

TEST_F(ModelTest, TheMaterialLastAskedForIsTheOneShown) {
    const Renderer& skin = *Build("wolf", "Monster, Wolf()").GetInstance().Renderer();
    // frost_mat has to be loaded while wolf_mat is there already, so the older request is answered
    // last. Its arrival must not replace what was asked for later.
    Run("wolf:ChangeMaterial('frost_mat'); wolf:ChangeMaterial('wolf_mat')");
    ASSERT_TRUE(RunUntil([] { return CachedMaterial("monster/frost_mat") != nullptr; }));
    EXPECT_EQ(skin.SharedMaterial()->Name(), "wolf_mat");

    // Now frost_mat is cached and is shown inside the call. UpdateMaterial leaves it in place
    // until SetAutoUpdateMaterial has been called, after which it goes back to the material of the
    // look.
    Run("wolf:ChangeMaterial('frost_mat'); wolf:UpdateMaterial()");
    EXPECT_EQ(skin.SharedMaterial()->Name(), "frost_mat");
    Run("wolf:SetAutoUpdateMaterial(); wolf:UpdateMaterial()");
    EXPECT_EQ(skin.SharedMaterial()->Name(), "wolf_mat");

    // A template's record has no material to go back to.
    Build("chest", "Item, Chest()").GetInstanceObj()->AddComponent<SkinnedMeshRenderer>();
    Run("chest:SetAutoUpdateMaterial(); chest:UpdateMaterial()");
}

TEST_F(ModelTest, APortraitsCopyKeepsItsMaterialsWhenTheModelDropsItsOwn) {
    ModelData& hero = Build("hero", "MainRole, Hero()");
    // The edit gives the hero materials of its own, and the portrait's copy is made while it wears
    // them.
    hero.ChangeMaterialAlpha(0.5f);
    const SceneObject& copy = *hero.GetAvatarInstance();
    // Undoing the edit lets go of the hero's own materials, and the frame after it carries out
    // what was put off until its end. The copy must still have one to draw with.
    hero.SetNormalEffect();
    RunFrames();
    EXPECT_TRUE(copy.GetComponent<Renderer>()->SharedMaterial());
}

TEST_F(ModelTest, ADummyIsNeverParked) {
    Build("wolf", "Monster, Wolf(), true");
    // The wolf is destroyed while its real object is on the way. The next wolf must not be handed
    // the dummy, and the callback of the one that is gone must not fire.
    Run("wolf:UseBackNormalRes(Count('real')); wolf:Destroy()");
    EXPECT_TRUE(Build("next", "Monster, Wolf()").IsSkinRenderValid());
    EXPECT_EQ(Calls("real"), 0);
}

TEST_F(ModelTest, LooksOfOneNameFromTwoFoldersShareNeitherLoadsNorObjects) {
    // Two meshes of one name, with sides of 1 and 3, so the size of a built model tells which
    // folder its mesh came from.
    test_models::AddMesh(content, "monster/feather_mesh", test_models::Box(test_models::kRoot, {}, Vector3(1)));
    test_models::AddMesh(content, "wing/feather_mesh", test_models::Box(test_models::kRoot, {}, Vector3(3)));
    Install();
    Run(R"(function Feather() return Look("wolf", {"body", "feather_mesh", "wolf_mat"}) end
           monster = Create(Count("made"), Monster, Feather())
           wing = Create(Count("made"), Wing, Feather()))");
    ASSERT_TRUE(RunUntilCalled("made", 2));
    const auto size_of = [](const std::string& model) {
        return Eval<ModelData*>(model)->GetInstance().Renderer()->SharedMesh()->GetBounds().Size();
    };
    EXPECT_TRUE(Near(size_of("monster"), Vector3(1)));
    EXPECT_TRUE(Near(size_of("wing"), Vector3(3)));
    // The names differ in nothing but the scene key at the end, so a cache that went by the look's
    // name alone would mix the two up.
    EXPECT_EQ(Eval<std::string>("monster:GetInstanceObj().name .. ' ' .. wing:GetInstanceObj().name"),
              "feather_mesh_wolf_mat_101 feather_mesh_wolf_mat_102");

    // A parked monster waits for the next monster, not for the next wing.
    const Handle<SceneObject> parked = Eval<ModelData*>("monster")->GetInstanceObj();
    // The wing is asked for first. If parked objects were found by the look's name, it would take
    // the monster's object before the second monster came.
    Run(R"(monster:Destroy()
           wing2 = Create(Count("made"), Wing, Feather())
           monster2 = Create(Count("made"), Monster, Feather()))");
    ASSERT_TRUE(RunUntilCalled("made", 4));
    EXPECT_TRUE(Near(size_of("wing2"), Vector3(3)));
    EXPECT_NE(Eval<ModelData*>("wing2")->GetInstanceObj(), parked);
    EXPECT_EQ(Eval<ModelData*>("monster2")->GetInstanceObj(), parked);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelTest, MaterialsOfOneNameFromThreeFoldersAreEachTheirFoldersOwn) {
    Register({{TextureBaseWrap, kEngineModule}, {Texture2DWrap, kEngineModule}});
    test_models::AddMaterial(content, "npc/wolf_mat", Color(1, 0, 0, 1));
    test_models::AddMaterial(content, "wing/wolf_mat", Color(1, 1, 1, 1));
    Install();
    // Skins writes down, for the monster, the NPC and the wing in turn, which colour channels of
    // the first pixel are above one half. Green, red and white thus read "g r rgb ".
    Run(R"(function Skins()
               local skins = ""
               for _, model in ipairs({monster, npc, wing}) do
                   local colour = model:GetPartElementMat("wolf_mat").mainTexture:GetPixel(0, 0)
                   skins = skins .. (colour.r > 0.5 and "r" or "") .. (colour.g > 0.5 and "g" or "")
                           .. (colour.b > 0.5 and "b" or "") .. " "
               end
               return skins
           end
           function Wave()
               monster = Create(Count("made"), Monster, Wolf())
               npc = Create(Count("made"), NPC, Wolf())
               wing = Create(Count("made"), Wing, Wolf())
           end
           Wave())");
    ASSERT_TRUE(RunUntilCalled("made", 3));
    const std::string own_skins = "g r rgb ";
    EXPECT_EQ(Eval<std::string>("Skins()"), own_skins);

    // Clearing a name clears it in every folder, and the next models load their own again.
    Run("models:ManualClearMaterialCache('wolf_mat'); models:ManualClearAllCache(false, true)");
    for (const std::string folder : {"monster", "npc", "wing"}) EXPECT_FALSE(CachedMaterial(folder + "/wolf_mat"));
    // The old models have to go before the new wave, so that the materials are loaded again and
    // not taken from models that still wear them.
    Run("monster:Destroy(false); npc:Destroy(false); wing:Destroy(false); Wave()");
    ASSERT_TRUE(RunUntilCalled("made", 6));
    EXPECT_EQ(Eval<std::string>("Skins()"), own_skins);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

// A path set for a type stays for the rest of the process.
TEST_F(ModelTest, AMaterialIsKeptForTheBundleThatItCameFromWhenItsFolderMovesWhileItLoads) {
    if (!InOwnProcess()) return;
    Register({{TextureBaseWrap, kEngineModule}, {Texture2DWrap, kEngineModule}});
    test_models::AddMaterial(content, "npc/wolf_mat", Color(1, 0, 0, 1));
    Install();
    // The first wolf is already loading from the monsters' folder when the path changes. Its green
    // material must be stored under the folder it was asked from. Stored under the new one, it
    // would be handed to the next wolf, which has to be red.
    Run(R"(function Red(model)
               return model:GetPartElementMat("wolf_mat").mainTexture:GetPixel(0, 0).r > 0.5
           end
           green = Create(Count("made"), Monster, Wolf())
           models:SetModelResPath(Monster, "model/npc/{0}.abnd"))");
    ASSERT_TRUE(RunUntilCalled("made"));
    Run(R"(red = Create(Count("made"), Monster, Wolf()))");
    ASSERT_TRUE(RunUntilCalled("made", 2));
    // The green wolf answers false and the red one true. Two equal answers would mean that both
    // got one material.
    EXPECT_EQ(Eval<std::string>("tostring(Red(green)) .. ' ' .. tostring(Red(red))"), "false true");
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelTest, AParkedObjectWaitsForAModelOfItsOwnTypeAlsoWhenTheFolderIsTheSame) {
    // An animated item and an item come from the same bundles, but not as the same kind of object.
    Run(R"(animated = Create(Count("made"), AnimItem, Gem("gem")))");
    ASSERT_TRUE(RunUntilCalled("made"));
    const Handle<SceneObject> parked = Eval<ModelData*>("animated")->GetInstanceObj();
    // The item is created before the second animated item and would take the parked object if the
    // folder and the look decided alone.
    Run(R"(animated:Destroy()
           item = Create(Count("made"), Item, Gem("gem"))
           animated2 = Create(Count("made"), AnimItem, Gem("gem")))");
    ASSERT_TRUE(RunUntilCalled("made", 3));
    EXPECT_NE(Eval<ModelData*>("item")->GetInstanceObj(), parked);
    EXPECT_EQ(Eval<ModelData*>("animated2")->GetInstanceObj(), parked);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelTest, ALookWhoseBundleIsMissingIsToldAndTriedAgainByTheNextModel) {
    // Both wolves have the keys 101 and 102 and wait for one load. The failure of that load must
    // be reported for each of them, not just for the one that started it.
    Run(R"(function Ghost() return Look("wolf", {"body", "ghost_mesh", "wolf_mat"}) end
           first = Create(Count("made"), Monster, Ghost())
           second = Create(Count("made"), Monster, Ghost()))");
    const auto told = [this](int scene_key) {
        return log.Contains(
            Format("Model not built, its bundle can be neither loaded nor downloaded: "
                   "assetbundle/android/model/monster/ghost_mesh.abnd, sceneKey = {0}, "
                   "look = ghost_mesh_wolf_mat",
                   scene_key));
    };
    ASSERT_TRUE(RunUntil([&] { return told(101) && told(102); }));
    // Once the batches that saw the failure are released, the url gets a new load.
    ASSERT_TRUE(RunUntil([] {
        return !BatchManager::instance().FindWWWLoaderFromLoaderList(
            "assetbundle/android/model/monster/ghost_mesh.abnd");
    }));
    EXPECT_EQ(Calls("made"), 0);

    // The bundle is there now. The next model of the look loads it, and the two that waited are served too.
    test_models::AddMesh(content, "monster/ghost_mesh", test_models::Box(test_models::kRoot, {}, Vector3(2)));
    Install();
    // What was found out about the bundles while the mesh was absent has to be forgotten. It
    // follows the installation and comes before the next model asks.
    ResService::Instance().ClearResourceStatusCache();
    // The warnings of the failed try are dropped here, so that the check at the end speaks for the
    // second try alone.
    log.Clear();
    Run("third = Create(Count('made'), Monster, Ghost())");
    ASSERT_TRUE(RunUntilCalled("made", 3));
    for (const std::string model : {"first", "second", "third"}) {
        EXPECT_TRUE(Eval<ModelData*>(model)->IsSkinRenderValid()) << model;
    }
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelTest, EachModelIsToldOnceThatItsLookCannotBeHad) {
    // The hero's look has one part that exists and one that does not. Its message names the
    // skeleton and both parts, joined by plus signs, where a monster's look is just its mesh and
    // material.
    Run(R"(function Ghost() return Look("wolf", {"body", "ghost_mesh", "wolf_mat"}) end
           Create(Count("made"), MainRole, Look("hero", {"head", "head_mesh", "hero_mat"},
                                                {"body", "ghost_mesh", "hero_mat"})))");
    std::vector<std::string> told{
        "Model not built, its bundle can be neither loaded nor downloaded: "
        "assetbundle/android/model/characters/ghost_mesh.abnd, sceneKey = 101, "
        "look = hero_bone + head_mesh_hero_mat + ghost_mesh_hero_mat"};
    // Each monster comes after the load of the one before has failed, and loads again.
    for (int scene_key = 102; scene_key < 108; ++scene_key) {
        Run("Create(Count('made'), Monster, Ghost())");
        told.push_back(
            Format("Model not built, its bundle can be neither loaded nor downloaded: "
                   "assetbundle/android/model/monster/ghost_mesh.abnd, sceneKey = {0}, "
                   "look = ghost_mesh_wolf_mat",
                   scene_key));
        ASSERT_TRUE(RunUntil([&] { return log.Contains(told.back()); }));
        RunFrames(3);
    }
    std::vector<std::string> not_built = log.Warnings();
    // Other warnings about the same bundle may come in between and are left out. What remains has
    // to match the list exactly, so a message that came twice for one model would fail here.
    std::erase_if(not_built, [](const std::string& line) { return !Contains(line, "Model not built"); });
    EXPECT_THAT(not_built, testing::UnorderedElementsAreArray(told));
    EXPECT_EQ(Calls("made"), 0);
}

TEST_F(ModelTest, ALookWithABundleNameThatNamesNoFileIsToldAndLeftForTheNextModel) {
    // With absolute paths the names are used as they stand, so the mesh's bundle is a folder
    // without a file name.
    Run(R"(function Nameless()
               local look = Look(nil, {"body", "model/monster/", "wolf_mat"})
               look:setBoneAndAnim("model/monster/wolf_bone.abnd", "model/monster/wolf_anim.abnd")
               look:setUseAbsolutePath(true)
               return look
           end
           first = Create(Count("made"), Monster, Nameless())
           second = Create(Count("made"), Monster, Nameless()))");
    // No frames are run before this: a name like that can be refused at once, inside the call that
    // creates the model.
    for (const int scene_key : {101, 102}) {
        EXPECT_TRUE(
            log.Contains(Format("Model not built, its bundle can be neither loaded nor downloaded: "
                                "assetbundle/android/model/monster/, sceneKey = {0}, look = model/monster/_wolf_mat",
                                scene_key)))
            << scene_key;
    }
    EXPECT_TRUE(log.Contains("NPCSpawn: cannot load \"assetbundle/android/model/monster/\""));
    // The record is empty again after the refusal, so a later model of the look starts its own
    // try.
    EXPECT_TRUE(CharacterSpawnManager::Instance()
                    .GetNpcSpawnData("model/monster/_wolf_mat|Monster|model/monster/{0}.abnd")
                    ->IsEmpty());
    RunFrames();
    EXPECT_EQ(Calls("made"), 0);
}

TEST_F(ModelTest, AMaterialWithoutADescriptionIsPlainAndTheLookIsStillShared) {
    // Adds the material's file but nothing that describes it, which is what the warning below is
    // about.
    test_models::AddMaterial(content, "npc/plain_mat", Color(1, 1, 1, 1));
    Install();
    Run(R"(first = Create(Count("made"), NPC, Look("wolf", {"body", "wolf_mesh", "plain_mat"}))
           second = Create(Count("made"), NPC, Look("wolf", {"body", "wolf_mesh", "plain_mat"})))");
    ASSERT_TRUE(RunUntilCalled("made", 2));
    const Material* plain = Eval<ModelData*>("second")->GetInstance().Renderer()->SharedMaterial();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetShader(), ShaderManager::Instance().GetDefaultShader());
    // One warning for two models shows that the second used the first one's look and did not load
    // the material again.
    EXPECT_THAT(log.Warnings(), ElementsAre("There is no description of the material plain_mat, for "
                                            "assetbundle/android/model/npc/plain_mat.abnd"));
}

TEST_F(ModelTest, AMaterialWhosePictureCannotBeReadKeepsItsShaderAndLeavesTheSlotEmpty) {
    // The packer reads every picture, so the packed bundle is damaged afterwards.
    const std::string path = package.Path() + "/" + Util::GetAssetPath("model/monster/frost_mat.abnd");
    const ZipReader packed = ZipReader::FromFile(path);
    ZipWriter damaged;
    // The manifest is copied as it is, so the bundle still opens and names its content. Each other
    // entry begins like a PNG and then breaks off. The loop reads them all before the result is
    // saved over the same path.
    for (const ZipEntry& entry : packed.Entries()) {
        damaged.Add(entry.name, entry.name == "manifest.json" ? packed.Read(entry) : Bytes("\x89PNG damaged"));
    }
    damaged.Save(path);
    // Has to exist before the wolf is built, since it is there to catch what the engine logs
    // during the build.
    const EngineLogCapture engine_log;
    const Material& frost = *Build("wolf", "Monster, Look('wolf', {'body', 'wolf_mesh', 'frost_mat'})")
                                 .GetInstance()
                                 .Renderer()
                                 ->SharedMaterial();
    EXPECT_EQ(frost.Name(), "frost_mat");
    EXPECT_EQ(frost.GetShader(), ShaderManager::Instance().CharacterTexShader);
    EXPECT_FALSE(frost.MainTexture());
    EXPECT_TRUE(engine_log.Contains("Cannot load 'skin' from the bundle model/monster/frost_mat.abnd"));
    EXPECT_TRUE(
        engine_log.Contains("Loading Material Faild.. skin , assetbundle/android/model/monster/frost_mat.abnd"));
    // The engine reports the damaged picture. The client's own log stays free of warnings, and the
    // model is built.
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelTest, AParkedObjectReachesItsNextModelAsNew) {
    const Handle<SceneObject> chest = Build("m", "Item, Chest()").GetInstanceObj();
    // Changes the size, the direction, the visibility and the physics before the object is parked.
    // The checks below go through the four one by one on the next model.
    Run("m:SetScale(3); m:ImmediateDir(Vector3(1, 0, 0)); m:SetHideObject(true); m:ChangeToPhysicWorld(); m:Destroy()");
    ModelData& next = Build("m", "Item, Chest()");
    // The same object has to come back, or the checks after it would pass on a fresh chest.
    ASSERT_EQ(chest, next.GetInstanceObj());
    EXPECT_TRUE(Near(next.GetTransform()->LocalScale(), Vector3(1)));
    EXPECT_TRUE(Near(next.GetForwardDir(), kForward));
    EXPECT_TRUE(chest->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_TRUE(chest->GetComponent<RigidBody>()->IsKinematic());

    // The edits of a plain mesh cannot be undone.
    Run("m:ChangeMaterialAlpha(0.5); m:Destroy()");
    RunFrames();
    EXPECT_FALSE(chest);
}

TEST_F(ModelTest, DestroyingFreesAPlayersOwnMeshButNoSharedOne) {
    // A player's mesh is put together for that player alone, while the wolves of a look share one.
    // A reference reads as false once its asset is destroyed, which is how the two are told apart
    // below.
    const Ref<Mesh> own = Build("hero", "MainRole, Hero()").GetInstance().Renderer()->SharedMesh();
    const Ref<Mesh> shared = Build("wolf", "Monster, Wolf()").GetInstance().Renderer()->SharedMesh();
    Run("hero:Destroy(); wolf:Destroy(false)");
    RunFrames();
    EXPECT_FALSE(own);
    EXPECT_TRUE(shared);
}

TEST_F(ModelTest, PlayersAreRedressedOneChangeAtATime) {
    // Asks for the first change while the hero is still being loaded, which is refused.
    Run("hero = Create(Count('made'), MainRole, Hero()); hero:ChangeElement(Hero(), Count('refused'))");
    ASSERT_TRUE(RunUntilCalled("made"));
    ModelData& hero = *Eval<ModelData*>("hero");
    // The empty look and the last change are refused too, the latter because the one before it is
    // still running. None of the three refusals may call back. The weapon with empty names stands
    // for a part that is left bare.
    Run(R"(hero:ChangeElement(nil, Count("refused"))
           hero:ChangeMaterialAlpha(0.5)
           hero:ChangeElement(Look(nil, {"head", "helm_mesh", "steel_mat"}, {"weapon", "", ""},
                                   {"body", "body_mesh", "steel_mat"}), Count("dressed"))
           hero:ChangeElement(Hero(), Count("refused")))");
    ASSERT_TRUE(RunUntilCalled("dressed"));
    EXPECT_THAT(log.Warnings(),
                ElementsAre("Model resources not load complete yet, can't start changeElement!!!, scenekey=101",
                            "ChangeElement failed:invalid VisualPropertyInfo",
                            "The previous changeElement not finish yet, can't start another changeElement!!!, "
                            "scenekey=101"));
    // The new height comes from the look with helm_mesh in place of head_mesh.
    EXPECT_NEAR(hero.GetModelHeight(), 2.2f, 1e-3f);
    // The old look's two materials are not to come back.
    Run("hero:SetNormalEffect(); assert(#hero:GetAllElementMat() == 1)");

    // A change whose bundle is missing never ends, but does not stand in the way of the next.
    Run("hero:ChangeElement(Look(nil, {'head', 'no_mesh', 'steel_mat'}), Count('refused'))");
    // The change with the absent mesh does not call back, so the end of its loading is what the
    // test waits for. From then on a further change is accepted.
    ASSERT_TRUE(RunUntil([&] { return !hero.GetObjectSpawn()->IsLoading(); }));
    Run("hero:ChangeElement(Hero(), Count('dressed'))");
    ASSERT_TRUE(RunUntilCalled("dressed", 2));
    EXPECT_EQ(Calls("refused"), 0);
}

TEST_F(ModelTest, ARedressWithANewSkeletonKeepsTheSeatAndTheAnimation) {
    test_models::MakeHeroStock();
    ModelData& hero = Build("hero", "MainRole, Hero()");
    ModelData& horse = Build("horse", "Mount, Wolf()");
    const Handle<SceneObject> before = hero.GetInstanceObj();
    // The new look brings a skeleton, so the hero gets another object. The seat on the horse and
    // the running clip belong to the old one and have to be carried over.
    Run(R"(hero:SetAnimation("run", 2, 0, 0); hero:BindMount(horse, Vector3(0, 0, 0))
           hero:ChangeElement(Look("hero", {"head", "helm_mesh", "hero_mat"}), Count("dressed")))");
    ASSERT_TRUE(RunUntilCalled("dressed"));
    RunFrames();
    EXPECT_FALSE(before);
    EXPECT_EQ(hero.GetTransform()->Parent(), horse.GetBoneByName("Ride"));
    EXPECT_TRUE(hero.GetInstance().ObjAnimation()->IsPlaying("run"));
    // A look with a head alone does not count as the stock look, so the role type is empty. With
    // the full look further down it is "hero" again.
    EXPECT_EQ(hero.GetVPI()->GetRawRoleType(), "");

    // Everything is cached by now, so this one ends inside the call.
    Run("hero:ChangeElement(Hero(), Count('dressed')); assert(calls.dressed == 2)");
    EXPECT_EQ(hero.GetVPI()->GetRawRoleType(), "hero");
}

TEST_F(ModelTest, OnlyTheThreeNumberPositionSwapsAxesAndTheShadowKeepsToTheGround) {
    // The hook is given z before x. There is ground at height 0.5 in the one place that the wolf
    // is put first, and none anywhere else.
    ModelHooks::Get().ground_height = [](float z, float x) { return z == 1 && x == 3 ? 0.5f : ModelHooks::kNoGround; };
    ModelData& wolf = Build("wolf", "Monster, Wolf()");
    Run("assert(wolf:OpenCircleShadow(true)); wolf:SetPosition(1, 2, 3)");
    // The shadow has just been added, so it is the last child of the wolf.
    const Transform& shadow = *wolf.GetTransform()->Children().back();
    EXPECT_EQ(Eval<Vector3>("wolf:GetPosition()"), Vector3(3, 2, 1));
    // Lies 0.1 above the ground at 0.5, while the wolf itself is at height 2.
    EXPECT_TRUE(Near(shadow.Position(), {3, 0.6f, 1}));

    // The step leads from x = 3 to 4, where there is no ground, so the shadow goes to the wolf's
    // own height. A scale of 0 is refused with a warning and changes nothing.
    Run("wolf:SetPositionByDistance(Vector3(1, 0, 0)); wolf:SetScale(0)");
    EXPECT_TRUE(Near(wolf.GetTransform()->Position(), {4, 2, 1}));
    EXPECT_TRUE(Near(shadow.Position(), {4, 2, 1}));
    EXPECT_THAT(log.Warnings(), ElementsAre("SetScale:Scale can't be negative"));

    // Closing switches the shadow's object off and opening switches the same one on again, so the
    // reference taken above stays good.
    Run("wolf:OpenCircleShadow(false)");
    EXPECT_FALSE(shadow.GetSceneObject().IsActive());
    Run("wolf:OpenCircleShadow(true)");
    EXPECT_TRUE(shadow.GetSceneObject().IsActive());
}

TEST_F(ModelTest, TheWrapperFindsComponentsOnTheObjectOrItsActiveChildren) {
    Instance& wolf = Build("wolf", "Monster, Wolf()").GetInstance();
    EXPECT_EQ(wolf.ObjAnimation()->Culling(), AnimationCulling::BasedOnRenderers);
    // No camera has drawn the wolf, so its renderer counts as unseen.
    EXPECT_FALSE(wolf.IsVisible());

    Instance carrier;
    // Wraps an empty object, so whatever the carrier finds later can only come from the wolf below
    // it.
    carrier.Cast(SceneObject::Create(), false);
    wolf.Parent(carrier);
    // Children that are switched off are passed over, which leaves the carrier without a renderer.
    // A wrapper without one counts as visible, unlike the wolf, whose renderer no camera has seen.
    wolf.SetActive(false);
    EXPECT_FALSE(carrier.Renderer() || carrier.ObjAnimation());
    EXPECT_TRUE(carrier.IsVisible());
    wolf.SetActive(true);
    EXPECT_EQ(carrier.Renderer(), wolf.Renderer());
    // The same player had the other culling when it was asked through the wolf. Found through the
    // carrier, it is set to animate whether it is seen or not.
    EXPECT_EQ(carrier.ObjAnimation()->Culling(), AnimationCulling::AlwaysAnimate);
    EXPECT_FALSE(carrier.Boxcollider());
}

TEST_F(ModelTest, TurnsTakeTheShortWayByAStepEachFrame) {
    const ModelData& wolf = Build("wolf", "Monster, Wolf()");
    // A step is 20 degrees, and each row starts where the last one ended. From 50 to 350 the short
    // way is down by 60: 30, 10, 350. From 350 to 15 it is up by 25: 10, 15. Straight up gives no
    // direction, so the wolf stays at 15. The height in (1, 5, 0) is ignored, which leaves 90.
    const struct {
        std::string target;
        std::vector<float> yaws;
    } turns[] = {
        {"50", {20, 40, 50, 50}},
        {"350", {30, 10, 350}},
        {"15", {10, 15}},
        {"Vector3(0, 1, 0)", {15}},
        {"Vector3(1, 5, 0)", {35, 55, 75, 90}},
        {"270", {70, 50}},
    };
    for (const auto& [target, yaws] : turns) {
        Run("wolf:SmoothDir(" + target + ")");
        for (const float yaw : yaws) {
            RunFrames();
            EXPECT_NEAR(Yaw(wolf), yaw, 0.01f) << target;
        }
    }
    // The last turn was stopped at 50 after two steps, and the angle wanted is already the final
    // one.
    EXPECT_NEAR(Eval<float>("wolf:GetWantedEulerAngle().y"), 270, 0.01f);
}

TEST_F(ModelTest, ARiderSlidesIntoTheSaddleAndSteersItsMount) {
    ModelData& hero = Build("hero", "MainRole, Hero()");
    ModelData& horse = Build("horse", "Mount, Wolf()");
    // The two refusals keep riders from going round in a circle: a mount cannot ride its own
    // rider, and no one rides itself. Position and direction are given to the rider, but it is the
    // mount that has to carry them out.
    Run(R"(assert(hero:BindMount(horse, Vector3(9, 9, 0.2)))
           assert(not horse:BindMount(hero, Vector3(0, 0, 0)) and not hero:BindMount(hero, Vector3(0, 0, 0)))
           hero:SetPosition(5, 0, 0); hero:SmoothDir(90))");
    RunFrames(6);
    // The rider slides along z by 0.03 a frame: 6 * 0.03 = 0.18. Two frames later it has stopped
    // at the 0.2 asked for. The two nines of the offset have no effect.
    EXPECT_TRUE(Near(hero.GetTransform()->LocalPosition(), {0, 0, 0.18f}));
    RunFrames(2);
    // The mount stands at (0, 0, 5) and faces +X after its turn, so 0.2 forward in the saddle is
    // 0.2 along x. The saddle is 1 above the ground.
    EXPECT_TRUE(Near(hero.GetTransform()->Position(), {0.2f, 1, 5}));
    EXPECT_NEAR(Yaw(horse), 90, 0.01f);
    EXPECT_EQ(horse.GetInstanceObj()->Layer(), hero.GetInstanceObj()->Layer());

    // The mount's record and object both go to the next entity, and the rider goes with neither.
    Run("horse:Destroy()");
    // The rider is set down where the mount stood and keeps the direction that it rode in.
    EXPECT_TRUE(Near(hero.GetTransform()->Position(), {0, 0, 5}));
    EXPECT_TRUE(Near(hero.GetForwardDir(), kRight));
    // The same address shows that the new entity uses the record of the old mount. A tie left
    // between it and the hero would move the new one along with the next SetPosition.
    ASSERT_EQ(&Build("other", "Mount, Wolf()"), &horse);
    Run("hero:SetPosition(7, 0, 0)");
    EXPECT_EQ(horse.GetPosition(), Vector3());
    EXPECT_TRUE(Near(hero.GetTransform()->Position(), {0, 0, 7}));
    EXPECT_TRUE(hero.GetInstanceObj()->IsActive());
}

TEST_F(ModelTest, ModelsAndObjectsHangOnBones) {
    const ModelData& hero = Build("hero", "MainRole, Hero()");
    const ModelData& wing = Build("wing", "Wing, Wolf()");
    // A bone that does not exist is refused with a warning, and a model cannot be hung on one that
    // hangs on itself. The hero is moved last, so the places below show that wing and torch follow
    // it.
    Run(R"(assert(not wing:BindModel(Socket("Tail"), hero))
           assert(wing:BindModel(Socket("Bip_Head", Vector3(0, 0, -1)), hero))
           assert(not hero:BindModel(Socket("Bip_Head"), wing))
           torch = Engine.SceneObject.New("Torch")
           assert(hero:AttachObject(Socket("Bip_Prop1", Vector3(0, 1, 0)), torch))
           hero:SetPosition(0, 0, 10))");
    // The hero is at x = 10 and its head 1.5 high, and the offset adds -1 along z.
    EXPECT_TRUE(Near(wing.GetTransform()->Position(), {10, 1.5f, -1}));
    EXPECT_TRUE(Near(Eval<Vector3>("torch.transform.position"), {10.6f, 2, 0}));
    EXPECT_EQ(wing.GetInstanceObj()->Layer(), hero.GetInstanceObj()->Layer());
    EXPECT_THAT(log.Warnings(),
                ElementsAre("BindModel : Can't Find bone socket, boneName = Tail, BoneName = wolf_bone"));
    Run("wing:UnBindModel()");
    // Set free, the wing is back at the origin, where it was before it was bound.
    EXPECT_TRUE(Near(wing.GetTransform()->Position(), {}));
}

TEST_F(ModelTest, PicksGiveTheEntitiesUnderAPointExceptOnTheLayersNamed) {
    Build("wolf", "Monster, Wolf()").SetPosition({0, 0, 5});
    Build("npc", "NPC, Wolf()").SetPosition({0, 0, 8});
    // Without a main camera there is no ray to send, and the answer is an empty list.
    EXPECT_THAT(Models().GetHitEntitysByScreenPos({}, {}), IsEmpty());

    SceneObject* eye = SceneObject::Create();
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({0, 0.5f, 0});
    // A ray through the middle of the picture runs along +Z at height 0.5 and passes through both
    // wolves, at 5 and at 8.
    const Vector3 middle = eye->AddComponent<Camera>()->ViewportToScreenPoint({0.5f, 0.5f, 0});
    EXPECT_THAT(Models().GetHitEntitysByScreenPos(middle, {}), ElementsAre(101, 102));
    // The layers given are those to leave out: without the monsters' layer the NPC with key 102
    // remains.
    EXPECT_THAT(Models().GetHitEntitysByScreenPos(middle, {Layers::Find("Monster")}), ElementsAre(102));
    // An object that belongs to no model gives false, along with a fixed key that no entity here
    // has.
    Run(R"(local found, key = models:GetSceneKeyByObject(Engine.SceneObject.New("Rock"))
           assert(not found and key == -100100000))");
}

TEST_F(ModelTest, SkinQualityIsReadWhollyOrNotAtAll) {
    Run("SkinQualityConfig = {MainRole = 4, OtherRole = 2, NPC = 2, Monster = 4, Mount = 2}");
    Models().ReadModelDataSkinQuality();
    EXPECT_EQ(Build("wolf", "Monster, Wolf()").GetInstance().Renderer()->Quality(), 4);

    // One entry is gone, so the whole table is turned down. The main role and the monsters then
    // have 2 and 1, and not the 4 that both had been given.
    Run("SkinQualityConfig.Mount = nil");
    Models().ReadModelDataSkinQuality();
    EXPECT_EQ(Models().GetSkinQuality(EntityType::MainRole), 2);
    EXPECT_EQ(Models().GetSkinQuality(EntityType::Monster), 1);
    Run("SkinQualityConfig = nil");
    Models().ReadModelDataSkinQuality();
    // One error for the table with a gap and one for the table that is not there.
    EXPECT_EQ(log.Count(" ReadModelDataSkinQuality error , "), 2);
}

TEST_F(ModelTest, ModelsCreatedBeforeTheSkinQualityIsReadAreBuiltWithIt) {
    // As in start(), after which the client reads the table.
    Run("SkinQualityConfig = {MainRole = 4, OtherRole = 2, NPC = 4, Monster = 4, Mount = 2}");
    // The count starts from 0, as Build has used the same name before. Both are created before the
    // table is read and built after it, so the quality has to be looked up when a model is built.
    Run("calls.built = 0; wolf = Create(Count('built'), Monster, Wolf()); guard = Create(Count('built'), NPC, Wolf())");
    Models().ReadModelDataSkinQuality();
    ASSERT_TRUE(RunUntilCalled("built", 2));
    EXPECT_EQ(Eval<ModelData*>("wolf")->GetInstance().Renderer()->Quality(), 4);
    EXPECT_EQ(Eval<ModelData*>("guard")->GetInstance().Renderer()->Quality(), 4);
}

TEST_F(ModelTest, ClipsPlayPauseFadeAndHoldTheirLastPose) {
    ModelData& wolf = Build("wolf", "Monster, Wolf()");
    // Seen by no camera, it would not be posed.
    wolf.GetInstance().ObjAnimation()->SetCulling(AnimationCulling::AlwaysAnimate);
    // The clip is 1 second long and starts at 0.5 here.
    Run("assert(wolf:GetAnimateLength('run') == 1 and wolf:SetAnimation('run', 0, 2, 0.5))");
    RunFrames(3);
    // Three frames at 30 a second add 0.1 to the start at 0.5, and the run clip moves the head
    // along z as its time goes on. The three paused frames add nothing, and three at double speed
    // add 0.2, which makes 0.8.
    EXPECT_TRUE(Near(HeadShift(wolf), {0, 0, 0.6f}));
    Run("wolf:PauseAnimation()");
    RunFrames(3);
    Run("wolf:SetAnimationSpeed(2); wolf:ResumeAnimation()");
    RunFrames(3);
    EXPECT_TRUE(Near(HeadShift(wolf), {0, 0, 0.8f}));
    RunFor(1);
    // A second at double speed is longer than the clip, and it is still playing.
    EXPECT_TRUE(wolf.GetInstance().ObjAnimation()->IsPlaying("run"));

    // With a 2 in the third place the new clip is blended in, so three frames later the head has
    // not left the old pose altogether. With a 0 in that place, as for attack below, the change is
    // immediate.
    Run("wolf:SetAnimation('stat', 2, 2, 0)");
    RunFrames(3);
    EXPECT_NEAR(HeadShift(wolf).z, 2.0f / 3, 0.01f);
    // The wolf has no clip named fly. The call still returns true, and the head stays where attack
    // puts it.
    Run("wolf:SetAnimation('attack', 2, 0, 0); assert(wolf:SetAnimation('fly', 2, 0, 0))");
    RunFrames(3);
    EXPECT_TRUE(Near(HeadShift(wolf), {0, 0.1f, 0}));
}

TEST_F(ModelTest, ClipCallbacksFireOnTheirOwnModelAndEndWithIt) {
    Build("a", "Monster, Wolf()");
    Build("b", "Monster, Wolf()");
    // The clip is 1 second long and repeats. In 3.2 seconds it passes 0.5 three times, at 0.5, 1.5
    // and 2.5, and the callback for one time fires at the first end alone. The clip named fly does
    // not exist and is refused.
    Run(R"(
        local Mode, End = ModelData.AnimCBMode, ModelData.AnimCBTime.AnimEnd
        a:RegisterAnimCallback("run", Count("once"), Mode.AnimCBOnce, End)
        a:RegisterAnimCallback("run", Count("loop"), Mode.AnimCBLoop, 0.5)
        a:RegisterAnimCallback("run", Count("never"), Mode.AnimCBNone, 0.5)
        a:RegisterAnimCallback("fly", Count("never"), Mode.AnimCBLoop, 0.5)
        b:RegisterAnimCallback("run", function() b:Destroy() end, Mode.AnimCBLoop, 0.7)
        b:RegisterAnimCallback("run", Count("never"), Mode.AnimCBLoop, 0.7)
        a:SetAnimation("run", 2, 0, 0)
        b:SetAnimation("run", 2, 0, 0))");
    RunFor(3.2);
    EXPECT_EQ(Calls("once"), 1);
    EXPECT_EQ(Calls("loop"), 3);
    EXPECT_EQ(log.Count("RegisterAnimCallback failed, invalid animation name!!!"), 1);

    // b destroyed itself in its callback at 0.7, ahead of its second callback for the same moment.
    // If either had stayed with the animation, it would fire here when the heir passes 0.7.
    Build("heir", "Monster, Wolf()");
    Run("heir:SetAnimation('run', 2, 0, 0); heir:RegisterAnimCallback('run', Count('heir'), 2, 0.9)");
    RunFor(1);
    EXPECT_EQ(Calls("heir"), 1);
    EXPECT_EQ(Calls("never"), 0);
}

TEST_F(ModelTest, AttachedEffectsEndEachByTheRuleOfTheirKind) {
    Build("wolf", "Monster, Wolf()");
    // Live gives one character for each kind, from 0 to 3: its number while the effect has an
    // object, and a dash once it has ended. "0123" thus means that all four are there.
    Run(R"(fx = {}
           for kind = AnimFx, PlayOnceFx do fx[kind] = Puff(wolf, kind, Count("ready")) end
           function Live()
               local live = ""
               for kind = AnimFx, PlayOnceFx do
                   local alive = Engine.Object.IsAlive(fx[kind]) and fx[kind]:GetSceneobject()
                   live = live .. (alive and kind or "-")
               end
               return live
           end)");
    ASSERT_TRUE(RunUntilCalled("ready", 4));
    // Hiding the wolf hides the dynamic effect with it and does not end it. PlayAnimation leaves
    // the effect bound to the animation alone, but SetAnimation with another clip ends it.
    Run(R"(assert(Live() == "0123" and fx[StaticFx]:GetSceneobject().transform.parent.name == "Bip_Head")
           wolf:SetHideObject(true); assert(not fx[DynamicFx]:GetSceneobject().isActive)
           wolf:SetHideObject(false); assert(fx[DynamicFx]:GetSceneobject().isActive)
           wolf:PlayAnimation("idle"); assert(Live() == "0123")
           wolf:SetAnimation("run", 2, 0, 0); assert(Live() == "-123"))");
    // Longer than the half second that the puff takes, so the kind that plays once is over. The
    // static and the dynamic ones stay although their particles have run out.
    RunFor(1);
    Run(R"(assert(Live() == "-12-")
           assert(not wolf:RemoveStaticFx(fx[DynamicFx]) and wolf:RemoveDynamicFx(fx[DynamicFx]))
           assert(Live() == "-1--")
           wolf:Destroy(); assert(Live() == "----"))");
}

TEST_F(ModelTest, AHandleServesOneUseOfAPooledModelOrEffectAndDiesWithIt) {
    // The addresses of the model and of the effect are kept to prove that the pool really hands
    // the same ones out again. The handles that scripts hold must tell the two uses apart
    // nevertheless.
    const ModelData* pooled = &Build("a", "Monster, Wolf()");
    Run("first = Puff(a, DynamicFx)");
    const AttachedFX* pooled_fx = Eval<AttachedFX*>("first");
    Run("a:RemoveDynamicFx(first); second = Puff(a, DynamicFx)");
    ASSERT_EQ(Eval<AttachedFX*>("second"), pooled_fx) << "the pool hands the effect out again";
    Run("assert(not rawequal(first, second) and not Engine.Object.IsAlive(first))");
    EXPECT_THAT(ErrorOf("first:SetHideObject(true)"), testing::HasSubstr("got destroyed AttachedFX"));
    // Removing an effect that is gone, or asking whether it has timed out, is allowed and
    // answered. Other uses of the handle raise an error.
    Run("assert(a:RemoveDynamicFx(first) == false and first:IsTimeOut() and a:RemoveDynamicFx(second))");

    Run(R"(key_a = a:GetSceneKey(); a:Destroy(); calls.built = 0; b = Create(Count("built"), Monster, Wolf()))");
    ASSERT_EQ(Eval<ModelData*>("b"), pooled) << "the pool hands the model out again";
    Run("assert(not rawequal(a, b) and b:GetSceneKey() ~= key_a and not Engine.Object.IsAlive(a))");
    // The last one passes the dead model as an argument, which has to be refused just like a call
    // on it.
    for (const char* use : {"a:GetSceneKey()", "a:SetPosition(1, 2, 3)", "b:BindMount(a, Vector3())"}) {
        EXPECT_THAT(ErrorOf(use), testing::HasSubstr("destroyed ModelData")) << use;
    }
    ASSERT_TRUE(RunUntilCalled("built"));
    // b is still at the origin, so the refused SetPosition on the old handle has not moved it.
    Run(R"(assert(rawequal(models:GetModelData(b:GetId()), b) and b:GetInstanceObj())
           assert(b:GetPosition() == Vector3(0, 0, 0)))");
}

TEST_F(ModelTest, AnObjectKeptFromADestroyedModelCannotReachTheModelThatGetsItNext) {
    const Handle<SceneObject> object = Build("a", "Monster, Wolf()").GetInstanceObj();
    // Takes the object, its transform, a bone and the bone's own object, each reached by a
    // different way. The plate is made by the script and hung on the model.
    Run(R"(kept, kept_transform, kept_bone = a:GetInstanceObj(), a:GetTransform(), a:GetBoneByName("Bip_Head")
           kept_head = kept_bone.sceneObject
           plate = Engine.SceneObject.New("plate", kept_transform)
           a:Destroy())");
    ModelData& b = Build("b", "Monster, Wolf()");
    // Had the cache made a new object, the old handles would point at nothing and the test would
    // prove nothing.
    ASSERT_EQ(b.GetInstanceObj(), object) << "the cache hands the object out again";
    b.SetPosition(1, 0, 2);
    const Vector3 placed = object->GetTransform().Position();
    const Vector3 head = b.GetBoneByName("Bip_Head")->LocalPosition();
    // Destroying through a dead handle is accepted and does nothing. The calls after it, which
    // would read or change something, raise an error.
    Run(R"(assert(not Engine.Object.IsAlive(kept) and not Engine.Object.IsAlive(kept_transform))
           assert(not Engine.Object.IsAlive(kept_bone) and not Engine.Object.IsAlive(kept_head))
           assert(Engine.Object.IsAlive(b:GetBoneByName("Bip_Head")))
           Engine.Object.Destroy(kept)
           Engine.Object.DestroyNow(kept_transform)
           Engine.Object.DestroyNow(kept_head))");
    for (const char* use : {"kept:SetActive(false)", "kept_transform.position = Vector3(9, 9, 9)",
                            "kept_bone.localPosition = Vector3(9, 9, 9)", "kept_head:SetActive(false)"}) {
        EXPECT_THAT(ErrorOf(use), testing::HasSubstr("destroyed")) << use;
    }
    // A destroy that was wrongly accepted may take effect at the end of the frame, so the object
    // is checked after one.
    RunFrames();
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform().Position(), placed);
    ASSERT_TRUE(b.GetBoneByName("Bip_Head"));
    EXPECT_TRUE(b.GetBoneByName("Bip_Head")->GetSceneObject().ActiveSelf());
    EXPECT_EQ(b.GetBoneByName("Bip_Head")->LocalPosition(), head);
    EXPECT_EQ(Models().GetModelDataByObject(object), &b);

    // What the script hung on the object went with it, and is still the script's to take off.
    Run(R"(assert(plate.transform.parent == b:GetTransform())
           Engine.Object.DestroyNow(plate))");
}

TEST_F(ModelTest, NothingKeptFromADestroyedModelsSubtreeReachesTheModelsThatGetItsObjectNext) {
    Register({{PlaybackWrap, kEngineModule}});
    const Handle<SceneObject> object = Build("a", "Monster, Wolf()").GetInstanceObj();
    // Collects handles by name, by index, by component search, from a clip's state and from an
    // attached effect. The last destroy is set to fall due in one second, when the wolf that it
    // was meant for is gone.
    Run(R"(local root = a:GetTransform()
           spine = root:Find("Bip_Root")
           for i = 0, root.childCount - 1 do
               if root:Child(i).name == "Bip_Root" then spine_by_index = root:Child(i) end
           end
           head = spine:Child(0)
           assert(head.name == "Bip_Head" and spine_by_index == spine)
           bones = spine:GetComponentsInChildren(Engine.Transform)
           player = a:GetInstanceObj():GetComponentInChildren(Engine.AnimationPlayer, true)
           run = player:State("run")
           plate = Engine.SceneObject.New("plate", head)
           puff = Puff(a, StaticFx)
           puff_system = puff:GetSceneobject():GetComponentInChildren(Engine.ParticleSystem)
           Engine.Object.Destroy(spine.sceneObject, 1)
           a:Destroy())");
    ModelData& b = Build("b", "Monster, Wolf()");
    ASSERT_EQ(b.GetInstanceObj(), object) << "the cache hands the object out again";
    // The table's keys serve as the message of the assertion, so a failure tells which handle is
    // still alive.
    Run(R"(for name, old in pairs({spine = spine, spine_by_index = spine_by_index, head = head, bone = bones[#bones],
                                   player = player, run = run, puff_system = puff_system}) do
               assert(not Engine.Object.IsAlive(old), name)
           end
           Engine.Object.Destroy(spine)
           Engine.Object.DestroyNow(head))");
    for (const char* use : {"head.localPosition = Vector3(0, 5, 0)", "run.speed = 0", "player:Stop()",
                            "spine.sceneObject:SetActive(false)"}) {
        EXPECT_THAT(ErrorOf(use), testing::HasSubstr("destroyed")) << use;
    }

    // No camera looks at b, and without this it would not be posed.
    b.GetInstance().ObjAnimation()->SetCulling(AnimationCulling::AlwaysAnimate);
    Run("b:SetAnimation('run', 2, 0, 0)");
    // Runs past the second after which the delayed destroy would have come. At 1.5 seconds the
    // clip of 1 second is in the middle of its second round, so the head is well away from its
    // rest.
    RunFor(1.5);
    ASSERT_TRUE(b.GetBoneByName("Bip_Head")) << "no destroy that the last model asked for falls due in the next";
    EXPECT_GT(HeadShift(b).z, 0.1f) << "the run plays at its own speed";
    EXPECT_LT(Length(HeadShift(b)), 1.01f);

    // What the script hung on a bone went with the object, and is still the script's to take off.
    Run(R"(assert(plate.transform.parent == b:GetBoneByName("Bip_Head"))
           Engine.Object.DestroyNow(plate)
           b:Destroy())");
    // A third model gets the object once more, and the bones have to be there for it too.
    ModelData& c = Build("c", "Monster, Wolf()");
    ASSERT_EQ(c.GetInstanceObj(), object);
    EXPECT_TRUE(c.GetBoneByName("Bip_Head") && c.GetBoneByName("Bip_Prop1"));
}

TEST_F(ModelTest, AFollowerLetsGoOfABoneOrAnObjectOfAModelThatIsDestroyed) {
    Register({{UIFollowTargetWrap}});
    const Handle<SceneObject> object = Build("a", "Monster, Wolf()").GetInstanceObj();
    // With a delay of 0 a follower goes as soon as it has lost its target. One follows a bone and
    // the other the root, since both outlive the model that the script knew.
    Run(R"(function Follow(target)
               local plate = Engine.SceneObject.New("plate")
               UIFollowTarget.Create(plate.transform, target)
               plate:GetComponent("UIFollowTarget").delayTime = 0
               return plate:GetComponent("UIFollowTarget")
           end
           on_head, on_root = Follow(a:GetBoneByName("Bip_Head")), Follow(a:GetTransform()))");
    RunFrames();
    Run("a:Destroy()");
    Build("b", "Monster, Wolf()");
    ASSERT_EQ(Eval<ModelData*>("b")->GetInstanceObj(), object);
    // The object exists and belongs to b by now, so the followers have to be released by the
    // destroying itself and not by their target's end.
    Run("assert(on_head.target == nil and on_root.target == nil)");
    RunFrames(3);
    // The old followers are gone, and a new one on the same bone has to stay.
    Run(R"(assert(not Engine.Object.IsAlive(on_head) and not Engine.Object.IsAlive(on_root), "they outlive it by 0 s")
           on_b = Follow(b:GetBoneByName("Bip_Head")))");
    RunFrames(3);
    Run("assert(on_b.target == b:GetBoneByName('Bip_Head'))");
}

TEST_F(ModelTest, TheCallsThatCleanUpMayBeRepeatedOnADeadHandle) {
    Build("faded", "Monster, Wolf()");
    Build("wolf", "Monster, Wolf()");
    // Ends the handles in different ways: one model fades out and destroys itself, two effects are
    // removed by hand, and the third runs out.
    Run(R"(faded:SetFadeOutEffect(0, 0.1, true)
           dynamic, static, once = Puff(wolf, DynamicFx), Puff(wolf, StaticFx), Puff(wolf, PlayOnceFx)
           assert(wolf:RemoveDynamicFx(dynamic) and wolf:RemoveStaticFx(static)))");
    ASSERT_TRUE(RunUntil([] { return !Eval<bool>("Engine.Object.IsAlive(faded)"); }));
    RunFor(1);
    // The calls that clean up answer false or do nothing, even when wolf is destroyed a second
    // time. A script can therefore clean up without asking first what is still alive.
    Run(R"(assert(not Engine.Object.IsAlive(once), "the play-once effect has ended")
           assert(once:IsTimeOut() and dynamic:IsTimeOut())
           assert(wolf:RemoveDynamicFx(dynamic) == false and wolf:RemoveStaticFx(static) == false)
           assert(wolf:RemoveDynamicFx(nil) == false)
           for _, model in ipairs({faded, wolf}) do model:Destroy() end
           wolf:Destroy())");
    for (const char* use : {"faded:GetSceneKey()", "wolf:RemoveDynamicFx(dynamic)", "once:SetHideObject(true)",
                            "once:Clear()", "Puff(faded, DynamicFx)"}) {
        EXPECT_THAT(ErrorOf(use), testing::HasSubstr("destroyed")) << use;
    }
}

TEST_F(ModelTest, TheDiagnosticSwitchesRefuseEffectsByRole) {
    Build("hero", "MainRole, Hero()");
    Build("other", "OtherRole, Hero()");
    Build("wolf", "Monster, Wolf()");
    Run("function Takes(model) return Puff(model, StaticFx) and 'y' or 'n' end");
    // The three letters stand for the main role, the other player and the monster. The monster is
    // refused by the switch for all effects alone. Each switch is turned off again before the
    // next, so that they do not add up.
    for (const auto& [hide, takers] : {std::pair(&StatHelper::SetHideMainRoleEffect, "nyy"),
                                       {&StatHelper::SetHideOtherRoleEffect, "yny"},
                                       {&StatHelper::SetHideAllEffect, "nnn"}}) {
        (StatHelper::Instance().*hide)(true);
        EXPECT_EQ(Eval<std::string>("Takes(hero) .. Takes(other) .. Takes(wolf)"), takers);
        (StatHelper::Instance().*hide)(false);
    }
}

TEST_F(ModelTest, AnEffectWithoutAStickModeIsRefusedAndTheLogSaysWhyOnceForEachName) {
    Build("wolf", "Monster, Wolf()");
    Build("other", "Monster, Wolf()");
    Run(R"(function Unplaced(model, name)
               local info = AttachFxBuildInfo.New()
               info.PSName, info.FxType, info.StickMode = name, StaticFx, nil
               return model:AttachFx(info)
           end
           for _ = 1, 100 do assert(Unplaced(wolf, "puff") == nil) end)");
    // One hundred calls on one model and one on another leave a single warning, since it is
    // remembered by the name of the effect.
    RunFrames();
    Run("assert(Unplaced(other, 'puff') == nil)");
    StatHelper::Instance().SetHideAllEffect(true);
    // The new name is logged even while all effects are switched off, so the stick mode is looked
    // at before the switch. The name that was told already stays quiet.
    Run("assert(Unplaced(wolf, 'spark') == nil and Unplaced(wolf, 'puff') == nil)");
    const std::string why = "AttachFx: the build info has no StickMode, so nothing is attached, fxName=";
    EXPECT_THAT(log.Warnings(), ElementsAre(why + "puff", why + "spark"));
    StatHelper::Instance().SetHideAllEffect(false);
    // An effect of the same name that does have a stick mode is attached as usual and adds no
    // warning.
    Run("assert(Puff(wolf, StaticFx))");
    EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(ModelTest, EffectCallbacksMayRemoveEffectsAndReplaceTheModel) {
    Build("wolf", "Monster, Wolf()");
    // Loads the effect first, so that the four created next become ready together in one update.
    Run("Puff(wolf, PlayOnceFx, Count('loaded'))");
    ASSERT_TRUE(RunUntilCalled("loaded"));
    // The newest is updated first.
    Run(R"(Puff(wolf, DynamicFx, Count("never"))
           Puff(wolf, DynamicFx, function() wolf:Destroy(); Create(Count("heir"), Monster, Wolf()) end)
           local doomed = Puff(wolf, DynamicFx, Count("never"))
           Puff(wolf, DynamicFx, function() wolf:RemoveDynamicFx(doomed) end))");
    ASSERT_TRUE(RunUntilCalled("heir"));
    EXPECT_EQ(Calls("never"), 0);
}

TEST_F(ModelTest, ATurntableIsAddedByName) {
    const ModelData& wolf = Build("wolf", "Monster, Wolf()");
    // An unknown class gives nil. With false the component that is already there is returned, and
    // with true a second one is added beside it.
    Run(R"(assert(wolf:AddComponent("NoSuchClass", false) == nil)
           local first = wolf:AddComponent("ModelRotateHelp", false)
           assert(wolf:AddComponent("ModelRotateHelp", false) == first)
           first:SetRotateSpeed(0)
           spin = wolf:AddComponent("ModelRotateHelp", true)
           assert(spin ~= first and spin.mRotateSpeed == 2))");
    RunFrames(10);
    Run("spin:EnableRotate(false)");
    RunFrames(3);
    // Ten frames at 2 degrees make 20. The first turntable has speed 0 and adds nothing, and the
    // three frames after the switch-off add nothing either.
    EXPECT_NEAR(Yaw(wolf), 20, 0.01f);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelTest, TheLoginDecorationReplaysEveryTwentySeconds) {
    ModelData& dragon = Build("dragon", "Monster, Wolf()");
    AnimationPlayer& player = *dragon.GetInstance().ObjAnimation();
    // The clip to replay is the player's default clip, so it has to be set before the component is
    // added.
    player.SetDefaultClip(player.GetClip("attack"));
    dragon.AddComponent("LoginLong", false);
    // The times add up: the clip plays at 0.5 seconds, is over at 19.5 and has begun again at
    // 20.5.
    for (const auto& [seconds, playing] : {std::pair(0.5, true), {19, false}, {1, true}}) {
        RunFor(seconds);
        EXPECT_EQ(player.IsPlaying("attack"), playing);
    }
}

TEST_F(ModelTest, NothingGrowsOverManyRoundsOfMonsters) {
    // Kill passes false for every third wolf, ten of the thirty, and true for the others, so both
    // ways of destroying are covered. It also lets go of the list, without which the handles could
    // not be collected.
    Run(R"(
        function Spawn()
            calls.made, pack = 0, {}
            for i = 1, 30 do pack[i] = Create(Count("made"), Monster, Wolf()) end
        end
        function Use()
            for i, wolf in ipairs(pack) do
                wolf:SetPosition(i, 0, 0); wolf:SetAnimation("run", 2, 2, 0); wolf:OpenCircleShadow(true)
                wolf:OpenFlashEffect(Color(1, 1, 1), Color(1, 0, 0), 2); wolf:SetBlinkEffect(1, 4)
            end
        end
        function Kill()
            for i, wolf in ipairs(pack) do wolf:Destroy(i % 3 > 0) end
            pack = nil
        end)");
    const auto play = [](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            Run("Spawn()");
            ASSERT_TRUE(RunUntilCalled("made", 30));
            Run("Use()");
            RunFrames();
            Run("Kill()");
            // The collection finds the handles that the script dropped, and the second call then
            // releases what they held. The frame after that finishes the destroying, so each round
            // ends with nothing pending.
            Lua().CollectGarbage();
            Lua().ReleaseCollected();
            RunFrames();
        }
    };
    // Twenty rounds fill the pools and caches, so that the numbers taken next are those of a
    // steady state. The 200 after them may not add a single object.
    play(20);
    const size_t objects = ObjectRegistry::Count();
    const int64_t heap = SystemInfo::HeapInUse();
    play(200);
    EXPECT_EQ(ObjectRegistry::Count(), objects);
    // The limit is 8 * 200 * 30 = 48000 bytes for all 6000 wolves together. A leak of even one
    // small block for each wolf would go beyond it.
    EXPECT_LT(SystemInfo::HeapInUse() - heap, 8 * 200 * 30) << "bytes, which is 8 a monster";
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelTest, BadArgumentsCrashNothing) {
    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        // The prefix takes in the manager as well as the model, along with other classes whose
        // names start the same.
        if (!entry.full_name.starts_with("ModelData")) continue;
        // Member by member, since some of them destroy what they are given.
        for (const lua::MemberEntry& member : entry.members) {
            // A copy of the class with a single member, so that the calls of one round are all of
            // that member.
            lua::ClassEntry one = entry;
            one.members = {member};
            // The script's globals are set anew for each member, because the one before may have
            // destroyed the models or left them in any state.
            Run("models = ModelDataManager.GetInstance()");
            Build("hero", "MainRole, Hero()");
            Build("chest", "Item, Chest()");
            AbuseGlue(Lua(), one, "{models, hero, chest, ModelData.New(), Socket('Ride'), Color(1, 0, 0)}");
            RunFrames();
            // The members of the model class are called on these two, so whatever is still alive
            // is taken away before the next round builds its own.
            if (entry.full_name == "ModelData") {
                Run(R"(for _, model in ipairs({hero, chest}) do
                           if Engine.Object.IsAlive(model) then model:Destroy(false) end
                       end)");
            }
            // SetModelResPath has moved the main role's bundles, its materials among them. The next round needs them.
            Run("models:SetModelResPath(MainRole, 'model/characters/{0}.abnd')");
        }
    }
}

}  // namespace
}  // namespace vyr
