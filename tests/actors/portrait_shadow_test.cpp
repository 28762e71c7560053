// What is drawn of a built model: its skin, its portrait and its shadow.

#include <cstring>
#include <filesystem>

#include "actors/glue/glue.h"
#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "actors/portraits/avatar_manager.h"
#include "actors/portraits/my_avatar.h"
#include "actors/shadow/character_shadow.h"
#include "client/core/config/common_const.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/light.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/projector.h"
#include "platform/engine/render/scene/render_settings.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/system/system_info.h"
#include "platform/lua/glue/glue.h"
#include "support/actors_fixture.h"
#include "support/arm_model.h"
#include "support/glue_abuse.h"
#include "support/near.h"
#include "support/pixels.h"
#include "tools/art/recipe.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/events/ui_event_listener.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/sprites/ui_sprite.h"

namespace vyr {
namespace {

using namespace test_models;
using testing::ElementsAre;
using testing::IsEmpty;

/// A skin is shaded, so its colour is only roughly that of its texture.
constexpr int kShading = 70;
// What white ground comes to under the shadow: half of its brightness.
constexpr Color kShadowGray{0.5f, 0.5f, 0.5f, 1};

// Shared set-up for tests that read pixels back. The helpers keep to round scales, so an expected
// pixel can be worked out from a world position: on a screen of 64, the world point x = 1 seen
// straight on is at pixel 32 + 8 = 40.
class Looks : public ActorsTest {
protected:
    Looks() { LiftInputAtEnd(); }

    // Bundles that a test adds or replaces go in before this call. The screen is square, and its
    // side sets how many pixels a unit of the world takes.
    void Open(int side = 64) {
        OpenTestDisplay(side, side);
        InstallModels();
        ShaderManager::Instance().Init();
    }

    // Runs frames until the instance is there, so callers may use its renderer and transform at
    // once. The reference is to a pooled object: after Destroy, a later Build can hand out the
    // same address for another model.
    static ModelData& Build(Record record = Hero(), EntityType type = EntityType::MainRole) {
        ModelData& model = *ModelDataManager::Instance().CreateModelData(1, type, {}, std::move(record));
        EXPECT_TRUE(RunUntil([&] { return model.IsInstanceObjValid(); }));
        return model;
    }

    /// On a screen of 64 pixels, a unit is 8.
    static Camera& AddCamera(Vector3 position, Vector3 angles) {
        Camera& camera = *SceneObject::Create("camera")->AddComponent<Camera>();
        camera.GetTransform().SetPosition(position);
        camera.GetTransform().SetEulerAngles(angles);
        camera.SetOrthographic(true);
        // Half the height of the view, so 8 units span the 64 pixels.
        camera.SetOrthographicSize(4);
        camera.SetBackgroundColor(kBlack);
        camera.SetDepth(-1);
        // The UI has a camera of its own; without this mask a sprite would be drawn by both.
        camera.SetCullingMask(~(1u << CommonConst::UILayer));
        return camera;
    }

    static void AddGround(Color color = kWhite) {
        auto& ground = *SceneObject::Create("ground")->AddComponent<MeshRenderer>();
        ground.SetSharedMesh(Mesh::Quad());
        ground.SetSharedMaterial(TestMaterial(color));
        // Turned to lie flat and scaled by 40, far past the 8 units that the camera of a small
        // screen sees, so no edge of it shows.
        ground.GetTransform().SetLocalPose({}, FromEuler({90, 0, 0}), Vector3(40));
    }

    static Light& AddSun(Vector3 angles) {
        Light& sun = *SceneObject::Create("sun")->AddComponent<Light>();
        sun.GetTransform().SetEulerAngles(angles);
        return sun;
    }

    /// In the middle of the screen, on which a unit is a pixel.
    UISprite& AddSprite() {
        UIRoot& root = UIRoot::Create(false, CommonConst::UILayer);
        // Keeps even the smallest test screen from falling below the minimum height, which would
        // scale the UI and end the match of units and pixels.
        root.minimumHeight = 1;
        root.UpdateScale();
        // The UI camera clears depth alone, so what the world camera drew stays visible around the
        // sprite and through its transparent parts.
        root.GetSceneObject().GetComponentInChildren<Camera>()->SetClearMode(ClearMode::Depth);
        // Panels are brought up to date by this step of the frame. Each call adds another root and
        // another step, so a test calls this once.
        steps.Add(FramePhase::Simulate, UIPanel::UpdatePanel);
        SceneObject& object = *SceneObject::Create("sprite", &root.GetTransform());
        object.SetLayer(CommonConst::UILayer);
        return *object.AddComponent<UISprite>();
    }

