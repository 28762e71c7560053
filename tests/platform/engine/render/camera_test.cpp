/*
 * Renders small scenes and checks the pixels, events, draw calls and allocations that come out.
 * CameraTest opens the display, places one camera and fails any test that leaves errors in the
 * log, while Shows draws a new frame and looks at the pixel over a world point. Tests add quads,
 * change one thing and look again, so later checks build on the state left by earlier ones.
 * RenderProbe, BlitEffect and PosedRenderer let a test step into the frame from inside. Two tests
 * run in their own process, one to have no display and one because it shuts the engine down.
 */
#include "platform/engine/render/scene/camera.h"

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/light.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/projector.h"
#include "platform/engine/render/scene/render_events.h"
#include "platform/engine/render/scene/render_settings.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/scene_object.h"
#include "support/allocations.h"
#include "support/engine_log_capture.h"
#include "support/own_process.h"
#include "support/pixels.h"

namespace vyr {

// Passes callbacks on to heard as single words. What it hears depends on where it sits: pre and
// post on a camera, the others on a renderer's object. Set heard before the next frame, because
// calling an empty std::function throws.
class RenderProbe : public Component, public CameraListener, public RendererListener {
    VYR_CLASS(RenderProbe, Component);

public:
    std::function<void(std::string_view)> heard;

private:
    void OnPreRender(Camera&) override { heard("pre"); }
    void OnPostRender(Camera&) override { heard("post"); }
    void OnWillRender(Camera&) override { heard("will"); }
    void OnBecameVisible() override { heard("visible"); }
    void OnBecameInvisible() override { heard("invisible"); }
};
VYR_DESCRIBE(RenderProbe) {}

// Runs the source through one pass of its material into the destination. The pass is not checked
// here, so a test can ask for one that the shader lacks.
class BlitEffect : public Component, public ImageEffect {
    VYR_CLASS(BlitEffect, Component);

public:
    Ref<Material> material;
    int pass = 0;

private:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        Graphics::Blit(&source, &destination, material, pass);
    }
};
VYR_DESCRIBE(BlitEffect) {}

// Hands its mesh and bones to the engine as they are, so a test can set a pose directly. The
// bounds are fixed around the origin, so culling takes no notice of where the bones carry the
// mesh.
class PosedRenderer : public Renderer {
    VYR_CLASS(PosedRenderer, Renderer);

public:
    Bounds WorldBounds() const override { return {{}, Vector3(10)}; }

    Ref<Mesh> mesh;
    std::vector<Matrix4x4> bones;
    int bones_per_vertex = 0;

private:
    Geometry PrepareGeometry(const Camera&) override { return {mesh, {}, bones, bones_per_vertex}; }
};
VYR_DESCRIBE(PosedRenderer) {}

namespace {

using testing::ElementsAre;

// Blended quads leave depth alone, so two of them do not hide each other and the one drawn last
// lies on top.
const std::string kBlended = "@queue Transparent\n@blend SrcAlpha OneMinusSrcAlpha\n@zwrite Off";

Color Gray(float level) {
    return {level, level, level, 1};
}

/// Ten units before the origin, seeing from -4 to 4: eight pixels to a unit.
Camera* AddCamera() {
    Camera* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4);
    camera->SetBackgroundColor(kBlack);
    return camera;
}

MeshRenderer* AddQuad(Material* material, Vector3 position = {}, float size = 2, Transform* parent = nullptr) {
    auto* renderer = SceneObject::Create("Quad", parent)->AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(Mesh::Quad());
    renderer->SetSharedMaterial(material);
    // The quad mesh is one unit wide and centred, so the default size covers -1 to 1 on both axes,
    // which is pixels 24 to 39 of 64.
    renderer->GetTransform().SetLocalPose(position, {}, Vector3(size));
    return renderer;
}

BlitEffect* AddEffect(Camera& camera, const std::string& expression) {
    auto* effect = camera.GetSceneObject().AddComponent<BlitEffect>();
    effect->material = TestMaterial(kWhite, "", expression);
    return effect;
}

class CameraTest : public testing::Test {
protected:
    CameraTest() { OpenTestDisplay(); }
    // A test that provokes an error on purpose must call log.Clear() before it ends, or it fails
    // here.
    ~CameraTest() override { EXPECT_THAT(log.Errors(), testing::IsEmpty()); }

