// The builders by themselves, with the least that a model does for them.

#include <map>

#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/item_spawn.h"
#include "actors/spawn/npc_spawn.h"
#include "actors/spawn/player_spawn.h"
#include "actors/spawn/spawn_hooks.h"
#include "assets/textures/common_textures.h"
#include "assets/textures/rgb_convert.h"
#include "foundation/diagnostics/stat_helper.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "support/actors_fixture.h"
#include "support/engine_log_capture.h"
#include "support/own_process.h"

namespace vyr {
namespace {

using namespace test_models;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

CharacterSpawnManager& Caches() {
    return CharacterSpawnManager::Instance();
}

// One model under test. The handlers in Make fill in the object and the counts; after Drop the
// builder is null, while the rest stays for the checks.
struct Client {
    SkinnedMeshRenderer& Skin() const { return *object->GetComponent<SkinnedMeshRenderer>(); }
    int ClipCount() const { return object->GetComponent<AnimationPlayer>()->ClipCount(); }

    Record record;
    std::shared_ptr<ObjectSpawn> builder;
    Handle<SceneObject> object;
    int builds = 0;
    int redresses = 0;
    std::function<void()> on_built;
};

// Stands in for the models that own the builders: it keeps each client's record and builder by id
// and answers the spawn hooks from them. Make only prepares a client; Player, Monster and Item
// also start the load, and Built waits until it is done. When all that a player or an item needs
// is cached, the build completes inside the create call, and the tests that expect a build without
// calling Built check just that.
class Builders : public ActorsTest {
protected:
    Builders() {
        SpawnHooks& hooks = SpawnHooks::Get();
        hooks.builder_of = [this](int id) { return mClients[id].builder.get(); };
        hooks.record_of = [this](int id) { return mClients[id].record.get(); };
        hooks.add_async_material = [](const std::string&, int) { return true; };
        hooks.skin_quality = [](EntityType) { return 4; };
    }

    /// The scene key is 100 more than the id, which counts from 1.
    template <class Builder>
    Client& Make(EntityType type, Record record, bool dummy = false) {
        // A std::map does not move its elements, so this reference and those in the handlers stay
        // valid when more clients are made, even from within on_built.
        Client& client = mClients[++mLastId];
        client.record = std::move(record);
        client.builder = std::make_shared<Builder>(mLastId, 100 + mLastId, type, dummy);
        // Runs for each finished build, so a dummy and the real model after it count as two.
        // on_built comes last, because it may drop the client, whose object and count are then
        // already set.
        client.builder->RegisterLoadCompleteEvent([&client] {
            client.builder->UnRegisterLoadCompleteEvent();
            client.object = client.builder->Generate();
            ++client.builds;
            if (client.on_built) client.on_built();
        });
        client.builder->RegisterPartCompleteEvent([&client] {
            ObjectSpawn& builder = *client.builder;
            // An object that the builder still holds is dressed again in place; otherwise the
            // client takes a newly generated one, so a test must not rely on the old handle after
            // a redress.
            client.object =
                client.object == builder.GetObject() ? builder.Generate(client.object, true) : builder.Generate();
            ++client.redresses;
        });
        return client;
    }

    Client& Player(Record record = Hero()) {
        Client& client = Make<PlayerSpawn>(EntityType::MainRole, std::move(record));
        client.builder->CreateWithConfig(client.record.get());
        return client;
    }

    Client& Monster(Record record = Wolf(), const std::string& key = "wolf") {
        Client& client = Make<NPCSpawn>(EntityType::Monster, std::move(record));
        client.builder->SetManagerKey(key);
        // Monsters with the same look share one load: a true answer makes this one the loader, and
        // the others wait to be served. The key is set first, since the sharing goes by it.
        if (static_cast<NPCSpawn&>(*client.builder).JoinSharedLoad()) {
            client.builder->CreateWithConfig(client.record.get());
        }
        return client;
    }

    Client& Item(Record record = Gem(), EntityType type = EntityType::Item) {
        Client& client = Make<ItemSpawn>(type, std::move(record));
        client.builder->SetManagerKey("item");
        client.builder->CreateWithConfig(client.record.get());
        return client;
    }

