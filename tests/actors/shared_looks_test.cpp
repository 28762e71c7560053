// How the shared looks of models are loaded, kept and given up, as scripts see them.

#include "actors/spawn/character_spawn_manager.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "support/models_fixture.h"

namespace vyr {
namespace {

using testing::IsEmpty;

// Gives the tests two ways to look at a shared look: the colour a model shows, and the record kept
// for it.
struct SharedLooks : ModelsTest {
    SharedLooks() {
        Register({{TextureBaseWrap, kEngineModule}, {Texture2DWrap, kEngineModule}});
        // Tint reads one pixel and gives a letter for each channel above 0.5, so a pure green
        // texture gives "g" and a dark one an empty string.
        Run(R"(
            function Tint(model, material)
                local colour = model:GetPartElementMat(material).mainTexture:GetPixel(0, 0)
                return (colour.r > 0.5 and "r" or "") .. (colour.g > 0.5 and "g" or "") .. (colour.b > 0.5 and "b" or "")
            end)");
    }

    // The key joins mesh and material, type and path pattern with bars, and must equal the one the
    // look is filed under. For "Monster" it ends in "|Monster|model/monster/{0}.abnd", with the
    // braces left as they are, since nothing formats the string here. The result is dereferenced,
    // so ask only for a look that was requested before.
    static SpawnData& SharedWolf(const std::string& type = "Monster") {
        return *CharacterSpawnManager::Instance().GetNpcSpawnData("wolf_mesh_wolf_mat|" + type + "|model/" +
                                                                  ToLower(type) + "/{0}.abnd");
    }
};

TEST_F(SharedLooks, AMaterialNamedInMixedCaseFindsItsDescriptionAsItsBundleIsFound) {
    InstallModels();
    Run(R"(blue = Create(Count("made"), Monster, Look("wolf", {"body", "wolf_mesh", "Frost_Mat"}))
           green = Create(Count("made"), NPC, Look("wolf", {"body", "wolf_mesh", "WOLF_MAT"})))");
    ASSERT_TRUE(RunUntilCalled("made", 2));
    EXPECT_EQ(Eval<std::string>("Tint(blue, 'Frost_Mat') .. ' ' .. Tint(green, 'WOLF_MAT')"), "b g");
    EXPECT_EQ(Eval<ModelData*>("blue")->GetInstance().Renderer()->SharedMaterial()->GetShader(),
              ShaderManager::Instance().CharacterTexShader);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

// The loader dies from within Create: no frame runs between the script and the checks, so the
// dummy callback and the failed load are both over when Run returns. The download is withheld
// until later, which keeps the mesh from arriving by itself.
TEST_F(SharedLooks, ALoaderDestroyedByTheDummyCallbackFailsItsLoadAndTheNextModelLoadsTheLook) {
    InstallModels();
    RequireDownload("model/monster/wolf_mesh.abnd");
    const std::string mesh = Util::GetAssetPath("model/monster/wolf_mesh.abnd");
    Run(Format(R"(
        function DestroyTheLoader()
            calls.dummy = (calls.dummy or 0) + 1
            for _, child in ipairs(Engine.SceneObject.Find("BatchManager").transform.children) do
                if child.sceneObject.name == "{0}" then Engine.Object.DestroyNow(child.sceneObject) end
            end
        end
        first = Create(Count("made"), Monster, Wolf(), false, DestroyTheLoader))",
               mesh));
    EXPECT_EQ(Calls("dummy"), 1);
    EXPECT_TRUE(SharedWolf().IsEmpty());
    EXPECT_TRUE(log.Contains("Load resource " + mesh + " failed: its loader was destroyed"));
    EXPECT_TRUE(log.Contains("Model not built, its bundle can be neither loaded nor downloaded: " + mesh +
                             ", sceneKey = 101, look = wolf_mesh_wolf_mat"));

    ServeDownloads();
    Run("second = Create(Count('made'), Monster, Wolf())");
    // Two calls are awaited although one model is new: the first, left without its look by the
    // failure, is built too once the second has the look loaded.
    ASSERT_TRUE(RunUntilCalled("made", 2));
    EXPECT_TRUE(Eval<ModelData*>("first")->IsSkinRenderValid());
    EXPECT_TRUE(Eval<ModelData*>("second")->IsSkinRenderValid());
}

TEST_F(SharedLooks, ABundleWhoseFinishedLoaderAScriptDestroysIsLoadedAgainForTheModelThatWaits) {
    InstallModels();
    RequireDownload("model/monster/wolf_mesh.abnd");
    const std::string bone = Util::GetAssetPath("model/monster/wolf_bone.abnd");
    Run("wolf = Create(Count('made'), Monster, Wolf(), false, Count('dummy'))");
    // The loader may be absent from the list, hence the null check. As the mesh is held back, the
    // bone bundle can finish while the batch still waits, which is the state this test needs.
    const auto loaded = [&] {
        const WWWLoader* loader = BatchManager::instance().FindWWWLoaderFromLoaderList(bone);
        return loader && loader->isDone();
    };
    ASSERT_TRUE(RunUntil(loaded));
    Run(Format(R"(
        for _, child in ipairs(Engine.SceneObject.Find("BatchManager").transform.children) do
            if child.sceneObject.name == "{0}" then Engine.Object.DestroyNow(child.sceneObject) end
        end)",
               bone));
    RunFrames();
    ServeDownloads();
    ASSERT_TRUE(RunUntilCalled("made"));
    EXPECT_TRUE(Eval<ModelData*>("wolf")->IsSkinRenderValid());
    EXPECT_TRUE(log.Contains("Load resource " + bone + " again: its loader was destroyed while a batch waited for it"));
}

TEST_F(SharedLooks, ModelsThatWaitForALookThroughAPurgeAskAgainAndAreBuiltWhenItArrives) {
    InstallModels();
    RequireDownload("model/wing/wolf_mesh.abnd");
    Run(R"(wing = Create(Count("made"), Wing, Wolf(), false, Count("dummy"))
           second = Create(Count("made"), Wing, Wolf())
           gone = Create(Count("gone"), Wing, Wolf()))");
    ASSERT_TRUE(RunUntilCalled("dummy"));
    // As a scene change purges the caches, the script keeps two of the wings.
    CharacterSpawnManager::Instance().ClearAllCache();
    // Destroyed after the purge but before the bundle comes, this wing must neither be built nor
    // called back.
    Run("gone:Destroy()");
    RunFrames(2);
    ServeDownloads();
    ASSERT_TRUE(RunUntilCalled("made", 2));
    EXPECT_TRUE(Eval<ModelData*>("wing")->IsSkinRenderValid());
    EXPECT_TRUE(Eval<ModelData*>("second")->IsSkinRenderValid());
    // The dummy callback has run once already, so a sum of 1 leaves zero calls for the destroyed
    // wing and shows that the purge brought no second dummy.
    EXPECT_EQ(Calls("dummy") + Calls("gone"), 1);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(SharedLooks, AClearedMaterialIsMadeAgainForTheNextModelOfALookThatWasMadeWithIt) {
    InstallModels();
    // A look that is dressed, with an idle copy, and one that is still loading with the material from the cache.
    Run(R"(function Reduced() local look = Wolf(); look:setUseSubAnimRes(); return look end
           first = Create(Count("made"), Monster, Wolf()); idle = Create(Count("made"), Monster, Wolf()))");
    ASSERT_TRUE(RunUntilCalled("made", 2));
    // The whole script runs without a frame in between: the reduced look is still loading when the
    // material is cleared, and the next model is asked for straight afterwards.
    Run(R"(idle:Destroy()
           loading = Create(Count("made"), Monster, Reduced())
           models:ManualClearMaterialCache("wolf_mat")
           next = Create(Count("made"), Monster, Wolf()))");
    ASSERT_TRUE(RunUntilCalled("made", 4));
    Run(R"(later = Create(Count("made"), Monster, Wolf()))");
    ASSERT_TRUE(RunUntilCalled("made", 5));
    EXPECT_EQ(Eval<std::string>("Tint(next, 'wolf_mat') .. Tint(loading, 'wolf_mat') .. Tint(later, 'wolf_mat')"),
              "ggg");
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(SharedLooks, APlayerWhoseCachedMaterialIsClearedWhileItsLookLoadsIsDressedWithTheMaterialMadeAgain) {
    InstallModels();
    // Follows the total behind "made", which counts on through both rounds and any warm-up: with
    // one warm-up, in the first round, the waits are for 1, 2 and 3.
    int made = 0;
    // Each with a mesh that is not cached yet, so that the build waits while its parts hold the cached material.
    for (const auto& [type, mesh] : {std::pair{"MainRole", "head_mesh"}, {"OtherRole", "helm_mesh"}}) {
        // The round needs hero_mat in the cache before it starts. If the round before left it
        // there, as its last check expects, no extra model is made.
        if (!CachedMaterial("characters/hero_mat")) {
            Run(R"(warm = Create(Count("made"), MainRole, Look("hero", {"body", "body_mesh", "hero_mat"})))");
            ASSERT_TRUE(RunUntilCalled("made", ++made));
        }
        // Doubled braces come out of Format as single ones, so the first part reads {"head",
        // "head_mesh", "hero_mat"} in the first round.
        Run(Format(R"(hero = Create(Count("made"), {0}, Look("hero", {{"head", "{1}", "hero_mat"}},
                                                           {{"body", "body_mesh", "hero_mat"}}))
                      models:ManualClearMaterialCache("hero_mat"))",
                   type, mesh));
        ASSERT_TRUE(RunUntilCalled("made", ++made)) << type;
        RunFrames();
        const auto& materials = Eval<ModelData*>("hero")->GetInstance().Renderer()->SharedMaterials();
        ASSERT_EQ(materials.size(), 1u) << type;
        EXPECT_TRUE(materials[0] && materials[0]->MainTexture()) << type;
        EXPECT_EQ(materials[0].Get(), CachedMaterial("characters/hero_mat")) << type << ": cached again";
    }
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

}  // namespace
}  // namespace vyr