    /// Draws a frame and looks at the pixel over a point of the world.
    testing::AssertionResult Shows(Color color, Vector2 point = {}) {
        // The middle of the screen is pixel 32, so the point (2, 0) is looked up at (48, 32).
        return PixelIs(DrawFrame(), static_cast<int>(32 + point.x * 8), static_cast<int>(32 + point.y * 8), color, 3);
    }

    // Declared before camera, so it already listens while the camera is made. Both are set up
    // before the constructor's body opens the display.
    EngineLogCapture log;
    Camera* camera = AddCamera();
};

TEST_F(CameraTest, DrawsWhereItsScreenPointsAndRaysSay) {
    camera->SetOrthographic(false);
    camera->SetViewport({0.25f, 0, 0.75f, 1});
    camera->GetTransform().SetEulerAngles({5, -4, 10});
    const Vector3 place(2, 1, 1);
    AddQuad(TestMaterial(kRed), place, 1);

    // The viewport spans x from 16 to 64, so its centre is (40, 32), and the quad must appear to
    // the right of and above that.
    const Vector3 point = camera->WorldToScreenPoint(place);
    const Image screen = DrawFrame();
    EXPECT_GT(point.x, 48);
    EXPECT_GT(point.y, 36);
    EXPECT_TRUE(PixelIs(screen, point.x, point.y, kRed));
    EXPECT_NEAR(CountPixels(screen, kRed), 28, 8);
    // The z of the screen point carries the depth, without which the way back into the world would
    // not be unique.
    EXPECT_LT(Distance(camera->ScreenToWorldPoint(point), place), 1e-3f);
    const Ray ray = camera->ScreenPointToRay(point);
    EXPECT_LT(Distance(ray.At(Distance(ray.origin, place)), place), 1e-3f);
}

TEST_F(CameraTest, ShowsOnlyFrontsEvenWhenMirrored) {
    Transform& quad = AddQuad(TestMaterial(kRed))->GetTransform();
    EXPECT_TRUE(Shows(kRed));
    // A negative scale reverses the winding of the triangles, so the culled side must switch with
    // it. Half a turn, below, really shows the back.
    quad.SetLocalScale({-2, 2, 2});
    EXPECT_TRUE(Shows(kRed));
    quad.SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(Shows(kBlack));
}

TEST_F(CameraTest, OrdersTransparentThingsBySortingOrderThenQueueThenDistance) {
    MeshRenderer* near = AddQuad(TestMaterial(kRed, kBlended), {0, 0, 1});
    MeshRenderer* far = AddQuad(TestMaterial(kGreen, kBlended), {0, 0, 2});
    // At full alpha the quad drawn last wins. The far one goes first, until queue 3001 puts it
    // last although it is farther away.
    EXPECT_TRUE(Shows(kRed));
    far->SharedMaterial()->SetRenderQueue(3001);
    EXPECT_TRUE(Shows(kGreen));
    // Sorting order outranks the queue, so the near quad is last again, and at half alpha red and
    // green mix to 0.5 each.
    near->SetSortingOrder(1);
    near->SharedMaterial()->SetMainColor({1, 0, 0, 0.5f});
    EXPECT_TRUE(Shows({0.5f, 0.5f, 0, 1}));
    AddQuad(TestMaterial(kBlue));
    AddQuad(TestMaterial(kWhite), {0, 0, 0.5f});
    EXPECT_TRUE(Shows(kBlue)) << "the nearest opaque thing hides all behind it";
}