    static Client& Built(Client& client, int builds = 1) {
        EXPECT_TRUE(RunUntil([&] { return client.builds >= builds; }));
        return client;
    }
    static void Redress(Client& client, const Record& change) {
        // Read before the change, so that a redress that completes within ChangeElement is counted
        // too.
        const int before = client.redresses;
        ASSERT_TRUE(client.builder->ChangeElement(change.get()));
        ASSERT_TRUE(RunUntil([&] { return client.redresses > before; }));
    }
    // Clears the client's pointer before Destroy runs, so the hook already answers null, while the
    // temporary keeps its share of the builder until the call is over.
    static void Drop(Client& client) { std::exchange(client.builder, nullptr)->Destroy(); }

    /// The names of the active objects with a renderer at the top of the scene.
    static std::vector<std::string> LooseModels() {
        RunFrames();
        std::vector<std::string> names;
        for (const Renderer* renderer : Renderer::All()) {
            if (!renderer->GetTransform().Parent()) names.push_back(renderer->Name());
        }
        return names;
    }

private:
    std::map<int, Client> mClients;
    int mLastId = 0;
};

// Records

TEST(VisualRecord, TheFirstRoleWithTheFirstPartDecidesTheStockLook) {
    const std::string mat = "nan_fashi_1_mat";
    const std::array<std::string, 3> head{"HEAD", "nan_fashi_t_1_mesh", mat}, body{"body", "nan_fashi_s_1_mesh", mat},
        weapon{"Weapon", "nan_fashi_w_1_mesh", mat}, axe{"weapon", "axe", mat};
    // The role "later" has the head and body of "nanfashi" and differs in the weapon, so the order
    // of the parts decides between the two.
    for (const auto& part : {head, body, axe})
        VisualPropertyInfo::SetRawRoleRes("later", ToLower(part[0]), part[1], mat);

    EXPECT_EQ(Look("", {weapon, head, body})->GetRawRoleType(), "nanfashi");
    EXPECT_EQ(Look("", {head, body})->GetRawRoleType(), "");
    EXPECT_EQ(Look("", {head, body, weapon, {"wing", "a", "b"}})->GetRawRoleType(), "");
    // Part names match in any case, as HEAD and Weapon show above, but the case of a mesh name
    // counts.
    EXPECT_EQ(Look("", {head, body, {"weapon", "NAN_fashi_w_1_mesh", mat}})->GetRawRoleType(), "");
    // The head leads to "nanfashi" first, whose weapon is not the axe, so nothing matches,
    // although "later" has all three parts. With the axe in front, the lookup starts from "later"
    // and succeeds.
    EXPECT_EQ(Look("", {head, body, axe})->GetRawRoleType(), "");
    EXPECT_EQ(Look("", {axe, head, body})->GetRawRoleType(), "later");

    const Record change = Look("", {weapon});
    // The change keeps its own weapon against the axe and takes over the head and body that it
    // lacks, and the animation name. The three parts together then make the stock look.
    VisualPropertyInfo::MergeVisualInfo(change.get(), Look("hero", {head, axe, body}).get());
    EXPECT_THAT(change->partName(), ElementsAre("weapon", "head", "body"));
    EXPECT_EQ(change->GetRawRoleType(), "nanfashi");
    EXPECT_EQ(change->animName(), "hero_anim");
}

// A path set for a type stays for the rest of the process.
TEST_F(Builders, NamesResolveByEntityType) {
    if (!InOwnProcess()) return;
    InstallModels();
    const auto path = [](EntityType type) { return ItemSpawn(1, 1, type, false).GetResPath("a"); };
    EXPECT_EQ(path(EntityType::Weapon), "assetbundle/android/model/characters/a.abnd");
    EXPECT_EQ(path(EntityType::Pet), "assetbundle/android/UnknowEntityType.abnd");
    // Just the {0} is replaced by the name; the %s and the spare brace come through as they are.
    ObjectSpawn::SetResPath(EntityType::Pet, "pets/%s{{0}.abnd");
    EXPECT_EQ(path(EntityType::Pet), "assetbundle/android/pets/%s{a.abnd");
    EXPECT_EQ(ObjectSpawn::GetDefaultDummyResPath(EntityType::Pet), "");
    EXPECT_EQ(ObjectSpawn::GetDefaultDummyResPath(EntityType::Wing), "model/prefab/circleshadow_prefab.abnd");
    EXPECT_EQ(ObjectSpawn::GetMaterialPoolByLoaderUrl("npc/a.abnd"), "");

    const Record absolute = Look("", {{"body", "model/npc/wolf_mesh.abnd", "model/npc/wolf_mat.abnd"}});
    absolute->setUseAbsolutePath(true);
    EXPECT_TRUE(Built(Item(absolute)).Skin().SharedMesh());
}

// Players

TEST_F(Builders, APlayersPartsBecomeOneSkinThatFollowsItsBones) {
    InstallModels();
    const Client& hero = Built(Player());
    SkinnedMeshRenderer& skin = hero.Skin();
    const Mesh& mesh = *skin.SharedMesh();
    EXPECT_EQ(hero.object->Name(), "hero_bone_101");
    EXPECT_EQ(skin.Quality(), 4);
    EXPECT_EQ(hero.builder->GetCombinedMesh(), &mesh);
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.Triangles(0).size(), 2u * kBoxVertices);
    EXPECT_THAT(skin.SharedMaterials(),
                ElementsAre(CachedMaterial("characters/hero_mat"), CachedMaterial("characters/steel_mat")));

