/*
 * Drives the screen effects through Lua and judges them by the pixels of drawn frames. The fixture
 * builds a camera with a checkered board, keeps one frame without effects in `plain`, and each
 * test runs a script, lets simulated time pass and compares new frames with that baseline or with
 * known colours. Effects are components on the object tagged MainCamera, so tests also count them
 * there, or move the tag to another object. Teardown expects an empty engine error log and empties
 * the texture pool, so one test's leftovers don't reach the next.
 */
#include "fx/glue/glue.h"
#include "fx/model_effects/motion_blur.h"
#include "fx/screen/screen_effects.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/scene/scenes.h"
#include "support/allocations.h"
#include "support/engine_log_capture.h"
#include "support/glue_abuse.h"
#include "support/windows_fixture.h"
#include "tools/art/recipe.h"
#include "ui/toolkit/glue/glue.h"

namespace vyr {
namespace {

// The loops run over the size of `a`, so `b` must be at least as large. Differences within the
// tolerance of 12 don't count, so a result of 0 means "equal but for rounding", not identical
// bytes.
int CountDiffering(const Image& a, const Image& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) count += !PixelIs(a, x, y, ToColor(b.Pixel(x, y)), 12);
    }
    return count;
}

/// The main camera sees a board of green and blue squares, and the sample's shaders are in.
struct ScreenTest : WindowsTest {
    static constexpr int kWidth = 320, kHeight = 192, kSquare = 32;
    /// In a green square near the middle.
    static constexpr int kX = kWidth / 2 + kSquare / 2, kY = kHeight / 2 + kSquare / 2;