TEST_F(CameraTest, CamerasStackByDepthWithTheirOwnMasksAndClearing) {
    Camera* overlay = AddCamera();
    overlay->SetCullingMask(Layers::Mask(5));
    camera->SetCullingMask(Layers::Mask(0));
    AddQuad(TestMaterial(kRed), {}, 6);
    AddQuad(TestMaterial(kGreen), {0, 0, 5})->GetSceneObject().SetLayer(5);

    // Green lies behind red, at z = 5. With the depth cleared it is drawn over the first camera's
    // picture; with nothing cleared, red's depth still hides it.
    overlay->SetClearMode(ClearMode::Depth);
    EXPECT_TRUE(Shows(kGreen));
    EXPECT_TRUE(Shows(kRed, {2, 2}));
    overlay->SetClearMode(ClearMode::Nothing);
    EXPECT_TRUE(Shows(kRed));
    overlay->SetClearMode(ClearMode::Color);
    overlay->SetBackgroundColor(kBlue);
    // The overlay's whole view shrinks into the lower left quarter. Its green quad then covers
    // pixels 12 to 19 and misses the checked pixel (28, 28), which shows the background.
    overlay->SetViewport({0, 0, 0.5f, 0.5f});
    EXPECT_TRUE(Shows(kBlue, {-0.5f, -0.5f}));
    EXPECT_TRUE(Shows(kRed, {0.5f, 0.5f}));
    // The lower depth is drawn first, so the main camera clears and covers what the overlay drew.
    overlay->SetDepth(-1);
    EXPECT_TRUE(Shows(kRed, {-0.5f, -0.5f}));
}

// A process opens its display once, and for good.
TEST(CameraEvents, CullingAndVisibilityWorkWithoutADisplay) {
    if (!InOwnProcess()) return;
    Camera* camera = AddCamera();
    MeshRenderer* quad = AddQuad(TestMaterial());
    std::vector<std::string> heard;
    for (SceneObject* object : {&camera->GetSceneObject(), &quad->GetSceneObject()}) {
        object->AddComponent<RenderProbe>()->heard = [&](std::string_view event) { heard.emplace_back(event); };
    }
    const auto frame = [&] {
        RunFrames();
        return std::exchange(heard, {});
    };

    // Visibility is told only when it changes, and before will. Without a display no post is
    // heard.
    EXPECT_THAT(frame(), ElementsAre("pre", "visible", "will"));
    EXPECT_THAT(frame(), ElementsAre("pre", "will"));
    // The view ends at y = 4 and the quad reaches 1 below its centre. At 5.1 its lower edge is at
    // 4.1, out of sight; at 4.9 it is at 3.9 and shows again.
    quad->GetTransform().SetPosition({0, 5.1f, 0});
    EXPECT_THAT(frame(), ElementsAre("pre", "invisible"));
    quad->GetTransform().SetPosition({0, 4.9f, 0});
    EXPECT_THAT(frame(), ElementsAre("pre", "visible", "will"));
    // The one entry is for layer 0, the quad's own. The quad is at least 10 units away, beyond the
    // limit of 9.
    camera->SetLayerCullDistances({9});
    EXPECT_THAT(frame(), ElementsAre("pre", "invisible"));
    EXPECT_FALSE(Display::IsOpen());
}

TEST_F(CameraTest, SurvivesWhateverACallbackDestroys) {
    // Each entry picks what the callback destroys. The camera has to come last, since no later
    // round could show its quad without it.
    const std::function<Object*(MeshRenderer&)> victims[] = {
        [](MeshRenderer& quad) { return quad.SharedMesh(); },
        [](MeshRenderer& quad) { return quad.SharedMaterial(); },
        [](MeshRenderer& quad) { return quad.SharedMaterial()->GetShader(); },
        [](MeshRenderer& quad) { return &quad.GetSceneObject(); },
        [&](MeshRenderer&) { return &camera->GetSceneObject(); },
    };
    for (const auto& victim : victims) {
        MeshRenderer* quad = AddQuad(TestMaterial(kRed));
        ASSERT_TRUE(Shows(kRed));
        RenderProbe* probe = quad->GetSceneObject().AddComponent<RenderProbe>();
        probe->heard = [&victim, quad, probe](std::string_view) {
            // This comes first because DestroyNow may take the probe along with its object. It
            // also keeps the probe from firing again in later frames.
            probe->SetEnabled(false);
            DestroyNow(victim(*quad));
        };
        RunFrames();
        EXPECT_TRUE(Shows(kBlack));
    }
}