    // The head and the body share a material, so they come first.
    const auto bone_of = [&](int sub_mesh, int corner) {
        return skin.Bones().at(mesh.BoneWeights()[mesh.Triangles(sub_mesh)[corner]].bones[0])->Name();
    };
    // In the first sub-mesh the head takes the corners below kBoxVertices and the body starts at
    // that one. Each part has to follow its own bone after the merge.
    EXPECT_THAT((std::array{bone_of(0, 0), bone_of(0, kBoxVertices), bone_of(1, 0)}),
                ElementsAre("Bip_Head", "Bip_Root", "Bip_Prop1"));
    ASSERT_TRUE(hero.object->GetComponent<AnimationPlayer>()->Play("run"));
    RunFor(0.5);
    EXPECT_NEAR(skin.Bones()[kHead]->Position().z, 0.5f, 0.05f);

    // Everything is cached by now.
    ASSERT_TRUE(RunUntilUnloaded());
    const Client& second = Player();
    EXPECT_EQ(second.builds, 1);
    EXPECT_EQ(second.ClipCount(), 4);
    EXPECT_NE(second.Skin().SharedMesh(), &mesh);
    EXPECT_THAT(LooseModels(), testing::UnorderedElementsAre("hero_bone_101", "hero_bone_102"));
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(Builders, AStockLookIsCombinedOnceAndARedressLeavesItAlone) {
    InstallModels();
    MakeHeroStock();
    // Both loads start before a template exists. The first to finish combines the look and leaves
    // the template; the other then becomes a copy of it.
    Client &first = Player(), &racing = Player();
    Built(racing);
    Client& copy = Player();
    ASSERT_EQ(copy.builds, 1);
    // The name tells the origin: "hero_bone_" and the scene key for a look that was combined on a
    // skeleton, "hero_" and the key for a copy of the role's template.
    EXPECT_THAT(LooseModels(), testing::UnorderedElementsAre("hero_bone_101", "hero_102", "hero_103"));
    const Ref<Mesh> stock = first.Skin().SharedMesh();
    // A copy shares the stock mesh but needs bones of its own, or it would follow another model's
    // skeleton. The builder that combined the mesh does not report it as its own either, since it
    // now belongs to the stock look.
    EXPECT_EQ(copy.Skin().SharedMesh(), stock);
    EXPECT_FALSE(first.builder->GetCombinedMesh());
    EXPECT_TRUE(copy.Skin().Bones()[0]->IsChildOf(copy.object->GetTransform()));

    // A copy holds no parts, so it gets a new skeleton and the rest of its record.
    const Handle<SceneObject> before = copy.object;
    Redress(copy, Look("", {{"Head", "helm_mesh", "steel_mat"}}));
    EXPECT_NE(copy.object, before);
    EXPECT_EQ(copy.Skin().SharedMesh()->VertexCount(), 3 * kBoxVertices);
    EXPECT_EQ(copy.ClipCount(), 4);

    // The first is changed in place, even back to the stock look.
    const Handle<SceneObject> root = first.object;
    Redress(first, Look("", {{"weapon", "weapon_mesh", ""}}));
    EXPECT_EQ(first.Skin().SharedMesh()->VertexCount(), 2 * kBoxVertices);
    const Record back = Hero();
    back->setBoneName("");
    Redress(first, back);
    RunFrames();
    EXPECT_TRUE(root && first.object == root);
    // Even with the stock parts back, the skin keeps a mesh that belongs to this builder, and the
    // shared one still has its three boxes after both redresses.
    EXPECT_EQ(first.builder->GetCombinedMesh(), first.Skin().SharedMesh());
    EXPECT_EQ(stock->VertexCount(), 3 * kBoxVertices);

    EXPECT_FALSE(first.builder->ChangeElement(nullptr));
    EXPECT_THAT(log.Warnings(), ElementsAre("ChangeElement failed:invalid VisualPropertyInfo"));
}

TEST_F(Builders, AStockLookWhoseTemplateWasDestroyedIsCombinedAgainAndLeavesNoCopy) {
    InstallModels();
    MakeHeroStock();
    Built(Player());
    const Transform& templates = SceneObject::Find("ModelTemplatePool")->GetTransform();
    ASSERT_EQ(templates.Children().size(), 1u);
    // Destroys the template without telling the cache, so the next player has to find it gone,
    // combine the look again and leave a new template, from which the third is copied.
    DestroyNow(&templates.Children().front()->GetSceneObject());

    EXPECT_EQ(Built(Player()).object->Name(), "hero_bone_102");
    EXPECT_EQ(Built(Player()).object->Name(), "hero_103");
    EXPECT_EQ(templates.Children().size(), 1u);
    EXPECT_THAT(LooseModels(), testing::UnorderedElementsAre("hero_bone_101", "hero_bone_102", "hero_103"));
}

TEST_F(Builders, ALookHasAtMostFiveMaterialsAndTenSlots) {
    for (int i = 0; i < 6; ++i) AddMaterial(content, Format("characters/{0}_mat", i), kWhite);
    InstallModels();
    const auto builds = [this](std::string_view materials) {
        const Record look = Look("hero", {});
        for (const char material : materials) {
            look->addPartElement(std::to_string(look->partCount()), "head_mesh", std::string{material} + "_mat");
        }
        // A refused look completes its build too, with a null object, so the wait ends in both
        // cases.
        return Built(Player(look)).object != nullptr;
    };
    EXPECT_TRUE(builds("01234"));
    EXPECT_TRUE(builds("00001111"));
    EXPECT_THAT(log.Warnings(), IsEmpty());
    EXPECT_FALSE(builds("012345"));
    // Eight parts, as in 00001111, and four materials, which is under the limit: this look fails
    // for its slots.
    EXPECT_FALSE(builds("00112233"));
    EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(Builders, TheDummyStandsInForADownloadAndTheCachedSkeletonIsDressed) {
    InstallModels();
    // Leaves the skeleton in the cache, so that the helm's mesh is what the next hero has to wait
    // for.
    Drop(Built(Player()));
    RequireDownload("model/characters/helm_mesh.abnd");
    Client& hero = Player(Look("hero", {{"head", "helm_mesh", "hero_mat"}}));
    ASSERT_EQ(hero.builds, 1);
    EXPECT_TRUE(hero.builder->IsUsingDummy());
    EXPECT_TRUE(hero.object->GetComponent<MeshRenderer>());

    // Asking again for the real one, as a script may, must not build it twice.
    hero.builder->SetUsingDummy(false);
    hero.builder->CreateWithConfig(hero.record.get());
    ServeDownloads();
    // The dummy was the first build and the real model is the second. Of the two, just the real
    // one may be left at the top of the scene.
    Built(hero, 2);
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(hero.builder->GetObject(), hero.object);
    EXPECT_EQ(hero.Skin().SharedMesh()->VertexCount(), kBoxVertices);
    EXPECT_THAT(LooseModels(), ElementsAre("hero_bone_102"));
}

TEST_F(Builders, ABuilderThatIsDestroyedWhileItLoadsLeavesNothing) {
    InstallModels();
    RequireDownload("model/characters/hero_bone.abnd");
    // Make is used in place of Player because on_built has to be set before the create call: the
    // skeleton needs a download, so a dummy comes first, and its handler drops the hero. That
    // clears hero.builder, which is why the call below goes through a reference.
    Client& hero = Make<PlayerSpawn>(EntityType::MainRole, Hero());
    hero.on_built = [&] { Drop(hero); };
    ObjectSpawn& builder = *hero.builder;
    builder.CreateWithConfig(hero.record.get());
    Client& gem = Item();
    Drop(gem);
    ServeDownloads();
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(hero.builds, 1);
    EXPECT_EQ(gem.builds, 0);
    EXPECT_THAT(LooseModels(), IsEmpty());
}

TEST_F(Builders, ABuildWaitsOnlyForADecodeThatIsPending) {
    InstallModels();
    Built(Player());
    // Puts an empty material into the cache under this name, so the first build needs neither a
    // load nor a decode and completes at once.
    Material* bare =
        Caches().AddMaterial("bare_mat", Util::GetAssetPath("model/characters/bare_mat.abnd"), MakeAsset<Material>());
    const Record look = Look("hero", {{"head", "head_mesh", "bare_mat"}});
    EXPECT_EQ(Player(look).builds, 1);

    RGBConvert::AddMultiDecodeInfo("bare_mat", "skin", bare, art::Canvas(8, 8, kWhite).Jpeg(), {}, false, false);
    RGBConvert::StartMultiDecode("bare_mat", TexDecodeType::RGB565, TexDecodePriority::MODEL);
    // With a decode started for bare_mat, the same look has to wait, although its bundles are not
    // needed any more. The test itself reports the end of the decode.
    Client& waiting = Player(look);
    EXPECT_EQ(waiting.builds, 0);
    waiting.builder->AddCompleteThreadMatCount();
    EXPECT_EQ(waiting.builds, 1);

    // A decode that ends first does not complete a build whose bundles are still to come.
    Client& loading = Player(Look("hero", {{"head", "helm_mesh", "bare_mat"}}));
    loading.builder->AddCompleteThreadMatCount();
    EXPECT_EQ(loading.builds, 0);
    // The early report still counts: once the bundles are in, the build completes without a second
    // one.
    EXPECT_TRUE(Built(loading).object);
}

TEST_F(Builders, MaterialsComeFromTheDescriptionsThatThePackerDerives) {
    const Bytes picture = art::Canvas(2, 2).Png();
    content.AddBundle("model/item/ice_mat_mat.abnd",
                      {{"colour.png", picture},
                       {"mask.png", picture},
                       {"material.json", R"({"shader": "S5/Character/Etc/Unlit_Transparent", "properties":
                           {"_AlphaTex": "mask", "_Color": [1, 0.5, 0, 0.25], "_intensity": 2}})"}});
    // Packaged in lower case, and described so.
    content.AddBundle("model/item/Gold_Mat.abnd", {{"Shine.png", picture}});
    content.AddBundle("model/characters/material_datas.abnd", {{"hero.json", R"({"shader": "S5/Default",
        "materialAttributes": [{"attributeTex": {"Item1": "_MainTex", "Item2": 4, "Item3": {"textureName": "lost"}}}]})"}});
    InstallModels();

    // The description gives a place to mask alone, so the picture left over, colour, becomes the
    // main texture. The last number of _Color, 0.25, comes back as the alpha.
    const Material& ice = *Built(Item(Look("", {{"body", "gem_mesh", "ice_mat_mat"}}))).Skin().SharedMaterial();
    EXPECT_EQ(ice.Name(), "ice_mat_mat");
    EXPECT_EQ(ice.GetShader(), ShaderManager::Instance().CharacterEtcTranspartShader);
    EXPECT_EQ(ice.MainTexture()->Name(), "colour");
    EXPECT_EQ(ice.GetTexture("_AlphaTex")->Name(), "mask");
    EXPECT_EQ(ice.MainColor().a, 0.25f);
    EXPECT_EQ(ice.GetFloat("_intensity"), 2);
    const Client& gold = Built(Item(Look("", {{"body", "gem_mesh", "gold_mat"}})));
    ASSERT_TRUE(gold.object);
    const Material* shine = gold.Skin().SharedMaterial();
    ASSERT_TRUE(shine && shine->MainTexture());
    EXPECT_EQ(shine->MainTexture()->Name(), "Shine");

    // The content's own descriptions take the place of the derived ones.
    const EngineLogCapture engine_log;
    // The description of hero_mat names a texture that cannot be found, and steel_mat is not
    // described at all. The hero is built all the same, with a gap among its materials, and the
    // failed hero_mat is not cached.
    EXPECT_THAT(Built(Player()).Skin().SharedMaterials(), Contains(nullptr));
    EXPECT_TRUE(engine_log.Contains("load tex faild... name:lost hero_mat"));
    EXPECT_TRUE(engine_log.Contains("Loade material data faild.. pool: characters mat:steel_mat"));
    EXPECT_FALSE(CachedMaterial("characters/hero_mat"));

    content.AddBundle("model/item/bad_mat.abnd", {{"material.json", R"({"properties": {"_MainTex": "none"}})"}});
    EXPECT_THAT([&] { Install(); }, testing::ThrowsMessage<Error>(HasSubstr("bad_mat.abnd")));
}

// Single-part characters

TEST_F(Builders, APackOfMonstersLoadsOnceAndSharesItsTemplate) {
    InstallModels();
    ASSERT_TRUE(RunUntilUnloaded());
    Client &first = Monster(), &second = Monster();
    EXPECT_EQ(BatchManager::instance().BatchCount(), 1);
    Client* newcomer = nullptr;
    // The newcomer asks while the pack is being served, which must neither lose its request nor
    // leave one pending.
    first.on_built = [&] { newcomer = &Monster(); };
    Built(second);
    Built(*newcomer);
    EXPECT_EQ(SpawnDataManager::Instance().PendingCount(), 0);
    EXPECT_THAT(LooseModels(), testing::UnorderedElementsAre("wolf_101", "wolf_102", "wolf_103"));
    EXPECT_EQ(first.Skin().SharedMesh(), second.Skin().SharedMesh());
    EXPECT_FALSE(first.builder->GetCombinedMesh());
    EXPECT_EQ(second.Skin().SharedMaterial(), CachedMaterial("monster/wolf_mat"));
    EXPECT_TRUE(second.Skin().Bones().at(kRide)->IsChildOf(second.object->GetTransform()));

    Caches().AddInstaceToPool(first.builder->SharingKey(), second.object);
    Caches().AddInstaceToPool(first.builder->SharingKey(), first.object);
    Client& next = Monster();
    // Even with a pooled instance at hand, a monster is not built within the create call. The pool
    // gives out the one that was parked first.
    EXPECT_EQ(next.builds, 0);
    EXPECT_EQ(Built(next).object, second.object);

    EXPECT_TRUE(next.builder->ChangeMaterial("frost_mat"));
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(next.Skin().SharedMaterial()->Name(), "frost_mat");
    EXPECT_TRUE(next.builder->ChangeMaterial("wolf_mat"));
    EXPECT_EQ(next.Skin().SharedMaterial()->Name(), "wolf_mat");

    const Record reduced = Wolf();
    reduced->setUseSubAnimRes();
    // The reduced look has a key of its own, so its two clips do not replace the four of the
    // wolves that are already there.
    EXPECT_EQ(Built(Monster(reduced, "wolf_subAnim")).ClipCount(), 2);
    EXPECT_EQ(next.ClipCount(), 4);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(Builders, TheLoadPassesToTheNextMonsterThatIsLeft) {
    InstallModels();
    // The first monster owns the load and the second waits for it. With both dropped in turn, the
    // third must still be built.
    Drop(Monster());
    Drop(Monster());
    EXPECT_TRUE(Built(Monster()).Skin().SharedMesh());

    Client& alone = Monster(Wolf(), "alone");
    const std::string alone_key = alone.builder->SharingKey();
    Drop(alone);
    ASSERT_TRUE(RunUntil([] { return SpawnDataManager::Instance().PendingCount() == 0; }));
    EXPECT_TRUE(Caches().GetNpcSpawnData(alone_key)->IsEmpty());
    EXPECT_THAT(LooseModels(), ElementsAre("wolf_103"));
}

TEST_F(Builders, APurgeSpoilsNoLaterMonstersAndThoseThatWaitedAskAgain) {
    InstallModels();
    Client& abandoned = Monster();
    Caches().ManualClearAllCache(false, true);
    EXPECT_EQ(abandoned.builds, 0);
    EXPECT_TRUE(Built(abandoned).Skin().SharedMesh());
    // A purge by the handler of one that is served: the others that wait for the look ask again.
    Client &purger = Monster(), &skipped = Monster();
    Client* newcomer = nullptr;
    // The purge comes from within the serving, and the newcomer asks right after it, so its
    // request must not be mixed up with those from before.
    purger.on_built = [&] {
        Caches().ManualClearAllCache(false, true);
        newcomer = &Monster();
    };
    EXPECT_TRUE(Built(purger).Skin().SharedMesh());
    EXPECT_TRUE(Built(*newcomer).Skin().SharedMesh());
    EXPECT_TRUE(Built(skipped).Skin().SharedMesh());
    // Each of the four was built at least once by now, so a sum of 4 means that none was built
    // twice.
    EXPECT_EQ(abandoned.builds + skipped.builds + purger.builds + newcomer->builds, 4);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

// Items

TEST_F(Builders, ItemsAreMeshesSkinnedMeshesOrTemplates) {
    InstallModels();
    const Record skinned = Gem();
    skinned->setBoneName("gem_bone");
    const Client& first = Built(Item(skinned));
    const Client& cached = Item(skinned);
    ASSERT_EQ(cached.builds, 1);
    for (const Client* gem : {&first, &cached}) {
        EXPECT_EQ(gem->object->GetComponentsInChildren<Renderer>().size(), 1u);
        EXPECT_EQ(gem->Skin().SharedMaterial(), CachedMaterial("item/gem_mat"));
        EXPECT_EQ(gem->Skin().Bones().at(kProp)->Name(), "Bip_Prop1");
        EXPECT_TRUE(gem->Skin().Bones()[kProp]->IsChildOf(gem->object->GetTransform()));
    }
    EXPECT_EQ(cached.object->Name(), "item_102");

    // The material is taken off before the item is pooled, so the check below shows that reuse
    // puts it back.
    first.Skin().SetSharedMaterial(nullptr);
    Caches().AddInstaceToPool(first.builder->SharingKey(), first.object);
    EXPECT_EQ(Item(skinned).object, first.object);
    EXPECT_TRUE(first.object->IsActive() && first.Skin().SharedMaterial());

    EXPECT_EQ(Built(Item(Chest(), EntityType::Weapon)).object->Name(), "chest");
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(Builders, BadRecordsAndBundlesWarnAndHoldNothing) {
    InstallModels();
    const Record boneless = Gem();
    boneless->setBoneName("gem_mat");
    // All five start before the first check. The first names a bundle without a mesh and the
    // second one without a skeleton; the last three have records that do not fit their kind of
    // builder.
    for (const Client* client : {&Item(Look("", {{"body", "gem_anim", "gem_mat"}})), &Item(boneless), &Item(Hero()),
                                 &Player(Gem()), &Monster(Hero())}) {
        ASSERT_TRUE(RunUntilUnloaded());
        EXPECT_EQ(client->builds, 0);
    }
    EXPECT_THAT(log.Warnings(), testing::IsSupersetOf({"Create Item Spawn failed:invalid VisualPropertyInfo",
                                                       "Create Player Spawn failed:invalid VisualPropertyInfo",
                                                       "Create Npc Spawn failed:invalid VisualPropertyInfo",
                                                       "ItemSpawn's Mesh is null, meshName=gem_anim",
                                                       "ItemSpawn's bone is null, boneName=gem_mat"}));
    // The boneless gem names a usable mesh, but a build that failed must not leave it in the
    // cache.
    EXPECT_FALSE(Caches().GetItemMesh("gem_mesh"));

    const Record no_skeleton = Hero();
    no_skeleton->setBoneName("hero_mat");
    // A player without a usable skeleton is still built, under a fixed name; one whose part has no
    // renderer completes with a null object.
    EXPECT_EQ(Built(Player(no_skeleton)).object->Name(), "NullBoneName");
    EXPECT_FALSE(Built(Player(Look("hero", {{"head", "hero_mat", "hero_mat"}}))).object);
    EXPECT_THAT(log.Warnings(), Contains("GetPartRenderer null"));

    // The dummy's path is the process's: it goes back as it was.
    const struct DummyBack {
        ~DummyBack() { ObjectSpawn::SetDefaultDummyResPath(EntityType::Item, path); }
        std::string path = ObjectSpawn::GetDefaultDummyResPath(EntityType::Item);
    } dummy_back;
    ObjectSpawn::SetDefaultDummyResPath(EntityType::Item, "none.abnd");
    Client& dummy = Make<ItemSpawn>(EntityType::Item, Gem(), /*dummy=*/true);
    dummy.builder->CreateWithConfig(dummy.record.get());
    EXPECT_EQ(dummy.object->Name(), "Empty_DummyObj");
}

// The caches

TEST_F(Builders, APurgeTakesWhatTheStrategySays) {
    InstallModels();
    MakeHeroStock();
    // Fills the caches, purges them and returns what is left as six flags: bones, animations,
    // player meshes, character materials, item meshes and common textures.
    const auto fill_and_purge = [this] {
        Built(Player()), Built(Monster()), Built(Item());
        const Client& parked = Built(Monster());
        const Handle<SceneObject> idle = parked.object;
        const std::string wolf_key = parked.builder->SharingKey();
        Caches().AddInstaceToPool(wolf_key, idle);
        Caches().AddCommTexture2D("shared", MakeAsset<Texture2D>(1, 1));
        Caches().ClearAllCache();
        RunFrames();
        // These three go under both strategies tested: the pooled instance, the role's template
        // and the monster's data.
        EXPECT_FALSE(idle || Caches().HaveRoleObjectTemplate("hero") || Caches().HaveNpcSpawnData(wolf_key));
        const CharacterSpawnManager& left = Caches();
        return std::array<bool, 6>{
            left.HavaBoneTemplate("hero_bone"),         left.HaveAnimTemplate("hero_anim"),
            left.GetPlayerMesh("head_mesh") != nullptr, CachedMaterial("characters/hero_mat") != nullptr,
            left.GetItemMesh("gem_mesh") != nullptr,    CommonTextures::Get("shared") != nullptr};
    };
    EXPECT_THAT(fill_and_purge(), ElementsAre(true, true, true, false, false, false));
    // A true argument clears the cache in its place, so the flags come out reversed: true, false,
    // true, false, true, false here gives false, true, false, true, false, true below.
    Caches().SetClearTemplateStrategy(true, false, true, false, true, false);
    EXPECT_THAT(fill_and_purge(), ElementsAre(false, true, false, true, false, true));
    EXPECT_THAT(log.Warnings(), IsEmpty());

    Built(Monster());
    StatHelper::SetOpenLogDebug(true);
    Caches().GetModelTemplatePoolNodeAllInfo();
    EXPECT_TRUE(log.Contains("                wolf     False        True      True       True"));
}

}  // namespace
}  // namespace vyr
