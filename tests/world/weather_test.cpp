/*
 * Drives rain and wind through Lua calls, then checks the result from C++ by counting renderers,
 * reading shader globals and looking at pixels of drawn frames. The fixture loads the content and
 * shaders, sets up the camera and leaves `rain`, `wind`, `hero` and `camera` as Lua globals, which
 * the scripts in the tests rely on. Drops appear over several frames, so tests that look at
 * falling rain first wait for an expected number of renderers. Timings are bracketed by running
 * frames or seconds between two checks.
 */
#include "assets/shading/shader_manager.h"
#include "fx/screen/screen_effects.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/glue/glue.h"
#include "support/assets_fixture.h"
#include "support/glue_abuse.h"
#include "support/managers.h"
#include "support/pixels.h"
#include "tools/art/recipe.h"
#include "world/glue/glue.h"
#include "world/weather/rain_manage.h"

namespace vyr {
namespace {

/// A camera on black looks down at a hero from 8 units up.
struct WeatherTest : AssetsTest {
    // Holds a complete Lua statement, so tests can join it to others with just a space.
    static constexpr char kOpen[] = "rain:OpenRain(hero, camera)";

    WeatherTest() {
        ForgetAssetsAtEnd(*this);
        ForgetWorldAtEnd(*this);
        content.Add(art::Recipe::Make({"weather"}).Files());
        Install();
        std::vector<Ref<Asset>> shaders;
        for (const std::string name : {"particles", "screen_gray", "vegetation"}) {
            const auto text =
                ReadFile(VYR_SAMPLE_CONTENT "/assetbundle/android/shader/shaderex.abnd/" + name + ".shader");
            for (const Ref<Shader>& shader : Shader::Parse(*text)) shaders.push_back(shader);
        }
        ShaderManager::Instance().FindAllSuc(shaders);

        camera.GetSceneObject().SetTag("MainCamera");
        camera.GetSceneObject().AddComponent<Camera>()->SetBackgroundColor(kBlack);
        camera.SetPosition({0, 8, -10});
        camera.LookAt({});
        Register({{RainManageWrap},
                  {GlobalWindManagerWrap},
                  {SceneObjectWrap, kEngineModule},
                  {TransformWrap, kEngineModule}});
        // Needs the classes registered above. The names are assigned without `local`, so they
        // outlive this chunk and later Run calls can use them.
        Run(R"(rain, wind = RainManage.CreateRainManager(), GlobalWindManager.CreateGlobalWindManager()
               hero, camera = Engine.SceneObject.New("hero").transform, Engine.SceneObject.Find("camera").transform)");
    }

    // Counts mesh renderers on active objects, which is not the number RunUntilFalling compares:
    // with two groups that one waits for 2 in Renderer::All() while this gives 6.
    static size_t DropCount() { return std::ranges::count_if(ObjectRegistry::All<MeshRenderer>(), IsInScene); }
    static bool IsInScene(const Renderer* renderer) { return renderer->GetSceneObject().IsActive(); }
    [[nodiscard]] static bool RunUntilFalling(size_t drops) {
        return RunUntil([&] { return Renderer::All().size() == drops; });
    }
    // The result of the lookup is dereferenced, so the value must have been set before.
    static Vector4 Global(const char* name) { return *Shader::Globals().FindVector(name); }