TEST_F(CameraTest, MeshesMayChangeEveryFrameAndBadIndicesDrawNothing) {
    MeshRenderer* quad = AddQuad(TestMaterial(kWhite));
    Mesh& mesh = *quad->SharedMesh();
    EXPECT_TRUE(Shows(kWhite));
    mesh.EditColors().assign(4, ToColor32(kBlue));
    // The quad is scaled by 2, so one unit in the mesh moves its centre to x = 2 in the world.
    for (Vector3& position : mesh.EditPositions()) position.x += 1;
    EXPECT_TRUE(Shows(kBlue, {2, 0}));

    mesh.SetTriangles(std::array{0u, 1u, 2u});
    mesh.AddSubMesh(std::array{2u, 3u, 0u});
    // Without vertex colours the materials' own colours show: the first part, upper left of the
    // diagonal, is red and the second green.
    mesh.SetColors({});
    quad->SetSharedMaterials({TestMaterial(kRed), TestMaterial(kGreen)});
    EXPECT_TRUE(Shows(kRed, {1.5f, 0.5f}));
    EXPECT_TRUE(Shows(kGreen, {2.5f, -0.5f}));
    // With four vertices, index 4 points past the end. The whole mesh then draws nothing, its two
    // good parts included.
    mesh.AddSubMesh(std::array{0u, 1u, 4u});
    EXPECT_EQ(CountPixels(DrawFrame(), kBlack), 64 * 64);
}

TEST_F(CameraTest, OwnMaterialsAreCopiedOnceForEachRenderer) {
    const Ref<Material> shared = TestMaterial(kRed);
    AddQuad(shared, {-2, 0, 0});
    MeshRenderer* quad = AddQuad(shared);
    // The first call makes a copy for this renderer and later calls return that same copy, so the
    // other quad stays red.
    Material* own = quad->OwnMaterial();
    own->SetMainColor(kGreen);
    EXPECT_EQ(quad->OwnMaterial(), own);
    EXPECT_EQ(own->Name(), "Test (Instance)");
    // The clone must get its own copy too, or painting it blue would change the green quad as
    // well.
    quad->GetSceneObject().Clone({2, 0, 0}, {})->GetComponent<Renderer>()->OwnMaterial()->SetMainColor(kBlue);

    EXPECT_TRUE(Shows(kRed, {-2, 0}));
    EXPECT_TRUE(Shows(kGreen));
    EXPECT_TRUE(Shows(kBlue, {2, 0}));
}

TEST_F(CameraTest, RendersIntoATextureWithAReplacementShader) {
    AddQuad(TestMaterial(kRed), {0, 2, 0}, 4);
    const auto target = MakeAsset<RenderTexture>(16, 16, 16);
    target->SetAntiAliasing(2);
    Camera* helper = AddCamera();
    helper->SetEnabled(false);
    helper->SetBackgroundColor(kTransparent);
    helper->SetTargetTexture(target);
    // The swizzle turns red (1, 0, 0, 1) into blue (0, 0, 1, 1), so blue proves that the
    // replacement ran with the quad's own colour.
    helper->SetReplacementShader(TestMaterial(kWhite, "", "_Color.gbra")->GetShader());
    // An explicit Render works on a disabled camera. The target has 2 pixels to a unit and the
    // quad covers y from 0 to 4, so (8, 12) lies inside it and (8, 4) below it.
    helper->Render();
    EXPECT_TRUE(PixelIs(target->Read(), 8, 12, kBlue));
    EXPECT_TRUE(PixelIs(target->Read(), 8, 4, kTransparent));

    AddQuad(TestMaterial(), {0, -2, 0}, 4)->SharedMaterial()->SetMainTexture(target);
    EXPECT_TRUE(Shows(kBlue, {0, -1}));

    DestroyNow(target);
    helper->SetEnabled(true);
    EXPECT_TRUE(Shows(kRed, {0, 2})) << "a camera that has lost its target keeps off the screen";
}

TEST_F(CameraTest, ImageEffectsChainInComponentOrderAfterPostRender) {
    AddQuad(TestMaterial(kRed), {0, 2, 0});
    camera->GetSceneObject().AddComponent<RenderProbe>()->heard = [](std::string_view event) {
        // 8.5 / 64 is the middle of pixel row 8, the row that Shows reads for y = -3.
        const Vector2 line[] = {{0, 8.5f / 64}, {1, 8.5f / 64}};
        if (event == "post") Graphics::DrawLines(*MakeAsset<Material>(&Shader::VertexColor()), line, kGreen);
    };
    BlitEffect* halve = AddEffect(*camera, "texture(_MainTex, vUv) * 0.5");
    BlitEffect* invert = AddEffect(*camera, "1.0 - texture(_MainTex, vUv)");
    // Red is halved first and then inverted, 1 - 0.5 = 0.5. The other order would give (0, 0.5,
    // 0.5).
    EXPECT_TRUE(Shows({0.5f, 1, 1, 1}, {0, 2}));
    // The green line has been through both effects, so it was drawn before them.
    EXPECT_TRUE(Shows({1, 0.5f, 1, 1}, {0, -3}));
    halve->SetEnabled(false);
    EXPECT_TRUE(Shows({0, 1, 1, 1}, {0, 2}));

    invert->pass = 7;
    // When the pass does not exist, the picture goes on unchanged and the error is only logged.
    EXPECT_TRUE(Shows(kRed, {0, 2}));
    EXPECT_TRUE(log.Contains("has no pass 7"));
    log.Clear();
}

