/*
 * Packs small effects, plays them and judges the result by counting pixels of known colours in
 * rendered frames. The base fixture supplies a display, an orthographic camera and the sample's
 * particle shaders; a test adds content, installs it and then plays it, and content has to be
 * added before `InstallEffects`. Object sizes are chosen so that the expected counts follow from
 * 16 pixels to a unit. The last fixture uses a larger picture and plays the sample's own effects.
 */
#include "assets/shading/shader_manager.h"
#include "fx/components/particle_system_clipper.h"
#include "fx/effects/scene_fx.h"
#include "platform/engine/particles/particle_renderer.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/lua/glue/glue.h"
#include "support/effects_fixture.h"
#include "support/pixels.h"
#include "tools/art/canvas.h"
#include "tools/art/recipe.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

using Kind = SceneFx::SceneFxType;

constexpr char kEffectFolder[] = "assetbundle/android/effect/";

// `value()` throws if the file cannot be read, so missing sample content fails the test at once.
Bytes SampleFile(const std::string& path) {
    return ReadFile(VYR_SAMPLE_CONTENT "/" + path).value();
}

/// A camera on black, which sees the square from -2 to 2 at 16 pixels to a unit, and the sample's particle shaders.
struct FxLookTest : EffectsTest {
    explicit FxLookTest(int side = 64) {
        OpenTestDisplay(side, side);
        camera.GetSceneObject().SetTag("MainCamera");
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(2);
        camera.SetBackgroundColor(kBlack);
        for (const std::string file : {"particles.shader", "particle_rim.shader"}) {
            // One file may hold several shaders, and each is added to the manager.
            for (Shader* shader : Shader::Parse(SampleFile("assetbundle/android/shader/shaderex.abnd/" + file))) {
                ShaderManager::Instance().AddShader(shader);
            }
        }
    }

    /// "square": one still particle of side 2, whose material tints a yellow picture green.
    void AddSquare(const std::string& shader = "Additive") {
        // Yellow (1, 1, 0) times the tint (0, 1, 1) is pure green. Neither picture nor tint is
        // green alone, so counting green pixels proves that both were applied.
        content.Add({{"Texture/yellow.png", art::Canvas(2, 2, {1, 1, 0, 1}).Png()},
                     {"Texture/Lime.material.json", R"({"shader": "S5/Particles/)" + shader + R"(",
                        "properties": {"_MainTex": "yellow.png", "_TintColor": [0, 1, 1, 1]}})"}},
                    kEffectFolder);
        // No rate, no speed and one burst of one particle keep the picture the same whenever the
        // frame is drawn.
        AddEffect("Square", R"({"components": [{"class": "ParticleRenderer", "materials": ["Lime"]},
            {"class": "ParticleSystem", "startSpeed": 0, "startSize": 2, "rate": 0, "bursts": [{"count": 1}]}]})");
    }
    static std::shared_ptr<SceneFx> Play(std::string_view name, Kind kind = Kind::None) {
        const auto fx = CSceneFxManager::Instance().CreateSceneFx();
        // Loading takes a while, so the effect is returned once it is playing. Callers can draw a
        // frame right away.
        fx->Create(name, {}, kind, FxWeight::DestroyOnLoad);
        EXPECT_TRUE(RunUntil([&] { return fx->GetFX()->IsPlaying(); }));
        return fx;
    }

    // Made before the constructor's body runs, which then sets it up.
    Camera& camera = *SceneObject::Create("camera")->AddComponent<Camera>();
};

TEST_F(FxLookTest, AnEffectIsDrawnWithTheMaterialAndPictureThatThePackerListed) {
    AddSquare();
    InstallEffects();
    // The packer's lists use the lower-case name "square.prefab" and give the material's own
    // picture as well as the material.
    Run(R"(local needs = FxManager.FxdependInfo.m_ResourcesInfo["square.prefab"]
           assert(table.concat(needs, " ") == "Texture/Lime.mat Texture/yellow.png")
           assert(FxManager.MatdependInfo.m_ResourcesInfo.Lime.shader == "S5/Particles/Additive"))");
    const auto fx = Play("square");
    // The effect's bundles go; the template keeps what it needs.
    ASSERT_TRUE(RunUntil([] { return BatchManager::instance().LoaderCount() == 1; }));
    // The particle's side of 2 units is 32 pixels.
    EXPECT_EQ(CountPixels(DrawFrame(), kGreen), 32 * 32);
    fx->Destroy();
    EXPECT_EQ(CountPixels(DrawFrame(), kBlack), 64 * 64);
}

