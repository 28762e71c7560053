// What the effects on a model look like.

#include <filesystem>

#include "assets/loading/sync_res_loader.h"
#include "fx/model_effects/dissolve.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scenes.h"
#include "platform/packages/shatter/shatter.h"
#include "support/models_fixture.h"
#include "support/pixels.h"
#include "tools/art/recipe.h"

namespace vyr {
namespace {

using testing::IsEmpty;

// With 8 pixels to a unit, 64 pixels show 8 units, so places from -4 up to just below 4 on either
// axis are in the picture.
constexpr int kSide = 64;
constexpr float kPixelsPerUnit = 8;

/// A camera without perspective that looks along +Z at a black background. The origin is in the middle of the picture.
struct ModelEffectsTest : ModelsTest {
    // The drawn files have to be in the content folder before InstallModels runs, and the display
    // has to be open before a test draws its first frame. Art of the same path as a file of the
    // fixture goes through the same content.Add.
    explicit ModelEffectsTest(const std::vector<std::string>& art = {"model extras", "effect textures"}) {
        // The sample's hero takes the place of the fixture's.
        if (std::ranges::count(art, "actors"))
            std::filesystem::remove_all(content.Path() + "/assetbundle/android/model/characters");
        const art::Content drawn = art::Recipe::Make(art);
        for (const auto& [path, data] : drawn.Files()) content.Add({{path, data}});
        OpenTestDisplay(kSide, kSide);
        InstallModels();
        SceneObject* eye = SceneObject::CreateKept("Eye");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the height of the view: 64 / 8 / 2 = 4 units above the
        // middle and 4 below. That is what makes the mapping in Draw come out right.
        camera->SetOrthographicSize(kSide / kPixelsPerUnit / 2);
        camera->SetBackgroundColor(kBlack);
    }
    // Makes an empty error log a condition of each test here, on top of what the test itself
    // expects.
    ~ModelEffectsTest() override { EXPECT_THAT(log.Errors(), IsEmpty()); }

    /// Runs a frame, and gives the colour at a place in the camera's plane.
    static Color Draw(float x, float y) {
        // The cast cuts towards zero and the middle is pixel 32: 0.5 gives 32 + 4 = 36, 0.55 gives
        // 32 + 4 = 36 too, and -1 gives 24. Each call of Draw runs a frame, so two calls in a row
        // see an effect at two different moments.
        const auto pixel = [](float units) { return kSide / 2 + static_cast<int>(units * kPixelsPerUnit); };
        return ToColor(DrawFrame().Pixel(pixel(x), pixel(y)));
    }
    // Whatever is not background counts as lit, out of 64 * 64 = 4096 pixels. This runs a frame as
    // well.
    static int DrawAndCountLit() { return kSide * kSide - CountPixels(DrawFrame(), kBlack); }

    /// A gray slab of scenery.
    static SceneObject& Slab(Vector3 center, Vector3 size) {
        SceneObject& slab = *SyncResLoader::LoadSceneObjectFromBundle("model/item/chest_prefab.abnd")->Instantiate();
        // The origin goes to the underside, half the height below the center asked for. The ground
        // slab with center -0.5 and height 1 gets its origin at -1, so that its top lies at 0.
        slab.GetTransform().SetLocalPose(center - kUp * size.y * 0.5f, {}, size);
        const auto gray = MakeAsset<Material>(ShaderManager::Instance().SceneTexShader.Get());
        gray->SetMainColor({0.4f, 0.4f, 0.4f, 1});
        slab.GetComponent<MeshRenderer>()->SetSharedMaterial(gray);
        return slab;
    }