TEST_F(CameraTest, LightsLightMapsAndFogReachTheShader) {
    MeshRenderer* quad = AddQuad(TestMaterial(kWhite, "", "vec4(ApplyFog(SceneLight()), 1.0)"));
    RenderSettings& settings = RenderSettings::Current();
    // Ambient light alone gives 0.2. The light tilted by 60 degrees adds cos 60 = 0.5, and as a
    // point light five units away it adds 0.25.
    EXPECT_TRUE(Shows(Gray(0.2f)));
    Light* light = SceneObject::Create()->AddComponent<Light>();
    light->GetTransform().SetEulerAngles({60, 0, 0});
    EXPECT_TRUE(Shows(Gray(0.7f)));
    light->type = LightType::Point;
    light->GetTransform().SetPosition({0, 0, -5});
    EXPECT_TRUE(Shows(Gray(0.45f)));
    light->cullingMask = Layers::Mask(3);
    EXPECT_TRUE(Shows(Gray(0.2f)));

    const auto lightmap = MakeAsset<Texture2D>(2, 1);
    lightmap->SetFilter(FilterMode::Point);
    lightmap->SetPixel(1, 0, {0, 0.5f, 0, 1});
    settings.lightmaps = {nullptr, lightmap};
    quad->SetLightmapIndex(1);
    // Scale and offset map the quad to the right half of the lightmap: u = 0.25 becomes 0.625, in
    // the green pixel. A stored 0.5 counts as full light, and ambient light is no longer added.
    quad->SetLightmapScaleOffset({0.5f, 1, 0.5f, 0});
    EXPECT_TRUE(Shows(kGreen, {-0.5f, 0}));

    settings.fog = true;
    settings.fogColor = kRed;
    // The quad is 10 units away, so fog takes 10 / 40 = 0.25 of the colour and green keeps 0.75.
    settings.fogEndDistance = 40;
    EXPECT_TRUE(Shows({0.25f, 0.75f, 0, 1}));
}

TEST_F(CameraTest, AProjectorDrawsOverWhatReachesIntoItsBox) {
    AddQuad(TestMaterial(kWhite), {}, 8);
    Projector* projector = SceneObject::Create()->AddComponent<Projector>();
    projector->GetTransform().SetPosition({1, 0, -1});
    projector->nearClipPlane = 0;
    projector->farClipPlane = 4;
    projector->material = TestMaterial(kWhite, "@blend DstColor Zero\n@zwrite Off", "vec4(ProjectorCoords(), 1.0)");
    // Multiplied onto white, the coordinates can be read as a colour. The quad lies 1 unit into a
    // depth of 4, hence 0.25. The pixel's middle is at x = 2.0625, so red is 0.5 + 1.0625 / 4,
    // about 0.765.
    EXPECT_TRUE(Shows({0.765f, 0.515f, 0.25f, 1}, {2, 0}));
    // The box now ends at z = -0.5, short of the quad at 0.
    projector->farClipPlane = 0.5f;
    EXPECT_TRUE(Shows(kWhite));
    projector->farClipPlane = 4;
    projector->ignoreLayers = Layers::Mask(0);
    EXPECT_TRUE(Shows(kWhite));
}

