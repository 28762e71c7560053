/*
 * Enters the sample's two scenes with a main role and checks that their gears open the ways they
 * guard. A test asks for a way across the map, lets the main role stand at a door or on a lift
 * while time runs, and asks again. Each scene is also drawn once, to see that its fires show
 * flames. One test looks from Lua at the textures that building the scene gives the paving.
 */
#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "actors/spawn/object_spawn.h"
#include "actors/spawn/spawn_data_manager.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/lua/glue/glue.h"
#include "support/model_content.h"
#include "support/scenes_fixture.h"
#include "tools/art/recipe.h"

namespace vyr {
namespace {

/// The sample's own scenes, with a main role in them.
class SampleScenes : public ScenesTest {
protected:
    SampleScenes() {
        content.Add(art::Recipe::Make({"maps", "effect textures"}).Files());
        AddSampleFolder("assetbundle/android/effect/");
        AddSampleFolder("misc/textures/");
        test_models::AddAll(content);
        steps.Add(FramePhase::Deliver, [] {
            SpawnDataManager::Instance().OnUpdate();
            ModelDataManager::Instance().OnUpdate();
        });
        ForgetActorsAtEnd(*this);
        InstallScenes();
        ObjectSpawn::InitMaterialInfo();
    }

    void Enter(const std::string& id) {
        // A failed ASSERT returns from this method alone, so callers wrap `Enter` in
        // ASSERT_NO_FATAL_FAILURE to end the test as well. The log is checked before the main role
        // is created, so the messages counted are those of the scene change.
        ASSERT_TRUE(ChangeTo(id));
        EXPECT_THAT(log.Errors(), testing::IsEmpty());
        EXPECT_EQ(log.Count("don't have") + log.Count("script"), 0) << log.Text();
        mHero = ModelDataManager::Instance().CreateModelData(1, EntityType::MainRole, {}, test_models::Hero());
        ASSERT_TRUE(RunUntil([&] { return mHero->IsInstanceObjValid(); }));
        WatchFrom({24, 0, 24});
        ASSERT_TRUE(RunUntilSettled());
    }

    void StandAt(Vector3 position, double seconds) {
        mHero->SetPosition(position);
        RunFor(seconds);
    }

    static bool HasWay(Vector3 from, Vector3 to) {
        // The `false` makes blocks set at run time count along with the map's own, and range 0
        // asks for the very cell.
        return MapInstance::Instance().FindWay(MapInstance::ToCells(from), MapInstance::ToCells(to), 0, false);
    }

    /// How many pixels of the view show the flames of a fire.
    static int Look(Vector3 eye, Vector3 target, const std::string& name) {
        if (!Display::IsOpen()) OpenTestDisplay(960, 540);
        SceneObject& camera = *SceneObject::Create();
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>()->SetFieldOfView(45);
        camera.GetTransform().SetPosition(eye);
        camera.GetTransform().LookAt(target);
        const Image screen = DrawFrame();
        // The camera goes once the frame is drawn, so that it doesn't stay in the scene as a
        // second main camera.
        DestroyNow(&camera);
        SaveScreenshot(screen, name);
        return CountPixels(screen, {1, 1, 0.6f, 1}, 30);
    }

private:
    MaterialDescriptions mMaterials;
    std::shared_ptr<ModelData> mHero;
};

TEST_F(SampleScenes, TheVillagesGardenIsReachedThroughItsDoor) {
    ASSERT_NO_FATAL_FAILURE(Enter("1001"));
    const Vector3 spawn{24, 0, 12}, before_door{24, 0, 31}, plate{24, 0, 41};
    EXPECT_TRUE(HasWay(spawn, before_door));
    EXPECT_FALSE(HasWay(spawn, plate));
    // The main role waits on the near side of the door. The way to the plate runs through the
    // doorway, which is blocked until the door reacts to the approach.
    StandAt(before_door, 3);
    EXPECT_TRUE(HasWay(spawn, plate));
    EXPECT_NEAR(SceneObject::Find("1001/door/body")->GetTransform().Position().x, 26.9f, 0.01f);
    EXPECT_GT(Look({24, 15, 1}, {24, 0, 22}, "village"), 0);
}

TEST_F(SampleScenes, ThePavingIsMadeOfItsPairOfJpegsWhenTheSceneIsBuilt) {
    for (const auto wrap :
         {ObjectWrap, SceneObjectWrap, ComponentWrap, CameraWrap, MaterialWrap, TextureBaseWrap, Texture2DWrap}) {
        Register({{wrap, kEngineModule}});
    }
    ASSERT_NO_FATAL_FAILURE(Enter("1001"));
    // `paving`, `paving_alpha` and `Converted` are globals on purpose: the checks below run as
    // separate chunks and would not see locals. The colours and the alpha are two textures of one
    // material and must agree in size.
    Run(R"(local renderer = Engine.SceneObject.Find("/1001/ground/paving1001_1"):GetComponent(Engine.MeshRenderer)
        paving, paving_alpha = renderer.sharedMaterial.mainTexture, renderer.sharedMaterial:GetTexture("_AlphaTex")
        function Converted(texture, name, format)
            return texture.name == name and texture.format == format and texture.mipCount == 1 and not texture.isReadable
        end)");
    EXPECT_TRUE(Eval<bool>("Converted(paving, 'paving', Engine.TextureFormat.RGB565)"));
    EXPECT_TRUE(Eval<bool>("Converted(paving_alpha, 'paving_a', Engine.TextureFormat.Alpha8)"));
    EXPECT_TRUE(Eval<bool>("paving.width == paving_alpha.width and paving.height == paving_alpha.height"));
}

TEST_F(SampleScenes, TheRuinsTerraceIsReachedByItsLift) {
    ASSERT_NO_FATAL_FAILURE(Enter("1002"));
    const Vector3 spawn{24, 0, 11}, lift{24, 0, 30.5f}, terrace{24, 0, 38};
    EXPECT_TRUE(HasWay(spawn, lift));
    EXPECT_FALSE(HasWay(spawn, terrace));
    // Four seconds cover the whole ride up. The way is then open on the terrace's side and shut
    // toward the spawn, since the lift has left its lower landing.
    StandAt(lift, 4);
    EXPECT_TRUE(HasWay(lift, terrace));
    EXPECT_FALSE(HasWay(lift, spawn));
    // The height query takes z before x. Equal heights mean that the lift's floor is level with
    // the terrace.
    EXPECT_NEAR(TerrainHelper::GetNowPosHeight(lift.z, lift.x), TerrainHelper::GetNowPosHeight(terrace.z, terrace.x),
                0.01f);
    EXPECT_GT(Look({24, 15, 1}, {24, 0, 22}, "ruins"), 0);
}

}  // namespace
}  // namespace vyr