    // Order matters: the widget and sample shaders are handed to ShaderManager before any script
    // can open an effect that looks one up, and `plain` is drawn last, when the board stands but
    // no effect has been opened.
    ScreenTest() {
        content.Add(art::Recipe::Make({"weather"}).Files());
        CreateUi(kWidth, kHeight);
        std::vector<Ref<Asset>> shaders(LoadWidgetShaders().begin(), LoadWidgetShaders().end());
        for (const char* name : {"gray", "red", "blur", "motion_blur", "twirl"}) {
            shaders.push_back(Shader::Parse(*ReadFile(Format("{0}/screen_{1}.shader", kSampleShaderFolder, name)))[0]);
        }
        ShaderManager::Instance().FindAllSuc(shaders);
        Register({{ImageEffectManagerWrap}, {BlurScreenWrap}, {UIRectWrap}, {UIWidgetWrap}, {UITextureWrap}});
        Run("effects = ImageEffectManager");

        camera = SceneObject::Find("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 500, 0});
        // The board is a child of the camera, so it stays in front of it wherever the camera is.
        // Its colours come from gl_FragCoord, so the squares are 32 screen pixels wide whatever
        // its pose. At (kX, kY) = (176, 112) that gives 176 / 32 + 112 / 32 = 5 + 3 = 8, which is
        // even and therefore green.
        board = SceneObject::Create("board", &camera->GetTransform());
        board->GetTransform().SetLocalPose({0, 0, 1}, {}, Vector3(10));
        auto* renderer = board->AddComponent<MeshRenderer>();
        renderer->SetSharedMesh(Mesh::Quad());
        renderer->SetSharedMaterial(TestMaterial(
            kWhite, "",
            "(int(gl_FragCoord.x) / 32 + int(gl_FragCoord.y) / 32) % 2 == 0 ? vec4(0,1,0,1) : vec4(0,0,1,1)"));
        plain = DrawFrame();
    }
    /// The temporary textures that the effects gave back to the pool go too, as the pool frees them after a while,
    /// so that the next test counts only its own.
    ~ScreenTest() override {
        EXPECT_THAT(engine_log.Errors(), testing::IsEmpty());
        for (RenderTexture* texture : ObjectRegistry::All<RenderTexture>()) {
            if (texture->Name() == "Temporary") DestroyNow(texture);
        }
        RenderTexture::TrimPool();
    }

    // Runs the script, lets `after` seconds pass and draws. An empty script just moves time on,
    // which lets a test sample one running effect at several moments.
    static Image Show(std::string_view script, double after = 0) {
        Run(script);
        RunFor(after);
        return DrawFrame();
    }
    size_t EffectCount() const { return camera->GetComponents<ImageEffectBase>().size(); }

    EngineLogCapture engine_log;
    SceneObject* camera;
    SceneObject* board;
    Image plain{1, 1};
};

TEST_F(ScreenTest, EachEffectChangesThePictureUntilItIsClosed) {
    // Two of the motion blur rows close with `true` and a zero as third or last argument: such a
    // call must end the effect just as `false` does.
    const struct {
        const char *name, *open, *close;
    } effects[] = {
        {"gray", "effects.GrayScreenEffect(true)", "effects.GrayScreenEffect(false)"},
        {"red", "effects.RedScreenEffect(true)", "effects.RedScreenEffect(false)"},
        {"blur", "effects.BlurScreenEffect(true)", "effects.BlurScreenEffect(false)"},
        {"motion", "effects.MotionBlurScreenEffect(true, 4, 0.26, 2.94)",
         "effects.MotionBlurScreenEffect(false, 0, 0, 0)"},
        {"motion_full", "effects.MotionBlurScreenEffect(true, 0, 0.5, 3)",
         "effects.MotionBlurScreenEffect(true, 4, 0, 3)"},
        {"motion_dot", "effects.MotionBlurScreenEffect(true, 9999, 1, 3)",
         "effects.MotionBlurScreenEffect(true, 4, 1, 0)"},
        {"wave", "effects.waterWaveEffect()", "effects.clearEffect()"},
    };
    Run("effects.GrayScreenEffect(false)  effects.RedScreenEffect(false)  effects.BlurScreenEffect(false)");
    EXPECT_EQ(EffectCount(), 0u) << "closing adds nothing";

    for (const auto& [name, open, close] : effects) {
        const Image screen = Show(open, 0.3);
        SaveScreenshot(screen, Format("screen_{0}", name));
        EXPECT_GT(CountDiffering(screen, plain), 1000) << name;
        // Comparing with a flat picture of the corner's own colour rules out an effect that merely
        // fills the screen, which would pass the check against `plain`.
        EXPECT_GT(CountDiffering(screen, SolidImage(ToColor(screen.Pixel(0, 0)), kWidth, kHeight)), 1000) << name;
        EXPECT_EQ(CountDiffering(Show(close), plain), 0) << name;
    }
    EXPECT_EQ(EffectCount(), 0u);
}

TEST_F(ScreenTest, AGrayFadePeaksHalfWayAndLeavesThePlainGrayIntact) {
    ASSERT_TRUE(PixelIs(plain, kX, kY, kGreen));
    const Color gray = ToColor(Show("effects.GrayScreenEffect(true)").Pixel(kX, kY));
    EXPECT_TRUE(gray.r > 0.3f && gray.r == gray.g && gray.g == gray.b);

    // A fade of 2 seconds with strength 0.5. It starts at the plain picture, here with a wider
    // tolerance as the first frame may already be slightly faded. Around the middle it shows the
    // gray at half brightness, and after 0.93 + 1.1 = 2.03 seconds it is over.
    EXPECT_TRUE(PixelIs(Show("effects.FadeInGrayScreenEffect(2, 0.5)"), kX, kY, kGreen, 15));
    EXPECT_TRUE(PixelIs(Show("", 0.93), kX, kY, gray * 0.5f));
    EXPECT_TRUE(PixelIs(Show("", 1.1), kX, kY, kGreen));
    // The strength of 0.5 must not stick: a plain gray opened after the fade has its full
    // brightness again.
    EXPECT_TRUE(PixelIs(Show("effects.GrayScreenEffect(true)", 0.2), kX, kY, gray));
}

TEST_F(ScreenTest, EachRedSplashPulsesAtTheRimAndEndsByItself) {
    // The second round shows that a splash can be started again after it ended. Ending leaves the
    // component in place but disabled, 1.2 + 1.8 = 3 seconds after the start.
    for (int splash = 0; splash < 2; ++splash) {
        const Image screen = Show("effects.RedScreenEffect(true)", 1.2);
        EXPECT_GT(screen.Pixel(2, 2).r, 50);
        EXPECT_TRUE(PixelIs(screen, kX, kY, kGreen));
        RunFor(1.8);
        EXPECT_FALSE(camera->GetComponent<RedScreenEffect>()->Enabled());
    }
}

TEST_F(ScreenTest, AChainOfEffectsMakesNothingAfterItsFirstFrame) {
    const auto allocations = [] { return CountAllocations([] { RunFrames(5); }); };
    // These frames let one-time allocations happen before the baseline is counted.
    RunFrames(5);
    const size_t without_effects = allocations();
    Show(R"(effects.FadeInGrayScreenEffect(5, 1)  effects.RedScreenEffect(true)  effects.BlurScreenEffect(true)
            effects.MotionBlurScreenEffect(true, 4, 0.26, 2.94)  effects.waterWaveEffect()  effects.waterWaveEffect())");
    // One component each for gray, red, blur and motion blur, and three twirls for each of the two
    // wave calls: 4 + 2 * 3 = 10. Twirls 2 and 5 are the last of each trio, and their centres
    // differ.
    EXPECT_EQ(EffectCount(), 10u);
    EXPECT_EQ(camera->GetComponents<TwirlEffect>()[2]->center, Vector2(0.75f, 0.5f));
    EXPECT_EQ(camera->GetComponents<TwirlEffect>()[5]->center, Vector2(0.5f, 0.5f));

    // The allocation count alone would not tell of an asset made per frame, so the id of the last
    // registered asset must stay the same too.
    const auto newest_asset = [] { return ObjectRegistry::All<Asset>().back()->Id(); };
    const ObjectId newest = newest_asset();
    RunFrames();
    EXPECT_LE(allocations(), without_effects);
    EXPECT_EQ(newest_asset(), newest);
}

TEST_F(ScreenTest, AGrabStaysAsABlurredBackdrop) {
    Run("backdrop = BlurScreen.GrepScene(1, 3, 2)");
    auto* backdrop = Eval<UITexture*>("backdrop");
    ASSERT_TRUE(backdrop);
    backdrop->SetSize(GameUIManager::kManualWidth, GameUIManager::kManualWidth * kHeight / kWidth);
    // With the board hidden, whatever green is left on the screen comes from the grabbed picture.
    board->SetActive(false);
    RunFrames(2);
    const Image screen = DrawFrame();
    SaveScreenshot(screen, "screen_grab");
    EXPECT_GT(screen.Pixel(kX, kY).g, 180);
    // x = 160 is where two squares meet (160 / 32 = 5 exactly), so only a blurred picture has both
    // green and blue there.
    const Color32 border = screen.Pixel(kWidth / 2, kY);
    EXPECT_TRUE(border.g > 60 && border.b > 60);
    for (const RenderTexture* texture : ObjectRegistry::All<RenderTexture>()) EXPECT_LT(texture->Width(), kWidth);

    // Reads the grabbed texture itself rather than the screen. The first backdrop is still shown,
    // so a grab of the scene alone finds the red background, while one with the interface finds
    // the backdrop's green.
    const auto grabbed = [](const char* call) {
        return Cast<RenderTexture>(Eval<UITexture*>(call)->MainTexture())->Read();
    };
    camera->GetComponent<Camera>()->SetBackgroundColor({1, 0, 0, 0});
    EXPECT_TRUE(PixelIs(grabbed("BlurScreen.GrepScene(0, 1, 1)"), kX, kY, kRed));
    EXPECT_GT(grabbed("BlurScreen.GrepSceneAndUI(0, 1, 1)").Pixel(kX, kY).g, 180);
}

TEST_F(ScreenTest, TheGhostsCameraOutlivesScenesAndClearingButNotItsComponent) {
    // The tag moves to a kept object, so that the scene load doesn't take the motion blur away
    // along with its owner. The handles turn false once their targets are destroyed, which is how
    // the end of the ghost camera is seen.
    camera->SetTag("Untagged");
    SceneObject* eye = SceneObject::CreateKept("eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    const Handle<MotionBlur> ghost = eye->AddComponent<MotionBlur>();
    const Handle<SceneObject> ghost_camera = SceneObject::Find("eye/MotionBlurCamera");

    Run("effects.clearEffect()");
    Scenes::Load("Loading");
    RunFrames(2);
    ASSERT_TRUE(ghost && ghost_camera);
    Destroy(ghost);
    RunFrames(2);
    EXPECT_FALSE(ghost_camera);
}

TEST_F(ScreenTest, NothingHappensWithoutAMainCamera) {
    camera->SetTag("Untagged");
    Run("assert(not effects.IsCameraMainValid() and BlurScreen.GrepScene(1, 1, 1) == nil)");
    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        if (entry.full_name == "ImageEffectManager") AbuseGlue(Lua(), entry);
    }
    // The untagged camera still exists, so this shows that no call fell back to it.
    EXPECT_EQ(EffectCount(), 0u);
}

}  // namespace
}  // namespace vyr