TEST_F(CameraTest, AStaticBatchIsOneDrawCallAndLeavesItsObjectsFree) {
    SceneObject* root = SceneObject::Create();
    const Ref<Material> material = TestMaterial(kRed);
    std::vector<MeshRenderer*> quads;
    for (float x : {-3, -1, 1, 3}) quads.push_back(AddQuad(material, {x, 0, 0}, 1, &root->GetTransform()));
    // Mirrored, so the batch must also keep the facing of a quad whose winding is reversed.
    quads[3]->GetTransform().SetLocalScale({-1, 1, 1});
    const Image before = DrawFrame();
    EXPECT_EQ(Graphics::Stats().draw_calls, 4);

    MeshRenderer::BatchStatic(*root);
    EXPECT_TRUE(DrawFrame().Pixels() == before.Pixels());
    EXPECT_EQ(Graphics::Stats().draw_calls, 1);

    // A member that is moved or destroyed must not linger at its old place in the batch, while the
    // others stay where they were.
    quads[1]->GetTransform().SetPosition({-1, 2, 0});
    Destroy(&quads[2]->GetSceneObject());
    EXPECT_TRUE(Shows(kRed, {-1, 2}));
    EXPECT_TRUE(Shows(kBlack, {-1, 0}));
    EXPECT_TRUE(Shows(kBlack, {1, 0}));
    EXPECT_TRUE(Shows(kRed, {3, 0}));
}

TEST_F(CameraTest, AnyShaderIsSkinnedByTheHeaviestBones) {
    auto* skin = SceneObject::Create()->AddComponent<PosedRenderer>();
    skin->SetSharedMaterial(TestMaterial(kRed));
    skin->mesh = Mesh::Quad();
    // Every vertex follows bone 1 by 0.25 and bone 400 by 0.75, so x = 0.25 * -3 + 0.75 * 3 = 1.5.
    // Limited to one bone, the heavier alone counts and x = 3.
    skin->mesh->SetBoneWeights(std::vector(4, BoneWeight{{1, 400}, {0.25f, 0.75f}}));
    skin->bones.resize(401);
    skin->bones[0] = Compose({0, -3, 0}, {}, Vector3(1));
    skin->bones[1] = Compose({-3, 0, 0}, {}, Vector3(1));
    skin->bones[400] = Compose({3, 0, 0}, {}, Vector3(1));
    EXPECT_TRUE(Shows(kRed, {1.5f, 0}));
    skin->bones_per_vertex = 1;
    EXPECT_TRUE(Shows(kRed, {3, 0}));
    skin->bones.resize(2);
    EXPECT_TRUE(Shows(kRed, {0, -3})) << "a bone that is not there acts as the first";
}

TEST_F(CameraTest, AnUnchangedFrameAllocatesNothing) {
    SceneObject::Create()->AddComponent<Light>();
    SceneObject::Create()->AddComponent<Projector>()->material = TestMaterial(kBlue);
    for (int i = 0; i < 20; ++i) {
        MeshRenderer* quad = AddQuad(TestMaterial(kRed, i % 2 ? kBlended : "", "vec4(SceneLight(), 1.0)"), {0, 0, i});
        quad->GetSceneObject().AddComponent<RenderProbe>()->heard = [](std::string_view) {};
    }
    AddEffect(*camera, "texture(_MainTex, vUv)");
    // The first frames may still set things up, and a count above zero also shows that the counter
    // works.
    EXPECT_GT(CountAllocations([] { RunFrames(3); }), 0u);
    EXPECT_EQ(CountAllocations([] { RunFrames(5); }), 0u);
    // The twenty quads, the projector and the effect were really drawn, so the zero above does not
    // come from an empty frame.
    EXPECT_GT(Graphics::Stats().draw_calls, 20);
}

// It ends with the quit path, which closes the engine for good.
TEST_F(CameraTest, FollowsTheScreensSizeAndShutsDownCleanly) {
    if (!InOwnProcess()) return;
    AddQuad(TestMaterial(kRed));
    RunFrames();
    Screen::SetResolution(80, 32);
    const Image screen = DrawFrame();
    EXPECT_EQ(screen.Width(), 80);
    // The view stays 8 units high, now over 32 pixels, so a unit is 4 pixels and the quad 8 x 8.
    // The extra width only shows more of the world.
    EXPECT_EQ(CountPixels(screen, kRed), 8 * 8);

    FrameLoop::Shutdown();
    ObjectRegistry::Collect();
    EXPECT_THROW(Display::Screenshot(), Error);
}

}  // namespace
}  // namespace vyr