    // With is_clone the portrait shows a copy and the model stays where it is; without it the
    // model itself is moved away to be portrayed. The result is null if the model is still loading
    // or the device lacks the texture support.
    static std::shared_ptr<MyAvatar> Portrait(ModelData& model, bool is_clone, int side = 64) {
        return AvatarManager::Instance().CreateAvatar(&model, side, side, 1.3f, is_clone);
    }

    // The light is an offset from the model to where the light stands, not a direction of its
    // rays: {-8, 8, 0} is up and to the left, and throws the shadow to the right. The shadow
    // object is shared, so a second call would set up the same one anew.
    static CharacterShadow& CastShadow(ModelData& model, Vector3 light) {
        CharacterShadow& shadow = *CharacterShadow::CreateProjectShadow();
        shadow.SetShadowCullingMask(1 << CommonConst::UserLayer);
        // The same layer casts the shadow and is left out as a receiver, so the model does not
        // darken itself.
        shadow.SetProjectIgnoreLayer(1 << CommonConst::UserLayer);
        shadow.SetTarget(&model, light, 0);
        return shadow;
    }
};

// The camera looks along -z at the wolf's box, which is a unit wide and so covers 8 by 8 pixels
// around the middle. Each block puts the material back before the next one, as the later numbers
// build on the value of shaded.
TEST_F(Looks, SkinsTakeLightFogAndTheModelEffects) {
    Open();
    AddCamera({0, 0.5f, 10}, {0, 180, 0});
    // The material the renderer draws with, so a change here shows in the next frame.
    Material& skin = *Build(Wolf(), EntityType::Monster).GetInstance().Renderer()->SharedMaterial();
    const auto green = [] { return DrawFrame().Pixel(32, 32).g; };
    EXPECT_TRUE(PixelIs(DrawFrame(), 32, 32, kGreen, kShading));

    // Shines the way the camera looks, and so lights the face that is seen.
    Light& sun = AddSun({0, 180, 0});
    const int sunlit = green();
    // Now it shines from behind the wolf, and the visible face has only the light that does not
    // come from the sun.
    sun.GetTransform().SetEulerAngles({});
    const int shaded = green();
    EXPECT_GT(sunlit, shaded + 60);
    EXPECT_GT(shaded, 100);
    skin.SetFloat("_intensity", 1.5f);
    EXPECT_NEAR(green(), shaded * 1.5, 3);
    skin.SetFloat("_intensity", 1);

    skin.SetMainColor({1, 1, 1, 0.5f});
    // The opaque shader ignores alpha. The transparent ones below blend by it: half of the shaded
    // green over black leaves half its value.
    EXPECT_EQ(green(), shaded);
    const ShaderManager& shaders = ShaderManager::Instance();
    for (Shader* shader : {shaders.CharacterTranspartShader, shaders.CharacterEtcTranspartShader}) {
        skin.SetShader(shader);
        EXPECT_NEAR(green(), shaded / 2, 3);
    }
    skin.SetShader(shaders.GetDefaultShader());
    // Two layers at alpha 0.5 over black: the far side gives about 128, and the near side 128 / 2
    // + 128 = 192.
    EXPECT_NEAR(green(), 192, 3);  // Unlit, and the far side shows too.
    skin.SetShader(shaders.CharacterTexShader);

    // Counts the pixels that are not background: 0 when the skin is wholly dissolved, 8 * 8 = 64
    // when it is whole. Halfway, the pattern decides which pixels go, so the test accepts 4 to 60.
    const auto covered = [&](float amount) {
        skin.SetFloat("_Amount", amount);
        return 64 * 64 - CountPixels(DrawFrame(), kBlack);
    };
    EXPECT_EQ(covered(1), 0);
    EXPECT_NEAR(covered(0.5f), 32, 28);
    EXPECT_EQ(covered(0), 64);

    // The wolf stands more than 9 units from the camera and the fog is full at 5, so nothing of
    // its own colour is left.
    RenderSettings::Current() = {.fog = true, .fogColor = kBlue, .fogEndDistance = 5, .lightmaps = {}};
    EXPECT_TRUE(PixelIs(DrawFrame(), 32, 32, kBlue));
}

/// A part of two boxes, a unit to either side of the origin, in one mesh of two primitives with one material: as a
/// modelling tool exports a mesh whose faces were assigned in two goes.
Bytes TwoPrimitivePart() {
    art::Model model;
    model.parts.push_back({"left", test_models::Box(kRoot, {-1, 0.5f, 0}, Vector3(1)), "skin"});
    model.parts.push_back({"right", test_models::Box(kRoot, {1, 0.5f, 0}, Vector3(1)), "skin"});
    model.bones = Bones();
    const Bytes glb = model.ToGlb();
    // Copied byte by byte, since an offset into the string need not be aligned for a 32-bit read.
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        std::memcpy(&value, glb.data() + at, sizeof value);
        return value;
    };
    ArmModel joined;  // As a writer of the file.
    // A GLB has a header of 12 bytes, then chunks of length, type and data. With 1000 bytes of
    // JSON from offset 20, the length of the binary chunk is at 1020 and its data starts at 1028.
    const size_t json_size = word(12);
    joined.json = ParseJson(glb.substr(20, json_size));
    joined.buffer = glb.substr(28 + json_size, word(20 + json_size));
    Json& primitives = joined.json["meshes"][0]["primitives"];
    // A copy, so the second mesh stays in the file, though no node will show it. The material
    // index is overwritten because the exporter may have numbered the two apart.
    Json second = joined.json["meshes"][1]["primitives"][0];
    second["material"] = primitives[0]["material"];
    primitives.push_back(second);
    for (Json& node : joined.json["nodes"]) {
        // Without this the right box would be drawn by its old node too, and the test would pass
        // even if the second primitive were dropped. The skin goes along with the mesh, as glTF
        // allows a skin only on a node that has one.
        if (node.value("mesh", -1) == 1) node.erase("mesh"), node.erase("skin");
    }
    return joined.Glb();
}

TEST_F(Looks, AMonstersPartOfTwoPrimitivesIsDrawnWhole) {
    content.AddBundle("model/monster/twin_mesh.abnd", {{"meshHolder.part.glb", TwoPrimitivePart()}});
    Open();
    AddCamera({0, 0.5f, 10}, {0, 180, 0});
    Build(Look("wolf", {{"body", "twin_mesh", "wolf_mat"}}), EntityType::Monster);
    const Image screen = DrawFrame();
    // The box centres are a unit to either side of the middle, hence 8 pixels.
    EXPECT_TRUE(PixelIs(screen, 32 - 8, 32, kGreen, kShading));
    EXPECT_TRUE(PixelIs(screen, 32 + 8, 32, kGreen, kShading));
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(Looks, APortraitShowsItsModelLiveAndTurnsWithADrag) {
    Open();
    // Far above the hero, this camera sees only its background, so green on the screen means that
    // neither portrait nor model covers it.
    AddCamera({0, 100, 0}, {}).SetBackgroundColor(kGreen);
    // The scene's fog stays on during the test, yet the portrait has to show the model's own
    // colours.
    RenderSettings::Current() = {.fog = true, .fogEndDistance = 5, .lightmaps = {}};
    ModelData& hero = Build();
    UISprite& sprite = AddSprite();
    const auto avatar = Portrait(hero, /*is_clone=*/true);
    ASSERT_TRUE(avatar->SetUiSprite(&sprite, true));
    avatar->CreateAvatarPreview(&sprite);
    // The collider takes the size of the portrait, which makes the whole picture draggable.
    EXPECT_TRUE(Near(sprite.GetSceneObject().GetComponent<BoxCollider>()->Size(), {64, 64, 0}));
    EXPECT_TRUE(Near(hero.GetTransform()->Position(), {}));

    // The camera aims a little above the feet. The weapon is on the viewer's left.
    RunFrames();
    Image screen = DrawFrame();
    EXPECT_TRUE(PixelIs(screen, 32, 45, kRed, kShading));
    EXPECT_TRUE(PixelIs(screen, 17, 58, kBlue, kShading));
    EXPECT_TRUE(PixelIs(screen, 47, 58, kGreen));
    EXPECT_TRUE(PixelIs(screen, 32, 10, kGreen));

    const UIEventListener& listener = *avatar->GetEventListener();
    // A handle turns false once its object is gone, which later tells the old copy from the
    // refreshed one.
    const Handle<SceneObject> copy = SceneObject::Find("avatar");
    // A drag without a press must not count. Only the 10 after the press turns the copy, a degree
    // for each pixel: 0 - 10 is 350; had the 50 counted, it would be 300.
    listener.onDrag(nullptr, {50, 0});
    listener.onPress(nullptr, true);
    listener.onDrag(nullptr, {10, 0});
    EXPECT_NEAR(copy->GetTransform().EulerAngles().y, 350, 0.01f);
    avatar->ReverseRotate(true);
    // Reversed, the drag adds: 350 + 190 = 540, which is 180 degrees. The weapon changes sides,
    // from pixel 17 to 64 - 17 = 47.
    listener.onDrag(nullptr, {190, 0});
    EXPECT_TRUE(PixelIs(DrawFrame(), 47, 58, kBlue, kShading));

    // A refreshed copy keeps the angle and the clip, and outlives its model.
    EXPECT_TRUE(avatar->SetAvatarAnimation("idle", WrapMode::Once));
    EXPECT_TRUE(avatar->RefreshAvatar());
    hero.Destroy();
    RunFor(1.5);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(SceneObject::Find("avatar")->GetComponent<AnimationPlayer>()->IsPlaying("idle"));
    // With its model destroyed there is nothing to copy afresh, so the call fails and the copy on
    // show is kept.
    EXPECT_FALSE(avatar->RefreshAvatar());
    EXPECT_TRUE(PixelIs(DrawFrame(), 47, 58, kBlue, kShading));

    avatar->Destroy();
    EXPECT_EQ(CountPixels(DrawFrame(), kGreen), 64 * 64);
    // The sprite and its listener outlive the portrait, so Destroy has to take its handler and its
    // atlas off them.
    EXPECT_FALSE(listener.onDrag || sprite.Atlas());
    for (const char* name : {"avatar", "AvatarObject", "FullAvatarCam"}) EXPECT_FALSE(SceneObject::Find(name)) << name;
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(Looks, PortraitsHaveTheirOwnPlacesAndAreReleasedOnce) {
    Open();
    const auto loading = ModelDataManager::Instance().CreateModelData(1, EntityType::NPC, {}, Wolf());
    // The model was requested but no frame has run, so it has no instance to portray. This refusal
    // logs nothing, as the exact list of warnings below shows.
    EXPECT_FALSE(Portrait(*loading, false));
    ModelData &wolf = Build(Wolf(), EntityType::Monster), &hero = Build();
    // A device that cannot draw into such a texture gets no portrait, and no place is used up.
    SystemInfo& device = SystemInfo::Current();
    for (bool* supports : {&device.supports_render_textures, &device.supports_argb32_render_textures}) {
        *supports = false;
        EXPECT_FALSE(Portrait(wolf, false));
        *supports = true;
    }
    EXPECT_THAT(log.Warnings(), ElementsAre(testing::HasSubstr("RenderTextures is not supported"),
                                            testing::HasSubstr("RenderTextureFormat.ARGB32 is not supported")));
    log.Clear();
    const auto first = Portrait(wolf, false);
    const Handle<SceneObject> shown = wolf.GetInstanceObj();
    // Portrayed models are parked far below the world, each at its own height. The first still
    // gets -2020 after the refused attempts, and the second -2040 although the first is gone by
    // then.
    EXPECT_TRUE(Near(wolf.GetPosition(), {0, -2020, 0}));
    EXPECT_EQ(shown->GetTransform().Child(0).GetSceneObject().Layer(), CommonConst::AvatarLayer);
    EXPECT_EQ(wolf.GetInstance().Renderer()->Quality(), 2);
    first->SetBoxColliderInfo({}, {});
    EXPECT_THAT(log.Warnings(), ElementsAre(testing::StartsWith("Set Avatar info error: mUISprite is null")));

    // The second portrait gets the first one's texture and sprite, and must keep them.
    UISprite& sprite = AddSprite();
    first->SetUiSprite(&sprite, true);
    first->Destroy();
    const auto second = Portrait(hero, false);
    EXPECT_TRUE(Near(hero.GetPosition(), {0, -2040, 0}));
    second->SetUiSprite(&sprite, true);
    second->CreateAvatarPreview(&sprite);
    // A second release of the first portrait, at a time when its texture and sprite already serve
    // the other one.
    first->DestroyFromMgr();
    // Had the texture gone back to the pool, a request of the same size and depth could be given
    // it here while the sprite still shows it.
    EXPECT_NE(RenderTexture::GetTemporary(64, 64, 16).Get(), sprite.Atlas()->GetTexture());
    EXPECT_TRUE(second->GetEventListener()->onDrag);

    // Calls on a destroyed portrait do nothing, and the one with a result reports failure.
    first->SetCameraArg(kUp, {}, 5);
    first->SetActive(true);
    EXPECT_FALSE(first->SetUiSprite(&sprite, true));
    AvatarManager::Instance().Clear();
    RunFrames();
    // Both models were portrayed without a copy, and the end of a portrait must not take its model
    // along.
    EXPECT_TRUE(shown && hero.IsInstanceObjValid());
    EXPECT_FALSE(SceneObject::Find("FullAvatarCam"));
}

TEST_F(Looks, TheShadowFallsAwayFromTheLightAndFollowsItsModel) {
    Open();
    AddGround();
    AddCamera({0, 20, 0}, {90, 0, 0});
    ModelData& hero = Build();
    CharacterShadow& shadow = CastShadow(hero, {-8, 8, 0});
    shadow.SetArg(4, 20, 0.5f, 128, 0, 0);
    Image screen = DrawFrame();
    // Seen from above, +x is right and +z is up. Pixel 42 is 1.25 units to the right of the hero,
    // away from the light; the same distance to the left, and the spot 1.25 further up, stay lit.
    EXPECT_TRUE(PixelIs(screen, 42, 32, kShadowGray, 6));
    EXPECT_TRUE(PixelIs(screen, 22, 32, kWhite));
    EXPECT_TRUE(PixelIs(screen, 42, 42, kWhite));
    const Projector& projector = *SceneObject::Find("ProjectShadowObj/ChildCamProjector")->GetComponent<Projector>();
    // The distance from light to model, the root of 8 * 8 + 8 * 8, is 11.31. Starting there, the
    // projector leaves alone what lies between the light and the model.
    EXPECT_NEAR(projector.nearClipPlane, 11.31f, 0.01f);
    EXPECT_NEAR(projector.GetSceneObject().GetComponent<Camera>()->FarClipPlane(), 13.31f, 0.01f);

    hero.SetPosition(Vector3(0, 0, 2));
    // Two units along z are 16 pixels: 32 + 16 = 48.
    EXPECT_TRUE(PixelIs(DrawFrame(), 42, 48, kShadowGray, 6));
    shadow.SetArg(4, 0.5f, 0, 128, 0, 0);
    // Along the light, this spot of ground is 1.25 * 0.71 = 0.88 further than the hero's feet:
    // beyond a second argument of 0.5, but well within 20.
    EXPECT_TRUE(PixelIs(DrawFrame(), 42, 48, kWhite));
    shadow.SetArg(4, 20, 0, 128, 0, 0);
    RunFrames();

    // Disabled directly, its child stays active but must draw nothing.
    shadow.SetEnabled(false);
    EXPECT_TRUE(PixelIs(DrawFrame(), 42, 48, kWhite));
    shadow.SetActive(true);
    EXPECT_TRUE(PixelIs(DrawFrame(), 42, 48, kShadowGray, 6));
    hero.SetPosition(Vector3(0, 0, -2));
    RunFrames();
    // The third argument is 0 by now, not the 0.5 under which the shadow moved with the hero, so
    // the projector keeps the place it had for z = 2.
    EXPECT_TRUE(Near(projector.GetTransform().Position(), {-8, 8, 2}));

    // Nor does it follow whoever gets the pooled model next.
    shadow.SetTarget(&hero, {-8, 8, 0}, 0);
    hero.Destroy();
    // The check below means something only if the pool really hands out the same object again.
    ASSERT_EQ(&Build(), &hero);
    RunFrames();
    EXPECT_TRUE(Near(projector.GetTransform().Position(), {-8, 8, 2}));
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(Looks, TheSamplesActorsAreBuiltAndDrawn) {
    // The sample's hero takes the place of the fixture's.
    std::filesystem::remove_all(content.Path() + "/assetbundle/android/model/characters");
    // Added before the models are installed, so that the hero built below is the sample's.
    content.Add(art::Recipe::Make({"actors"}).Files());
    Open(512);
    AddGround({0.45f, 0.62f, 0.36f, 1});
    AddCamera({0, 6.2f, 9}, {30, 180, 0}).SetOrthographicSize(3.2f);
    AddSun({50, 140, 0});
    RenderSettings::Current().ambientLight = {0.45f, 0.45f, 0.5f, 1};
    Image before = DrawFrame();
    // Tells whether the picture has changed since the last call, and keeps the new one for the
    // next. Each actor is thus compared with the scene just before it was added.
    const auto appears = [&] {
        RunFrames();
        const Image earlier = std::exchange(before, DrawFrame());
        return earlier.Pixels() != before.Pixels();
    };

    ModelData& hero = Build(Look(
        "hero",
        {{"body", "hero_body", "hero_mat"}, {"hair", "hero_hair", "hero_mat"}, {"weapon", "hero_weapon", "hero_mat"}}));
    EXPECT_TRUE(appears());
    for (const auto& [name, type, place] : {std::tuple{"slime", EntityType::Monster, Vector3(2.2f, 0, 2)},
                                            {"boar", EntityType::Monster, {-2, 0, 2.5f}},
                                            {"chest", EntityType::Item, {0.4f, 0, 3.2f}}}) {
        ModelData& model = Build(Look(name, {{"body", name, Format("{0}_mat", name)}}), type);
        model.SetPosition(place);
        EXPECT_TRUE(model.GetInstance().Renderer()->SharedMaterial()->MainTexture()) << name;
        EXPECT_TRUE(appears()) << name;
    }
    CastShadow(hero, {-5, 9, 5}).SetArg(2.5f, 5, 0.5f, 512, 0, 0);
    EXPECT_TRUE(appears());

    UISprite& sprite = AddSprite();
    // Counted from the middle of the screen: 256 - 160 - 90 leaves a margin of 6 pixels at the
    // left, and the same at the top, for a portrait of 180.
    sprite.GetTransform().SetLocalPosition({-160, 160, 0});
    const auto avatar = Portrait(hero, true, 180);
    avatar->SetUiSprite(&sprite, true);
    avatar->CreateAvatarPreview(&sprite);
    avatar->SetCameraPosition({0, 0.9f, 0});
    EXPECT_TRUE(appears());
    SaveScreenshot(before, "sample_actors");
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(Looks, ScriptsReachThemAndCannotBreakThem) {
    Open(8);
    Register({{VisualPropertyInfoWrap},
              {AvatarManagerWrap},
              {Singleton_AvatarManagerWrap},
              {MyAvatarWrap},
              {CharacterShadowWrap},
              {ModelDataWrap}});
    // Part names are stored in lower case, and Lua counts them from 1.
    Run(R"(
        look = VisualPropertyInfo.New()
        assert(look:GetInfo() == "NullVisualInfo")
        look:addPartElement("Head", "head_mesh", "hero_mat")
        look:setBoneAndAnim("hero_bone", "hero_anim")
        assert(look.partCount == 1 and look.partName[1] == "head" and look:GetInfo() == "BoneName = hero_bone")
        local before = VisualPropertyInfo.GetSubAnimNameList()
        VisualPropertyInfo.SetSubAnimNameList({"run"})
        assert(#before == 7 and VisualPropertyInfo.GetSubAnimNameList()[1] == "run"))");
    EXPECT_THAT(ErrorOf("VisualPropertyInfo.New(1)"),
                testing::HasSubstr("invalid arguments to ctor method: VisualPropertyInfo.New"));

    // The model is built from the very record that the script filled in.
    Lua().SetGlobal("hero", &Build(Eval<Record>("look")));
    // This portrait has no sprite, and so no listener either. In the frame of their creation both
    // masks of the shadow read -1, even the one just written; a frame later the 6 has taken hold
    // and the other reads 0.
    Run(R"(
        avatar = AvatarManager.GetInstance():CreateAvatar(hero, 8, 8, 1, false)
        assert(avatar:SetAvatarAnimation("run", 2) and avatar:RefreshAvatar() and not avatar:GetEventListener())
        MyAvatar.New(hero, Vector3(0, -500, 0), 8, 8, 1, true):Destroy()
        shadow = CharacterShadow.CreateProjectShadow()
        shadow:SetActive(false)
        shadow:SetActive(true)
        shadow.ShadowCullingMask = 6
        assert(shadow == CharacterShadow.CreateProjectShadow())
        assert(shadow.ShadowCullingMask == -1 and shadow.ProjectIgnoreLayer == -1))");
    RunFrames();
    Run("assert(shadow.ShadowCullingMask == 6 and shadow.ProjectIgnoreLayer == 0)");

    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        if (entry.full_name == "VisualPropertyInfo" || entry.full_name == "CharacterShadow" ||
            Contains(entry.full_name, "Avatar")) {
            // The glue is given live objects of the kinds it expects, so misuse gets past a mere
            // check for null.
            AbuseGlue(Lua(), entry, "{look, avatar, shadow, hero, AvatarManager.Instance}");
        }
    }
    // Harm done to an object may show only at its next update, so frames are run after the misuse.
    RunFrames(2);
}

}  // namespace
}  // namespace vyr
