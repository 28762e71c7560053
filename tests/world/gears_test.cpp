/*
 * Moves a main role and a stranger in and out of the triggers of lifts, doors and pressure plates.
 * It checks where the moving parts go, which cells of the walk map are blocked and what scripts
 * are told. The fixture supplies an open map of 20 by 20 cells and a Lua `SetLiftState` that
 * writes its reports into `heard`. Gears work over simulated time, so the checks come after some
 * frames or seconds have run. The last test drives a simple motor without the fixture.
 */
#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/rigid_body.h"
#include "support/actors_fixture.h"
#include "support/engine_log_capture.h"
#include "support/managers.h"
#include "world/gears/mobile_platform.h"
#include "world/gears/pelk_simple_motor.h"
#include "world/gears/sliding_door.h"
#include "world/glue/glue.h"
#include "world/navigation/map_instance.h"

namespace vyr {
namespace {

using testing::ElementsAre;

// Beyond the 20 by 20 map and clear of the gears, which the tests build at or near the origin.
const Vector3 kFarAway{50, 0, 50};

/// A free mask, the main role and another role. Both begin far from the origin.
class Gears : public ActorsTest {
protected:
    Gears() {
        ForgetWorldAtEnd(*this);
        InstallModels();
        steps.Add(FramePhase::Deliver, [] { ModelDataManager::Instance().OnUpdate(); });
        map.CreateZoneInfo(std::make_shared<ZoneMask>(20, Bytes(20, '\0')), 20, 20);
        hero = Spawn(EntityType::MainRole);
        stranger = Spawn(EntityType::OtherRole);
        Run("heard = '' function SetLiftState(id, state) heard = heard .. id .. ':' .. state .. ' ' end");
    }

    static std::shared_ptr<ModelData> Spawn(EntityType type) {
        const auto model = ModelDataManager::Instance().CreateModelData(1, type, {}, test_models::Hero());
        model->SetPosition(kFarAway);
        EXPECT_TRUE(RunUntil([&] { return model->IsInstanceObjValid(); }));
        return model;
    }

    template <class Gear>
    static Gear* Add(const Component* parent, bool with_trigger = false) {
        SceneObject* object = SceneObject::Create("gear", parent ? &parent->GetTransform() : nullptr);
        if (with_trigger) object->AddComponent<BoxCollider>()->SetTrigger(true);
        return object->AddComponent<Gear>();
    }

    static void Put(const std::shared_ptr<ModelData>& model, Vector3 position) {
        model->SetPosition(position);
        RunFrames(3);
    }
    // The argument is evaluated before the body clears `heard`, so one call returns the text so
    // far and starts afresh.
    static std::string Heard() { return Eval<std::string>("(function(text) heard = '' return text end)(heard)"); }

    MapInstance& map = MapInstance::Instance();
    std::shared_ptr<ModelData> hero, stranger;
};

TEST_F(Gears, ALiftCarriesTheMainRoleAndOpensTheEdgeOfItsLanding) {
    const EngineLogCapture engine_log;
    auto* lift = Add<MobilePlatformBaseOnAvatar>(nullptr);
    Add<MobilePlatformGear>(lift, true);
    const Transform& door = Add<MobilePlatformDoor>(lift)->GetTransform();
    lift->SetVector3PropValue("endPoint", {0, 2, 0});
    const Vector3 corners[] = {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}};
    for (int i = 0; i < 4; ++i) {
        lift->SetVector3PropValue(Format("blockPoint{0}", i + 1), corners[i]);
        // Edge i runs from corner i to the next, and its number says when it is open: 0 with the
        // lift down (edge 1, y = 2), 1 with the lift up (edge 3, y = 8).
        lift->SetIntPropValue(Format("is_open_line_{0}", i + 1), std::array{0, 2, 1, 2}[i]);
    }
    lift->SetFloatPropValue("range", 3);
    lift->SetFloatPropValue("Range", 4);
    // Property names are case-sensitive: `Range` is reported and changes nothing, so the saved
    // `range` stays 3.
    EXPECT_THAT(engine_log.Lines(), ElementsAre("SetFloatPropValue: No such prop in class, prop = Range !"));
    EXPECT_EQ(lift->GetNeedSaveFloatDic().at("range"), 3);
    const auto open_edges = [&] { return std::array{!map.IsBlock(5, 2, true), !map.IsBlock(5, 8, true)}; };

