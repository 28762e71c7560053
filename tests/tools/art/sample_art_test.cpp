/*
 * Checks the art kit and the sample art built with it, mostly by what gets drawn: a model is
 * written as glTF, packed into a bundle, loaded back and rendered, and the pixels are compared or
 * counted. `Import` makes that round trip, `AddCamera` fixes how many pixels a unit takes, and
 * `Hold` freezes a clip so that a frame does not depend on time. The drawing tests open the
 * display before they add a camera. The last two also save their frames as pictures.
 */
#include <gtest/gtest.h>

#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/scene_object.h"
#include "support/content.h"
#include "support/pixels.h"
#include "tools/art/recipe.h"
#include "tools/art/sound.h"
#include "tools/sample_art/actors.h"
#include "tools/sample_art/colors.h"
#include "tools/sample_art/scenery.h"

namespace vyr::art {
namespace {

/// Puts the model in the scene by way of a glTF file and a bundle, with an unlit material of that texture.
SceneObject& Import(const Model& model, const Canvas& texture = Canvas(1, 1, kWhite)) {
    const auto bundle = OpenBundle({{"model.glb", model.ToGlb()}, {"texture.png", texture.Png()}});
    SceneObject& object = *bundle->Load<ObjectTemplate>("model")->Instantiate();
    const Ref<Material> material = TestMaterial();
    material->SetMainTexture(bundle->Load<Texture2D>("texture"));
    // All renderers share one material, so a model of several parts must find its colours in a
    // single texture.
    for (Renderer* renderer : object.GetComponentsInChildren<Renderer>()) renderer->SetSharedMaterial(material);
    return object;
}

// Freezes `clip` at the fraction `t` of its length. The clip has to play before its state is
// changed, and speed 0 keeps later frames from moving it on. ClampForever lets `t` = 1 mean the
// last pose.
void Hold(SceneObject& object, const std::string& clip, float t) {
    auto& player = *object.GetComponent<AnimationPlayer>();
    player.SetWrapMode(WrapMode::ClampForever);
    // A failure here leaves this function only; the calling test goes on.
    ASSERT_TRUE(player.Play(clip));
    player.State(clip)->SetSpeed(0);
    player.State(clip)->SetTime(t * player.GetClip(clip)->Length());
}

// `half_height` is half of what the view shows from bottom to top: 4 on a display 64 pixels high
// gives 64 / 8 = 8 pixels to a unit.
Camera& AddCamera(Vector3 position, Vector3 target, float half_height) {
    Camera& camera = *SceneObject::Create("camera")->AddComponent<Camera>();
    camera.GetTransform().SetPosition(position);
    camera.GetTransform().LookAt(target);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(half_height);
    camera.SetBackgroundColor(kBlack);
    return camera;
}

TEST(ArtKit, ShapesAreClosedAndFaceOutwards) {
    // The shapes stand away from the origin, so that a missing or inverted face changes the sum
    // below.
    const Vector3 at{3, -2, 5};
    // Expected volumes by hand: the rounded box has no flat part left and is an octahedron of
    // radius 1, so 4/3. Four sides of radius 1 make a square of area 2, which gives the cylinder
    // of length 5 its 10 and the cone of height 3 its 2.
    const std::pair<MeshBuilder, float> kVolumes[] = {
        {MeshBuilder().Box(at, {1, 2, 3}), 6},
        {MeshBuilder().RoundedBox(at, {2, 2, 2}, 1), 4.0f / 3},
        {MeshBuilder().Ball(at, {1, 2, 1}, 64), 8 * kPi / 3},
        {MeshBuilder().Cylinder(at, at + Vector3(0, 3, 4), 1, 1, 4), 10},
        {MeshBuilder().Cone(at, at - kUp * 3.0f, 1, 4), 2},
    };
    for (const auto& [mesh, expected] : kVolumes) {
        float volume = 0;
        // Each triangle spans a signed tetrahedron with the origin. Over a closed surface that
        // faces outwards these add up to the volume, wherever the origin lies.
        for (auto corner = mesh.Vertices().begin(); corner != mesh.Vertices().end(); corner += 3) {
            volume += Dot(corner[0].position, Cross(corner[1].position, corner[2].position)) / 6;
        }
        EXPECT_NEAR(volume, expected, expected / 100);
    }
    // A flat sheet encloses no volume, so its normal is checked instead.
    EXPECT_EQ(Ground({0, 0, 4, 6}).NormalAt(0), kUp);
}

TEST(ArtKit, StrokesHaveSmoothEdgesAndKeepTheirColourOverNothing) {
    const Image image = Canvas(16, 16, kTransparent)
                            .RoundedRect({0, 0, 8.5f, 16}, 4, kRed)
                            .Disc({4, 8}, 2, Faded(kBlue, 0.5f))
                            .ToImage();
    EXPECT_TRUE(PixelIs(image, 0, 0, kTransparent));
    // The rectangle ends at x = 8.5 and covers half of pixel 8. That halves the alpha, while the
    // red must not mix with the transparent background.
    EXPECT_TRUE(PixelIs(image, 8, 8, Faded(kRed, 0.5f)));
    EXPECT_TRUE(PixelIs(image, 4, 8, {0.5f, 0, 0.5f, 1}));
}

TEST(ArtKit, ASoundLoadsAtItsLength) {
    // The tone would last until 2.4 seconds, and its echo longer; both must be cut at 0.5.
    const auto bundle =
        OpenBundle({{"tone.wav", Sound(0.5f).Add({.start = 0.4f, .seconds = 2}).Echo(0.3f, 0.5f).Wav()}});
    EXPECT_NEAR(bundle->Load<AudioClip>("tone")->Length(), 0.5f, 1e-3f);
}

TEST(ArtKit, AModelKeepsItsSidesTextureAndMotionThroughGltf) {
    OpenTestDisplay();
    AddCamera({0, 0, -10}, {}, 4);  // 8 pixels to a unit.
    // An arm that reaches right from (1, 0), seen only from -Z, with a texture that is red below and green above.
    MeshBuilder arm;
    arm.Bone(1).Quad({1, -0.5f, 0}, {1, 0.5f, 0}, {3, 0.5f, 0}, {3, -0.5f, 0});
    arm.Edit([](MeshBuilder::Vertex& vertex, Vector3) { vertex.uv.y = vertex.position.y + 0.5f; });
    // Bone places are in model space: the shoulder is at (1, 0, 0) although its parent is at (-1,
    // 0, 0).
    const Model model{
        .parts = {{"arm", arm}},
        .bones = {{"root", -1, {-1, 0, 0}}, {"shoulder", 0, {1, 0, 0}}},
        .clips = {{"raise", 1, [](Pose& pose, float t) { pose[1].turn.z = 90 * t, pose[0].shift.x = -3 * t; }}}};
    SceneObject& object = Import(model, Canvas(8, 8).Paint([](Vector2 uv) { return uv.y < 0.5f ? kRed : kGreen; }));

    Hold(object, "raise", 0);
    Image screen = DrawFrame();
    EXPECT_TRUE(PixelIs(screen, 48, 30, kRed));
    EXPECT_TRUE(PixelIs(screen, 48, 34, kGreen));
    EXPECT_EQ(CountPixels(screen, kBlack), 64 * 64 - 16 * 8);

    object.GetTransform().SetPosition({0.5f, 0, 0});
    Hold(object, "raise", 1);
    screen = DrawFrame();
    // The arm now points up from the shoulder at x = 1 - 3 + 0.5 = -1.5, which is pixel 32 - 12 =
    // 20. Its lower, red edge has turned to the right of that and the green one to the left.
    EXPECT_TRUE(PixelIs(screen, 22, 44, kRed));
    EXPECT_TRUE(PixelIs(screen, 18, 44, kGreen));
    EXPECT_EQ(CountPixels(screen, kBlack), 64 * 64 - 16 * 8);
}

TEST(SampleArt, IsTheSameEachTimeAndPacksWithHandWrittenContent) {
    const Content art = Recipe::MakeAll();
    EXPECT_TRUE(art.Files() == Recipe::MakeAll().Files());
    const TempFolder generated, package;
    art.WriteTo(generated.Path());
    TestContent written;
    written.AddBundle("fx.abnd", {{"bundle.json", R"({"include": {"dot.png": "_art/particles/glow.png"}})"}});
    // Reads both folders anew at each call, so the second call below meets the added bundle.
    const auto pack = [&] { WritePackage(pack::Release({written.Path(), "", {generated.Path()}}), package.Path()); };
    pack();

    const auto open = [&](const std::string& name) {
        return AssetBundle::OpenFile(package.Path("assetbundle/android/" + name));
    };
    EXPECT_TRUE(open("fx.abnd")->Load<Texture2D>("dot"));
    EXPECT_TRUE(open("sound/ui/click.abnd")->Load<AudioClip>("click"));
    EXPECT_EQ(open("model/characters/hero_anim.abnd")->Load<AnimationClip>("run")->GetWrapMode(), WrapMode::Loop);
    EXPECT_TRUE(open("model/monster/material_datas.abnd")->Load<TextAsset>("boar"));

    // The generated art already has a bundle at this path. Two sources for one bundle are an error
    // even when their files differ.
    written.AddBundle("sound/ui/click.abnd", {{"other.txt", ""}});
    EXPECT_THROW(pack(), Error);
}

TEST(SampleArt, EveryClipOfEveryActorMovesWhatIsSeen) {
    OpenTestDisplay(256, 256);
    AddCamera({5, 4, 8}, {0, 0.9f, 0}, 1.5f).SetBackgroundColor(Rgb(0x7FB85A));
    const std::pair<const char*, Model> kActors[] = {
        {"hero", Hero()}, {"slime", Slime()}, {"boar", Boar()}, {"chest", Chest()}};
    // The pair is copied, as the loop edits the meshes of its model.
    for (auto [name, model] : kActors) {
        for (Part& part : model.parts) part.mesh = SamplePalette().Apply(part.mesh);
        SceneObject& actor = Import(model, SamplePalette().Picture());
        Image sheet(256 * std::ssize(model.clips), 512, TextureFormat::RGB24);
        for (int column = 0; const Clip& clip : model.clips) {
            // A motion that returns the way it came has equal poses at 0.25 and 0.75, but not at
            // 0.3 and 0.75.
            Hold(actor, clip.name, 0.3f);
            const Image early = DrawFrame();
            Hold(actor, clip.name, 0.75f);
            const Image late = DrawFrame();
            EXPECT_TRUE(early.Pixels() != late.Pixels()) << name << ' ' << clip.name;
            sheet.Paste(early, 256 * column, 256);
            sheet.Paste(late, 256 * column++, 0);
        }
        SaveScreenshot(sheet, name);
        // The next actor stands in the same place and would be drawn together with this one.
        DestroyNow(&actor);
    }
}

TEST(SampleArt, EachPieceOfSceneryShowsOnTheGround) {
    OpenTestDisplay(640, 400);
    AddCamera({-6, 13, -20}, {0, 0.8f, 0}, 4.6f);
    Import({.parts = {{"grass", Ground({-20, -20, 40, 40})}}}, GrassTexture());
    // Lifted a little, as the road would otherwise lie in the same plane as the grass.
    Import({.parts = {{"road", Ground({-1, -8, 4, 16})}}}, PavingTexture()).GetTransform().SetPosition({0, 0.01f, 0});
    const std::pair<MeshBuilder, Vector3> kPieces[] = {
        {PineTree(), {-5, 0, 2}},          {LeafyTree(), {5.5f, 0, -1}},   {Rock(), {-5.5f, 0, -2}},
        {Wall(3), {-1.5f, 0, 3}},          {DoorLeaf(2, 2.4f), {1, 0, 3}}, {LiftPlatform(3), {-3, 0.5f, -3.5f}},
        {PressurePlate(1.5f), {1, 0, -2}},
    };
    Image screen = DrawFrame();
    // The grass fills the view.
    EXPECT_EQ(CountPixels(screen, kBlack), 0);
    for (const auto& [mesh, position] : kPieces) {
        Import({.parts = {{"piece", mesh}}}, SceneryTexture()).GetTransform().SetPosition(position);
        // The new frame is drawn first, then swapped with the old one. Pieces stay in the scene,
        // so one hidden behind earlier pieces or under the ground leaves the frame unchanged and
        // fails.
        const Image before = std::exchange(screen, DrawFrame());
        EXPECT_TRUE(before.Pixels() != screen.Pixels()) << ToText(position);
    }
    SaveScreenshot(screen, "scenery");
}

}  // namespace
}  // namespace vyr::art