TEST_F(FxLookTest, ThePackerNamesWhatAnEffectLacks) {
    // Packing happens while the files are visited, so an empty visitor is enough to bring out the
    // errors. Without an error the result is empty, and the expectations below fail.
    const auto error_of = [](const ContentFiles& files) -> std::string {
        try {
            TestContent().Add(files, kEffectFolder).Release().ForEachFile([](const pack::PackedFile&) {});
            return "";
        } catch (const Error& failure) {
            return failure.what();
        }
    };
    EXPECT_THAT(error_of({{"a.object.json", R"({"components": [{"materials": ["gone"]}]})"}}),
                testing::HasSubstr(R"("a.prefab" needs "Texture/gone.mat")"));
    // Suffixes in any case, as everywhere.
    EXPECT_THAT(error_of({{"a.Object.JSON", R"({"components": [{"materials": ["gone"]}]})"}}),
                testing::HasSubstr(R"("a.prefab" needs "Texture/gone.mat")"));
    EXPECT_THAT(error_of({{"m.material.json", R"({"shader": "S", "properties": {"_MainTex": "gone.png"}})"}}),
                testing::HasSubstr("gone.png: cannot be read"));
    EXPECT_THAT(error_of({{"a.prefab.abnd/a.object.json", R"({"x": {"$asset": "b", "bundle": "effect/b.abnd"}})"}}),
                testing::HasSubstr(R"("a.prefab" needs "b")"));
}

TEST_F(FxLookTest, ABoltIsVisibleOnAnEffectWithoutALine) {
    AddEffect("bare", "{}");
    InstallEffects();
    // The bolt runs 2 units along x and is 0.5 wide, which makes 32 by 8 pixels. The effect is
    // empty, so the call itself must supply what it draws with.
    Play("bare")->SetLightningEffect({2, 0, 0}, kRed, 0.5f, 5, 0);
    EXPECT_EQ(CountPixels(DrawFrame(), kRed), 32 * 8);
}

TEST_F(FxLookTest, TheClipperKeepsEffectsInsideThePanelAndLeavesSharedMaterialsAlone) {
    AddSquare("AlphaBlended");
    InstallEffects();
    SceneObject& list = *SceneObject::Create("list");
    // At this scale 100 panel units are one world unit. The panel's centre at 50 and its size of
    // 100 cover x from 0 to 1 and y from -0.5 to 0.5.
    list.GetTransform().SetLocalScale(Vector3(0.01f));
    UIPanel& panel = *list.AddComponent<UIPanel>();
    panel.SetClipping(UIPanel::Clipping::SoftClip);
    panel.SetRect(50, 0, 100, 100);

    const auto fx = Play("square");
    const auto& renderer = *fx->GetSceneobject()->GetComponent<ParticleRenderer>();
    const Ref<Material> shared = renderer.SharedMaterial();
    // The effect goes under the list before the clipper is added, so it is already there to be
    // clipped.
    fx->GetFX()->Parent(&list.GetTransform());
    list.AddComponent("ParticleSystemClipper");
    // The square reaches from -1 to 1 and the panel shows one unit of it each way: 16 by 16
    // pixels.
    EXPECT_EQ(CountPixels(DrawFrame(), kGreen), 16 * 16);
    const Material* own = renderer.SharedMaterial();

    // Moves the window to x from 0.5 to 1.5. The square ends at 1, which leaves half a unit, 8
    // pixels wide; column 44 lies at x = 0.75, inside it.
    panel.SetClipOffset({50, 0});
    const Image scrolled = DrawFrame();
    EXPECT_EQ(CountPixels(scrolled, kGreen), 8 * 16);
    EXPECT_TRUE(PixelIs(scrolled, 44, 32, kGreen));
    // Moving the panel must adjust the copy already made, not make another one.
    EXPECT_EQ(renderer.SharedMaterial(), own);
    EXPECT_EQ(shared->GetShader()->Name(), "S5/Particles/AlphaBlended");

    // The copies that the clipper made stay with the effect that it clipped: the next one, outside any panel, is whole.
    const Handle<SceneObject> object = fx->GetSceneobject();
    fx->Destroy();
    RunFrames();
    const auto next = Play("square");
    // Asserted, not merely expected, because `renderer` is a reference into this object and is
    // used again just below.
    ASSERT_EQ(next->GetSceneobject(), object) << "the cache hands the object out again";
    EXPECT_EQ(renderer.SharedMaterial(), shared.Get());
    EXPECT_EQ(CountPixels(DrawFrame(), kGreen), 32 * 32);
    next->Destroy();

    // Without a panel or an effect the clipper must report the missing shader and carry on.
    SceneObject::Create()->AddComponent<ParticleSystemClipper>();
    RunFrames();
    EXPECT_TRUE(log.Contains("particle_shader  is null"));
}