    // Default member initializers run before the constructor body, so the body can already use
    // this object and Lua can find it by name.
    Transform& camera = SceneObject::Create("camera")->GetTransform();
};

TEST_F(WeatherTest, RainIsSeenFallingAndLandsBeforeItGoes) {
    Run(kOpen);
    ASSERT_TRUE(RunUntilFalling(9));
    // The last registered object must be the same one after three seconds of rain, so falling may
    // not keep adding objects.
    const ObjectId newest = ObjectRegistry::All<SceneObject>().back()->Id();
    RunFor(3);
    EXPECT_EQ(ObjectRegistry::All<SceneObject>().back()->Id(), newest);

    OpenTestDisplay(640, 360);
    const Image screen = DrawFrame();
    SaveScreenshot(screen, "rain");
    // More than 2000 of the 230400 pixels must differ from the black background.
    EXPECT_LT(CountPixels(screen, kBlack), 640 * 360 - 2000);

    Run("rain:CloseRain()");
    RunFrames(2);
    // Closing is gradual: renderers are still there two frames later, and only after a further 1.6
    // seconds must no drop be active.
    EXPECT_FALSE(Renderer::All().empty());
    RunFor(1.6);
    EXPECT_EQ(DropCount(), 0u);
    EXPECT_EQ(SceneObject::Find("GlobaRainManagerObject")->GetTransform().ChildCount(), 0);
}

TEST_F(WeatherTest, GroupsAreLaidOutByIntensityAndMoveWithTheCamera) {
    // Offsets are in units of the spacing. An even count leaves out the middle, so two groups
    // stand at -1 and 1, while three include 0.
    const std::vector<float> layouts[] = {{-1, 1}, {-1, 0, 1}, {-2, -1, 1, 2}};
    for (const std::vector<float>& offsets : layouts) {
        const size_t count = offsets.size();
        // Opens twice in one chunk; the second call must not add drops, so the total stays at
        // three per group.
        Run(Format("rain:SetRainArg({0}, Vector3(0, 0, 0), 6) {1} {1}", count, kOpen));
        ASSERT_TRUE(RunUntilFalling(count));
        EXPECT_EQ(DropCount(), 3 * count);
        const Transform& group = *Renderer::All()[0]->GetTransform().Parent();
        const float spacing = Renderer::All()[0]->WorldBounds().Size().x / static_cast<float>(count);
        for (size_t i = 0; i < count; ++i)
            EXPECT_NEAR(group.Children()[i]->LocalPosition().x, offsets[i] * spacing, 0.01f);

        const Vector3 before = group.Position();
        EXPECT_NEAR(Distance(before, {2, 7.8f, 0}), 0, 0.001f);
        // One step right moves the group from (2, 7.8, 0) to (3, 7.6, 0): it follows the camera
        // sideways and sinks by 0.2.
        camera.Translate(kRight, Space::World);
        RunFrames();
        EXPECT_NEAR(Distance(group.Position() - before, {1, -0.2f, 0}), 0, 0.001f);
        // Clears this layout, whose renderers would otherwise be counted in the next pass.
        RainManage::ForceCloseRain();
        RunFrames();
    }
}

TEST_F(WeatherTest, DropsAreMadeOneAFrameAfterAShortWaitAndGroupedInTheNext) {
    Run(kOpen);
    ASSERT_TRUE(RunUntil([] { return DropCount() == 1; }));
    // The frame in which each number of drops was first there, and the one in which the groups were.
    std::vector<int> made;
    int grouped = 0;
    for (int frame = 1; frame <= 20 && !grouped; ++frame) {
        RunFrames();
        // One drop exists before the loop, hence the + 1. At frame 6 the count 2 exceeds 0 + 1 and
        // 6 is stored; the ninth drop gives the eighth entry, 13.
        if (DropCount() > made.size() + 1) made.push_back(frame);
        if (SceneObject::Find("RainGroup")) grouped = frame;
    }
    // Four frames of waiting; in the fifth the template becomes the first drop, and each later frame adds a copy.
    ASSERT_EQ(made.size(), 8u) << testing::PrintToString(made);
    EXPECT_EQ(made.front(), 6);
    EXPECT_EQ(made.back(), 13);
    EXPECT_EQ(grouped, 14);
}

TEST_F(WeatherTest, NoWayOfEndingItLeavesDropsBehind) {
    const std::function<void()> endings[] = {RainManage::ForceCloseRain, [] { Run("rain:CloseRain()"); },
                                             [] { Run("rain:ResetTransform(hero, nil)"); }};
    for (const auto& end : endings) {
        // Each ending is tried right after opening and after progressively longer runs, so it can
        // interrupt different stages of the build-up.
        for (const int frames : {0, 3, 10, 30}) {
            // Closing and reopening within one chunk leaves no frame between them for the first
            // opening to finish.
            Run(Format("{0} rain:CloseRain() {0}", kOpen));
            RunFrames(frames);
            end();
            ASSERT_TRUE(RunUntilUnloaded());
            RunFor(2);
            EXPECT_EQ(DropCount(), 0u) << "after " << frames;
            // Gives the next combination a fresh start, whichever ending was used.
            RainManage::ForceCloseRain();
        }
    }
    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        // The filter matches both RainManage and GlobalWindManager.
        if (Contains(entry.full_name, "Manage")) AbuseGlue(Lua(), entry, "{rain, wind, hero}");
    }
    RunFor(1);
}

TEST_F(WeatherTest, LightningComesAfterTheIntervalUnlessTheRainWasClosed) {
    const auto has_flashed = [&] { return camera.GetSceneObject().GetComponent<GrayScreenEffect>() != nullptr; };
    Run(Format("rain:CloseRain() {0}", kOpen));
    ASSERT_TRUE(RunUntilFalling(3));
    RunFor(6);
    Run("rain:SetGrayScreenArg(true, 1, 2, 0.4)");
    // The two checks fall 0.9 and about 1.1 seconds after the arguments are set, on either side of
    // the interval of 1.
    RunFor(0.9);
    EXPECT_FALSE(has_flashed());
    RunFor(0.2);
    EXPECT_TRUE(has_flashed());
}

TEST_F(WeatherTest, WindAnimatesTheShaderValuesThatPlantsSwayBy) {
    Run("assert(wind == GlobalWindManager.CreateGlobalWindManager())  wind:SetArg(2, 3, 0.5, Vector4(1, 2, 3, 4))");
    RunFor(0.5);
    // Read with no frame in between, so the exact comparison uses the time of the latest update.
    // The sine scales the first three components 1, 2 and 3, while the fourth stays 4.
    const float now = Time::RealTime(), sway = std::sin(2 * now);
    EXPECT_EQ(Global("_Wind_VertexColor"), Vector4(sway, 2 * sway, 3 * sway, 4));
    EXPECT_EQ(Global("_Wind_UV"), Vector4(0.5f * std::sin(3 * now), 0, 0.5f * std::sin(3 * now + kPi / 2), 0));
    EXPECT_EQ(Global("_Detail_Amp").x, 0.13f);

    OpenTestDisplay();
    auto* plant = SceneObject::Create("plant")->AddComponent<MeshRenderer>();
    plant->GetTransform().SetLocalScale(Vector3(3));
    plant->SetSharedMesh(Mesh::Quad());
    plant->SetSharedMaterial(MakeAsset<Material>(Shader::Find("Sample/Vegetation")));
    // With the animation off, both pictures use the same fixed wind vector and differ only in the
    // last colour argument, 0 and then 4.
    Run(R"(wind:OpenGlobalWind(false)  wind:SetVectorColorWindArg(0, 0)
           wind:SetShaderWindDirectly(Vector4(1, 0, 0, 0), Vector4(0, 0, 0, 0)))");
    EXPECT_FALSE(PixelIs(DrawFrame(), 32, 32, kBlack));
    Run("wind:SetVectorColorWindArg(0, 4)");
    const Image blown = DrawFrame();
    // The plant has left the centre but still covers a pixel 17 to the right, so it was displaced
    // and did not just vanish.
    EXPECT_TRUE(PixelIs(blown, 32, 32, kBlack));
    EXPECT_FALSE(PixelIs(blown, 49, 32, kBlack));
}

}  // namespace
}  // namespace vyr