    // The stranger's boarding starts no leg. State 2 is the lift at rest below.
    Put(stranger, {});
    EXPECT_EQ(Heard(), "0:2 ");
    EXPECT_THAT(open_edges(), ElementsAre(true, false));
    Put(hero, {});
    // Both edges are shut while the lift moves, so nobody can walk off or on in mid-leg.
    EXPECT_THAT(open_edges(), ElementsAre(false, false));
    RunFor(4);
    EXPECT_EQ(Heard(), "0:0 0:1 ") << "staying on board starts no other leg";
    EXPECT_NEAR(hero->GetPosition().y, 2, 1e-3);
    EXPECT_THAT(open_edges(), ElementsAre(false, true));
    EXPECT_EQ(door.LocalPosition().y, 100);

    // Off and on again starts the way down. A jump off in mid-leg must not cost the next passenger the distance.
    Put(hero, kFarAway);
    Put(hero, {0, 2, 0});
    Put(hero, kFarAway);
    RunFor(3);
    Put(hero, {});
    EXPECT_NEAR(hero->GetPosition().y, lift->GetTransform().Position().y, 1e-3);
    DestroyNow(lift);
    // The whole second part: the way down starts (0), ends below without its passenger (2), the
    // way up starts with the next boarding (0), and destroying the lift gives -1.
    EXPECT_EQ(Heard(), "0:0 0:2 0:0 0:-1 ");
}

TEST_F(Gears, ADoorsLineIsOpenFromTheApproachUntilTheLeafIsBack) {
    const auto* group = Add<SlidingDoorGroupGear>(nullptr);
    auto* leaf = Add<SlidingDoor>(group);
    Add<SlidingDoorGear>(group, true);
    leaf->SetVector3PropValue("target", {3, 0, 0});
    leaf->SetVector3PropValue("door_start_pos", {4, 2, 0});
    leaf->SetVector3PropValue("door_end_pos", {4, 9, 0});
    const auto is_closed = [&] { return map.IsBlock(4, 5, true); };

    Put(stranger, {});
    EXPECT_TRUE(is_closed());
    Put(hero, {});
    EXPECT_FALSE(is_closed());
    RunFor(2);
    EXPECT_EQ(leaf->GetTransform().Position(), Vector3(3, 0, 0));
    Put(hero, kFarAway);
    RunFor(1.5);
    // The line closes at the end of the leaf's way back, not when the main role leaves: 1.5 s is
    // too early and 2.1 s is enough.
    EXPECT_FALSE(is_closed());
    RunFor(0.6);
    EXPECT_TRUE(is_closed());
}

TEST_F(Gears, ALeafThatOpensIntoAClosingOneTurnsBack) {
    const auto* group = Add<SlidingDoorGroupGear>(nullptr);
    auto *opening = Add<SlidingDoor>(group, true), *closed = Add<SlidingDoor>(group, true);
    opening->GetSceneObject().AddComponent<RigidBody>()->SetKinematic(true);
    closed->GetTransform().SetPosition({2, 0, 0});
    // This is the one leaf with a target. On its way to x = 5 it meets the other at x = 2 and goes
    // back to its start.
    opening->SetTarget({5, 0, 0});
    RunFrames();
    opening->MoveOpen();
    RunFor(3);
    EXPECT_EQ(opening->GetTransform().Position(), Vector3());
}

TEST_F(Gears, AOneShotPlateReportsItsFirstEntryAndEveryExit) {
    Register({{GearsManagerWrap}, {Singleton_GearsManagerWrap}});
    Lua().SetGlobal("stone", SceneObject::Create("stone"));
    Run(R"(GearsManager.GetInstance():CreateTreadAboveGear(stone, false,
        function() heard = heard .. "on " end, function() heard = heard .. "off " end))");
    // The stranger's visit isn't heard at all. The main role's two visits give one "on" and two
    // "off".
    for (const auto& model : {stranger, hero, hero}) {
        Put(model, {});
        Put(model, kFarAway);
    }
    EXPECT_EQ(Heard(), "on off off ");
}

TEST(PelkSimpleMotor, ArrivesExactlyAndOnlyThenMovesOnAlongItsOwnAxes) {
    Time::Simulate(0.25);
    auto* motor = SceneObject::Create()->AddComponent<PelkSimpleMotor>();
    motor->GetTransform().SetEulerAngles({0, 180, 0});
    std::vector<int> arrivals;
    const int before = Time::FrameCount();
    motor->onMoveEnd = [&] { arrivals.push_back(Time::FrameCount() - before); };
    motor->SetMoveSpeed(kForward);
    motor->SetMoveTarget({1, 0, 0});
    // At speed 1 and 0.25 s a frame, the target is reached in the fourth frame. The fifth applies
    // the same course along the motor's own axes, which are turned by 180 degrees, so x goes back
    // from 1 to 0.75.
    RunFrames(5);
    EXPECT_THAT(arrivals, ElementsAre(4));
    EXPECT_NEAR(motor->GetTransform().Position().x, 0.75f, 1e-4);
}

}  // namespace
}  // namespace vyr