TEST_F(FxLookTest, ABillboardTurnsToTheCameraWithoutTiltingAndARimShowsOnlyAtAnAngle) {
    auto& quad = *SceneObject::Create()->AddComponent<MeshRenderer>();
    quad.SetSharedMesh(Mesh::Quad());
    quad.SetSharedMaterial(MakeAsset<Material>(Shader::Find("S5/Particles/TransparentRim")));
    // Seen head-on, the rim shader adds nothing at the centre; turned by 60 degrees, the same
    // pixel is lit.
    EXPECT_TRUE(PixelIs(DrawFrame(), 32, 32, kBlack));
    quad.GetTransform().SetEulerAngles({0, 60, 0});
    EXPECT_TRUE(PixelIs(DrawFrame(), 32, 32, {0.1f, 0.175f, 0.25f, 1}, 4));

    Register({{SceneObjectWrap, kEngineModule}, {CameraFacingBillboardWrap}});
    Lua().SetGlobal("quad", &quad.GetSceneObject());
    Run("quad:AddComponent(CameraFacingBillboard)");
    // The quad must face along x even though the camera is 30 units up, so height is ignored. From
    // the second place, straight above, no horizontal direction is left and the quad has to keep
    // its earlier one; the order of the two places therefore matters.
    for (const Vector3& camera_place : {Vector3(5, 30, 0), Vector3(0, 30, 0)}) {
        camera.GetTransform().SetPosition(camera_place);
        RunFrames();
        EXPECT_LT(Distance(quad.GetTransform().Forward(), kRight), 1e-4f);
    }
}

TEST_F(FxLookTest, AScrollingTextureMovesWithTheTimeUnlessItIsHeldStill) {
    const auto stripes = MakeAsset<Texture2D>(2, 1);
    stripes->SetPixel(0, 0, kGreen);
    // Point filtering keeps the two texels apart, so a pixel shows one or the other and no blend.
    stripes->SetFilter(FilterMode::Point);
    stripes->Apply();
    const auto material = MakeAsset<Material>(Shader::Find("S5/Particles/UVScroll/Additive"));
    material->SetMainTexture(stripes);
    material->SetVector("_Scroll", {1, 0, 0, 0});
    auto& quad = *SceneObject::Create()->AddComponent<MeshRenderer>();
    quad.SetSharedMesh(Mesh::Quad());
    quad.SetSharedMaterial(material);

    // Column 28 is at x = -0.25, the middle of the left texel on a quad of side 1. Half a second
    // at a scroll of 1 shifts the picture by half its width, to the middle of the other texel.
    const auto changes_in_half_a_second = [] {
        const Color before = ToColor(DrawFrame().Pixel(28, 32));
        RunFor(0.5);
        return !PixelIs(DrawFrame(), 28, 32, before, 30);
    };
    EXPECT_TRUE(changes_in_half_a_second());
    // With this at 0 the scroll value stays set but no longer moves the picture.
    material->SetFloat("_Fancy", 0);
    EXPECT_FALSE(changes_in_half_a_second());
}

struct SampleEffectsTest : FxLookTest {
    static constexpr int kSide = 256;
    // `kSide` is a static constant, so it can be passed to the base before this object exists.
    SampleEffectsTest() : FxLookTest(kSide) {}
};

TEST_F(SampleEffectsTest, EachLightsUpThePictureAndOnlyTheCampfireLasts) {
    // The pictures come from the art recipe and the remaining effect files from the sample folder;
    // both must be in place before installing.
    content.Add(art::Recipe::Make({"effect textures"}).Files());
    for (const std::string& file : pack::ListFiles(Format("{0}/{1}", VYR_SAMPLE_CONTENT, kEffectFolder))) {
        content.Add({{kEffectFolder + file, SampleFile(kEffectFolder + file)}});
    }
    InstallEffects();
    // Not black, so that dark parts of an effect also stand out from the background.
    const Color ground{0.1f, 0.14f, 0.1f, 1};
    camera.SetBackgroundColor(ground);
    camera.SetOrthographicSize(3.5f);
    camera.GetTransform().SetPosition({0, 6, -8});
    camera.GetTransform().LookAt({0, 1, 0});

    // `peak` is the time in seconds after the start at which the picture is taken. The campfire
    // has to come last: it keeps burning and would spoil the check that the picture is bare again
    // after a one-shot effect.
    const struct {
        const char* name;
        Kind kind;
        double peak;
    } effects[] = {{"skill/hit", Kind::PlayOnceDestroy, 0.05},
                   {"skill/burst", Kind::PlayOnceDestroy, 0.2},
                   {"SceneEffect/campfire", Kind::PlayLoop, 6}};
    for (const auto& [name, kind, peak] : effects) {
        SCOPED_TRACE(name);
        // The returned pointer is dropped, so the effect has to live on without its caller.
        Play(name, kind);
        RunFor(peak);
        const Image picture = DrawFrame();
        SaveScreenshot(picture, Format("effect {0}", Split(name, '/')[1]));
        // More than 500 of the 65536 pixels must differ clearly from the ground.
        EXPECT_LT(CountPixels(picture, ground, 40), kSide * kSide - 500);
        RunFor(1.5);
        // Ties two answers together: after a one-shot each pixel is ground again, while the
        // looping effect must still be seen.
        EXPECT_EQ(CountPixels(DrawFrame(), ground) == kSide * kSide, kind == Kind::PlayOnceDestroy);
    }
    EXPECT_THAT(log.Warnings(), testing::IsEmpty());
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace vyr