    // Set up by the constructor for a view along +Z from z = -10. Tests that need another view
    // move it, after which Draw's places count from the camera's new middle.
    Handle<Camera> camera;
};

TEST_F(ModelEffectsTest, MaterialEditsTouchOneModelAndCanBeUndoneAgainAndAgain) {
    Build("a", "Monster, Wolf()");
    Build("b", "Monster, Wolf()").SetPosition({2, 0, 0});
    const Color normal = Draw(0, 0.5f);
    ASSERT_GT(normal.g, 0.8f);

    // Half of the model's green is left over the black background. The second wolf has the same
    // look, so it would fade along if the shared material were edited.
    Run("a:ChangeMaterialAlpha(0.5)");
    EXPECT_NEAR(Draw(0, 0.5f).g, normal.g / 2, 0.02f);
    EXPECT_NEAR(Draw(2, 0.5f).g, normal.g, 0.02f);
    // Undoing twice in a row must be harmless, and the next edit must still take hold after it.
    Run("a:SetNormalEffect(); a:SetNormalEffect(); a:GetPartElementMat('wolf'):SetFloat('_intensity', 0)");
    EXPECT_LT(Draw(0, 0.5f).g, 0.02f);
    Run("assert(a:GetPartElementMat('bear') == nil); a:SetNormalEffect()");
    EXPECT_EQ(Draw(0, 0.5f), normal);

    Run("a:ChangeMaterial('frost_mat')");
    // The material may have to be loaded first, so frames are drawn until the blue of frost_mat
    // appears.
    ASSERT_TRUE(RunUntil([] { return Draw(0, 0.5f).b > 0.8f; }));
    Run("a:SetHideObject(true)");
    EXPECT_EQ(Draw(0, 0.5f), kBlack);
    // The first wolf goes while it is hidden and wears another material. Neither may show on the
    // wolf built next.
    Run("a:Destroy()");
    Build("heir", "Monster, Wolf()");
    EXPECT_EQ(Draw(0, 0.5f), normal);
}

TEST_F(ModelEffectsTest, WhatAScriptMakesOfAModelsOwnMaterialsNeverReachesTheNextModelOfTheLook) {
    Register({{CameraWrap, kEngineModule}, {ShaderWrap, kEngineModule}});
    Run(R"(function Skin(model) return model:GetInstanceObj():GetComponentInChildren("SkinnedMeshRenderer") end)");
    const Handle<SceneObject> object = Build("wolf", "Monster, Wolf()").GetInstanceObj();
    // Taken before a script reads the renderer's material, this is the one that the look shares.
    // Each later wolf is compared with it by identity, not just by colour.
    const Ref<Material> look = Eval<ModelData*>("wolf")->GetInstance().Renderer()->SharedMaterial();
    const Color normal = Draw(0, 0.5f);
    // Each first takes the renderer's own material, as a script that reads it once does; three rounds of each.
    for (const char* edit : {"wolf:ChangeMaterialColor('_Color', material.color * 0.5)",
                             "material.color = material.color * 0.5", "wolf:ChangeMaterialAlpha(0.5)",
                             "wolf:ChangeMaterialShader(Engine.Shader.Find('S5/Character/Unlit/Transparent')) "
                             "material.color = Color(1, 1, 1, 0.5)",
                             "wolf:SetBlinkEffect(0.5, 0)"}) {
        for (int round = 0; round < 3; ++round) {
            // Reading material gives the renderer a copy of its own, which the edit then works on
            // or replaces. The variable is global, so the script still holds the copy after the
            // wolf is gone.
            Run(Format("material = Skin(wolf).material; {0}", edit));
            RunFrames(3);
            EXPECT_NE(Draw(0, 0.5f), normal) << edit;
            Run("wolf:Destroy()");
            Build("wolf", "Monster, Wolf()");
            // Without the same object the checks below would prove nothing, since a fresh one
            // would carry no traces of the edit. Hence the assertion that ends the test.
            ASSERT_EQ(Eval<ModelData*>("wolf")->GetInstanceObj(), object) << "the cache hands the object out again";
            EXPECT_EQ(Draw(0, 0.5f), normal) << edit << ", round " << round;
            EXPECT_EQ(Eval<ModelData*>("wolf")->GetInstance().Renderer()->SharedMaterial(), look) << edit;
            // The copy has to die with the model, or one would be left behind for each round.
            Run("assert(not Engine.Object.IsAlive(material))");
        }
    }
    // Undone while the model lives, the edits go back to the look's material, not to the copy that was read.
    Run("material = Skin(wolf).material; wolf:ChangeMaterialAlpha(0.5); wolf:SetNormalEffect()");
    EXPECT_EQ(Draw(0, 0.5f), normal);
    EXPECT_EQ(Eval<ModelData*>("wolf")->GetInstance().Renderer()->SharedMaterial(), look);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelEffectsTest, AFlashSwingsUntilItIsClosed) {
    Build("wolf", "Monster, Wolf()");
    const Color normal = Draw(0, 0.5f);
    for (int time = 0; time < 2; ++time) {
        // White leaves the model's colour as it is and black puts it out. The swing between them
        // must therefore come near the normal green and near zero within the 30 frames sampled.
        Run("wolf:OpenFlashEffect(Color(1, 1, 1), Color(0, 0, 0), 2)");
        std::vector<float> greens;
        for (int frame = 0; frame < 30; ++frame) greens.push_back(Draw(0, 0.5f).g);
        EXPECT_NEAR(std::ranges::max(greens), normal.g, 0.03f);
        EXPECT_LT(std::ranges::min(greens), 0.03f);
        Run("wolf:CloseFlashEffect()");
        EXPECT_EQ(Draw(0, 0.5f), normal);
    }
}

TEST_F(ModelEffectsTest, ABlinkBrightensBrieflyAlsoOnAnObjectThatBlinkedBefore) {
    // The second life starts after a wolf that blinked was destroyed, so a state left behind by
    // the first blink would show here.
    for (int life = 0; life < 2; ++life) {
        Build("wolf", "Monster, Wolf()");
        // Starting dark leaves room to brighten. The expected peak is 1 + 5 * sin(7 / 30), about
        // 2.16 times the normal green, and 0.3 times that is still below 1, where the colour would
        // be cut off.
        Run("wolf:ChangeMaterialColor('_Color', Color(0.3, 0.3, 0.3))");
        const Color normal = Draw(0, 0.5f);
        Run("wolf:SetBlinkEffect(0.29, 6)");
        RunFrames(7);
        EXPECT_NEAR(Draw(0, 0.5f).g / normal.g, 1 + 5 * std::sin(7.0f / 30), 0.05f);
        // This Draw runs one more frame, by which time the blink has ended and taken its
        // brightness back.
        EXPECT_EQ(Draw(0, 0.5f), normal);
        Run("wolf:Destroy()");
    }
}

TEST_F(ModelEffectsTest, AFadeDestroysItsOwnModelAndNoOther) {
    const int id = Build("wolf", "Monster, Wolf()").GetId();
    const Color normal = Draw(0, 0.5f);
    // Ten fixed steps of delay, and fifty of fade: it takes at least a second.
    Run("wolf:SetFadeOutEffect(0.19, 0.5, true)");
    // Counted as one step a frame, these 34 and the one that Draw runs make 35: ten of delay and
    // 25 of the fifty of fade, hence half the green. The 27 after it make 62, past the sixty of
    // the whole course.
    RunFrames(34);
    EXPECT_NEAR(Draw(0, 0.5f).g, normal.g / 2, 0.02f);
    RunFrames(27);
    EXPECT_FALSE(Models().GetModelData(id));

    Build("wolf", "Monster, Wolf()");
    Run("wolf:SetFadeOutEffect(0, 1, true)");
    RunFrames(20);
    // The wolf goes in the middle of its fade. Sixty frames are more than the fade had left, so a
    // fade still running would have dimmed or destroyed the heir by then.
    Run("wolf:Destroy()");
    Build("heir", "Monster, Wolf()");
    RunFrames(60);
    EXPECT_EQ(Draw(0, 0.5f), normal);
}

TEST_F(ModelEffectsTest, DissolvesRunTheirCourseAndRemoveThemselves) {
    ModelData& wolf = Build("wolf", "Monster, Wolf()");
    // A larger model gives more lit pixels, so that half of them can be told from all and from
    // none.
    wolf.SetScale(3);
    const int whole = DrawAndCountLit();
    // The order matters: the first dissolve leaves nothing lit, and the second has to bring the
    // same wolf back to its full count. Halfway, a quarter of the whole either way is allowed.
    for (const auto& [name, seconds, end] :
         {std::tuple("DissolveTime_Decease", 4.0 / 3, 0), std::tuple("DissolveTime_Birth", 2.0, whole)}) {
        const Handle<Component> dissolve = wolf.AddComponent(name, false);
        RunFor(seconds / 2);
        EXPECT_NEAR(DrawAndCountLit(), whole / 2, whole / 4) << name;
        RunFor(seconds / 2);
        EXPECT_EQ(DrawAndCountLit(), end) << name;
        // The handle goes empty once the component has taken itself off the model.
        EXPECT_FALSE(dissolve);
    }
}

TEST_F(ModelEffectsTest, TheHeadLightBrightensAndTheShadowDarkensTheGround) {
    // Looks straight down from a height of 10, so that the places given to Draw lie on the ground.
    camera->GetTransform().SetLocalPose({0, 10, 0}, FromEuler({90, 0, 0}), Vector3(1));
    Slab({0, -0.5f, 0}, {8, 1, 8});
    // Hidden, the wolf does not cover the ground that is measured, while its light and its shadow
    // still work.
    Build("wolf", "Monster, Wolf()").SetHideObject(true);
    const Color ground = Draw(0, 0);

    // The light is opened twice without a close between. The ground then has to show a single
    // light: twice as bright below the wolf, and unchanged 2.5 units to the side.
    Run("wolf:OpenHeadLight(2, 1, 8); wolf:OpenHeadLight(4, 0, 1)");
    EXPECT_NEAR(Draw(0, 0).r, 2 * ground.r, 0.03f);
    EXPECT_EQ(Draw(2.5f, 0), ground);
    Run("wolf:CloseHeadLight(); wolf:OpenCircleShadow(true)");
    EXPECT_NEAR(Draw(0, 0).r, ground.r / 2, 0.03f);
    // This place is about 0.92 units from the middle, and beyond the edge of the round shadow.
    EXPECT_EQ(Draw(0.65f, 0.65f), ground);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(ModelEffectsTest, TheGhostTrailsThePresentMainRoleWhileItMoves) {
    // Three units down, the wolf stays out of the row at height 0.5 that is looked at later.
    Build("wolf", "Monster, Wolf()").SetPosition({0, -3, 0});
    Run("wolf:OpenMotionGhost()");
    EXPECT_EQ(log.Count("OpenMotionGhost: Only main role support motion ghost effect"), 1);
    Build("first", "MainRole, Hero()");
    // A main role that has opened and closed the ghost is destroyed, and another model is built
    // before the hero. The ghost opened next must follow the hero and not what became of the
    // first.
    Run("first:OpenMotionGhost(); first:CloseMotionGhost(); first:Destroy()");
    Build("tenant", "Item, Chest()").SetHideObject(true);

    ModelData& hero = Build("hero", "MainRole, Hero()");
    Run("hero:OpenMotionGhost()");
    // The scene is replaced while the ghost is open, so whatever draws the trail has to outlive
    // the change.
    Scenes::Load("loading", Scenes::Mode::Replace);
    RunFrames();
    Color behind;
    // Six steps of one unit, with the camera following at half the speed. At the last step the
    // hero is at 2 and the camera at 1, so place -1 in the picture is 0 in the world, where the
    // hero stood two steps before.
    for (int x = -3; x <= 2; ++x) {
        hero.SetPosition({x, 0, 0});
        // The camera's own motion does not carry the trail along.
        camera->GetTransform().SetPosition({x / 2.0f, 0, -10});
        behind = Draw(-1, 0.5f);
    }
    EXPECT_GT(behind.r, 0.2f);
    EXPECT_LT(behind.r, 0.6f);
    // One frame in which nothing moved is enough for the trail to be gone there.
    EXPECT_EQ(Draw(-1, 0.5f), kBlack);

    // The three numbers set z, y and x in that order, so the hero jumps from x = 2 to x = 3. With
    // the camera at 1, place 1 is where it stood before, and a closed ghost leaves nothing there.
    Run("hero:CloseMotionGhost(); hero:SetPosition(0, 0, 3)");
    EXPECT_EQ(Draw(1, 0.5f), kBlack);
    // No camera but the test's own is left once the ghost is closed.
    EXPECT_EQ(Camera::All().size(), 1u);
}

TEST_F(ModelEffectsTest, AWeaponTrailFollowsTheBladeAndLeavesNothingOnAParkedObject) {
    ModelData& wolf = Build("wolf", "Monster, Wolf()");
    wolf.ImmediateDir(kRight);
    // Counted before the trail is opened, to tell at the end whether the trail left a child on the
    // bone.
    const int parts = wolf.GetBoneByName("Bip_Prop1")->ChildCount();
    const int still = DrawAndCountLit();
    Run("wolf:OpenWeaponTrail()");
    for (int step = 0; step < 5; ++step) {
        // Goes down by half a unit a frame, from 0 to -2, so that the blade sweeps over a surface.
        // The wolf stays within the picture, which keeps the count of its own pixels the same.
        wolf.SetPosition({0, -0.5f * step, 0});
        RunFrames();
    }
    EXPECT_GT(DrawAndCountLit(), still + 30);
    Run("wolf:CloseWeaponTrail()");
    EXPECT_EQ(DrawAndCountLit(), still);

    Run("wolf:Destroy()");
    EXPECT_EQ(Build("heir", "Monster, Wolf()").GetBoneByName("Bip_Prop1")->ChildCount(), parts);
}

TEST_F(ModelEffectsTest, HighlightsOutlineTheModel) {
    Build("wolf", "Monster, Wolf()");
    // Pixel 36 of the row, just beside the wolf, where only an outline can be lit.
    const auto outline = [] { return Draw(0.55f, 0.5f); };
    Run("wolf:ConstantHighLightOn(Color(1, 0, 0))");
    EXPECT_GT(outline().r, 0.2f);
    // Both ends of the flash are blue, so the moment of the swing does not matter. It has to win
    // over the constant red, which is still on.
    Run("wolf:FlashHighLightOn(Color(0, 0, 1), Color(0, 0, 1), 2)");
    EXPECT_GT(outline().b, 0.2f);
    Run("wolf:FlashHighLightOff(); wolf:ConstantHighLightOff(); wolf:OnceHighLight(Color(0, 1, 0))");
    // The highlight lasts for a single frame: this call sees it, and the next one sees black.
    EXPECT_GT(outline().g, 0.2f);
    EXPECT_EQ(outline(), kBlack);

    Run("wolf:ConstantHighLightOn(Color(1, 0, 0)); wolf:Destroy()");
    Build("heir", "Monster, Wolf()");
    EXPECT_EQ(outline(), kBlack);
}

TEST_F(ModelEffectsTest, ShatteringLeavesPiecesInPlaceOfTheModel) {
    Build("wolf", "Monster, Wolf()");
    // The wolf refuses to be made breakable, and triggering it all the same must do no harm.
    Run("assert(not wolf:SetEnableShatter(2, 2, true)); wolf:TriggerShatter()");
    const Handle<SceneObject> object = Build("chest", "Item, Chest()").GetInstanceObj();
    Run(R"(local id = chest:GetId()
           assert(chest:SetEnableShatter(2, 2, true))
           chest:TriggerShatter()
           assert(models:GetModelData(id) == nil))");
    // A shattered object is destroyed, not parked, since its pieces have taken its place.
    EXPECT_FALSE(object);
    EXPECT_GE(ObjectRegistry::Count<Shatter>(), 2u);
    EXPECT_GT(DrawAndCountLit(), 30);
    EXPECT_FALSE(Build("next", "Item, Chest()").GetInstanceObj()->GetComponent<Shatter>());
}

TEST_F(ModelEffectsTest, SceneryIsTranslucentWhileItHidesTheMainRole) {
    Register({{ModelEffectManagerWrap}, {Singleton_ModelEffectManagerWrap}});
    Build("hero", "MainRole, Hero()");
    // Stands between the camera at z = -10 and the hero at 0.
    SceneObject& wall = Slab({0, 0, -5}, {2, 6, 1});
    wall.SetLayer(Layers::Find("Transparent"));
    // The slab's origin is at its underside, y = -3. Half of a height of 1, scaled by 6, puts the
    // collider's center 3 units above it, in the middle of the slab at 0.
    wall.AddComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    const Color opaque = Draw(0, 0.5f);
    EXPECT_EQ(opaque.r, opaque.g);

    Run("ModelEffectManager.GetInstance():StartRayScan(Engine.SceneObject.Find('Eye'), hero:GetInstanceObj())");
    EXPECT_GT(Draw(0, 0.5f).r, 0.6f);
    // Two units down there is only black behind the wall, so what is left is the wall's own share
    // of 0.3.
    EXPECT_NEAR(Draw(0, -2).r, opaque.r * 0.3f, 0.02f);
    // Moved by 2, the camera has the hero in view past a wall that reaches 1 unit to each side.
    // Place -2 is now the middle of the wall, which must be opaque again.
    camera->GetTransform().Translate({2, 0, 0});
    EXPECT_EQ(Draw(-2, 0.5f), opaque);
}

/// The sample's boar, fought as the sample's scripts fight it, by a script that has also read its material.
struct SampleFight : ModelEffectsTest {
    SampleFight() : ModelEffectsTest({"actors"}) {
        // From the side, close up.
        camera->GetTransform().SetPosition({10, 0.6f, 0});
        camera->GetTransform().SetEulerAngles({0, -90, 0});
        // The view is 2.4 units high, so the 8 pixels a unit that Draw counts with do not hold
        // here. The fight compares whole pictures and counts of lit pixels instead.
        camera->SetOrthographicSize(1.2f);
        Register({{CameraWrap, kEngineModule}, {AnimationCurveWrap, kEngineModule}});
        // Fell reads the renderer's material before the blink, so that the effects meet a copy and
        // not the look's own, and keeps it in a global. The fade starts half a second after the
        // clip's length and is told not to destroy the model, which the test does itself.
        Run(R"(
            function Boar() return Look("boar", {"body", "boar", "boar_mat"}) end
            function Fell(boar)
                touched = boar:GetInstanceObj():GetComponentInChildren("SkinnedMeshRenderer").material
                boar:SetBlinkEffect(0.2, 2.5)
                local length = boar:GetAnimateLength("die")
                boar:SetAnimation("die", Engine.WrapMode.ClampForever, 1, 0)
                boar:SetFadeOutEffect(length + 0.5, 0.5, false)
            end)");
    }
};

TEST_F(SampleFight, EachNextMonsterAfterADeathIsDrawnAsTheFirstWas) {
    Build("boar", "Monster, Boar()");
    const Image first = DrawFrame();
    SaveScreenshot(first, "boar before the fight");
    const int lit = kSide * kSide - CountPixels(first, kBlack);
    // Guards the comparisons below: two empty pictures would be equal as well.
    ASSERT_GT(lit, 300);
    for (int death = 1; death <= 3; ++death) {
        Run("Fell(boar)");
        ASSERT_TRUE(RunUntil([] { return DrawAndCountLit() == 0; })) << "the boar fades out";
        Run("boar:Destroy()");
        Build("boar", "Monster, Boar()");
        const Image next = DrawFrame();
        SaveScreenshot(next, Format("boar after death {0}", death));
        // Drawn with the look's material and in the pose that it was built in, before any clip plays.
        EXPECT_EQ(kSide * kSide - CountPixels(next, kBlack), lit) << death;
        // The count of lit pixels may agree while the colours differ, so the whole picture is
        // compared too.
        EXPECT_TRUE(next.Pixels() == first.Pixels()) << death;
    }
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

}  // namespace
}  // namespace vyr
