/*
 * Checks ray queries, trigger messages, rigid bodies and the character controller against small
 * scenes made of boxes and terrain meshes. Ray queries and CharacterController::Move act at once,
 * whereas bodies move and triggers report only when Step runs frames. Step ties one fixed step to
 * each frame, so step counts translate directly into seconds: 64 steps are one. TriggerLog writes
 * the messages it gets into a string, which lets a test compare their number and order in one go.
 */
#include "platform/engine/physics/physics.h"

#include <gtest/gtest.h>

#include "platform/engine/object/describe.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/character_controller.h"
#include "platform/engine/physics/rigid_body.h"
#include "support/frames.h"
#include "support/near.h"
#include "support/terrain.h"

namespace vyr {

// Records an entry as +, a stay as = and an exit as -, each followed by the other collider's name.
class TriggerLog : public Component {
    VYR_CLASS(TriggerLog, Component);

public:
    // Empties the log as well, so the next check sees only newer messages.
    std::string Take() { return std::exchange(mText, ""); }
    std::function<void(Collider&)> on_enter;

private:
    void Enter(Collider* other) {
        mText += "+" + other->Name();
        // Comes after the name has been read, because the handler may destroy the other object.
        if (on_enter) on_enter(*other);
    }
    void Stay(Collider* other) { mText += "=" + other->Name(); }
    void Exit(Collider* other) { mText += "-" + other->Name(); }

    std::string mText;
};

// The engine finds the handlers by these message names, so a changed name would leave the log
// silent.
VYR_DESCRIBE(TriggerLog) {
    type.Message("OnTriggerEnter", &TriggerLog::Enter)
        .Message("OnTriggerStay", &TriggerLog::Stay)
        .Message("OnTriggerExit", &TriggerLog::Exit);
}

namespace {

const Vector3 kDown{0, -1, 0};

BoxCollider* AddBox(std::string name, Vector3 position, Vector3 size = Vector3(1)) {
    auto* const box = SceneObject::Create(std::move(name))->AddComponent<BoxCollider>();
    box->GetTransform().SetPosition(position);
    box->SetSize(size);
    return box;
}

template <class T>
T* AddTo(Component* component) {
    return component->GetSceneObject().AddComponent<T>();
}

float Flat(float, float) {
    return 0;
}

/// Runs one frame for each fixed step.
void Step(int count = 1) {
    // 1/64 is exact in binary, so frame time and fixed step add up without rounding and a frame
    // never gets zero or two steps.
    Time::SetFixedStep(1.0f / 64);
    Time::Simulate(1.0 / 64);
    RunFrames(count);
}

std::string NamesOf(const std::vector<RaycastHit>& hits) {
    std::string names;
    for (const RaycastHit& hit : hits) names += hit.collider->Name();
    return names;
}

TEST(Raycast, FindsBoxesByDistanceLayerAndReach) {
    // Added out of order on purpose: results have to be sorted by distance. Triggers count as hits
    // too.
    AddBox("c", {0, 0, 9})->SetTrigger(true);
    BoxCollider* const a = AddBox("a", {0, 0, 3});
    AddBox("b", {0, 0, 6})->GetSceneObject().SetLayer(5);
    // It holds the start of the ray, and such a box is not reported.
    AddBox("around the origin", {});
    AddBox("behind", {0, 0, -3});
    const Ray ray{{}, {0, 0, 10}};

    const auto hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), a);
    // The distance is in world units, although the direction has a length of 10: the box at 3
    // begins at 2.5.
    EXPECT_EQ(hit->distance, 2.5f);
    EXPECT_EQ(hit->point, Vector3(0, 0, 2.5f));
    EXPECT_EQ(hit->normal, -kForward);
    EXPECT_EQ(NamesOf(Physics::RaycastAll(ray)), "abc");
    // The near faces of b and c are at 5.5 and 8.5, so a reach of 8 leaves out c.
    EXPECT_EQ(NamesOf(Physics::RaycastAll(ray, 8)), "ab");
    EXPECT_EQ(NamesOf(Physics::RaycastAll(ray, 99, ~Layers::Mask(5))), "ac");
    EXPECT_EQ(NamesOf(Physics::LinecastAll({0, 0, 20}, {0, 0, 5})), "cb");
    EXPECT_FALSE(Physics::Linecast({}, {0, 0, 2.4f}));
    // A ray without a direction, or with a start that is not a number, finds nothing instead of
    // failing.
    EXPECT_FALSE(Physics::Raycast({{}, {}}));
    EXPECT_FALSE(Physics::Raycast({Vector3(NAN), kForward}));
}

// No frame runs between the changes and the rays, so a query has to pick up moved parents, new
// sizes and switched-off objects by itself.
TEST(Raycast, SeesEveryChangeAtOnce) {
    BoxCollider* const box = AddBox("box", {0, 0, 5});
    const auto hits = [](float x) { return Physics::Raycast({{x, 0, 0}, kForward}).has_value(); };
    EXPECT_TRUE(hits(0));
    SceneObject* const parent = SceneObject::Create();
    box->GetTransform().SetParent(&parent->GetTransform());
    parent->GetTransform().SetPosition({2, 0, 0});
    EXPECT_FALSE(hits(0));
    EXPECT_TRUE(hits(2));
    box->SetSize({5, 1, 1});
    EXPECT_TRUE(hits(0));
    // The box is 5 wide around 2 + 1 = 3 and so begins at 0.5, just past the ray at 0.
    box->SetCenter({1, 0, 0});
    EXPECT_FALSE(hits(0));
    parent->SetActive(false);
    EXPECT_FALSE(hits(2));
    SceneObject* const clone = box->GetSceneObject().Clone();
    // The clone is hit although the original is inactive through its parent, so it does not hang
    // below that parent.
    EXPECT_TRUE(hits(3.4f));
    DestroyNow(clone);
    EXPECT_FALSE(hits(3.4f));
}

TEST(Raycast, HitsATinyFlatTouchAreaExactly) {
    BoxCollider* const area = AddBox("area", {}, {100, 40, 0});
    area->GetTransform().SetEulerAngles({0, 0, 90});
    // The area has no thickness, and a depth scale of 0 also leaves its transform without an
    // inverse. The turn by 90 degrees swaps the sides, so it reaches 20 to each side and 50 up and
    // down.
    for (const float depth_scale : {1.0f / 360, 0.0f}) {
        area->GetTransform().SetLocalScale({1.0f / 360, 1.0f / 360, depth_scale});
        const auto hits = [](float x, float y) {
            return Physics::Raycast({{x / 360, y / 360, -10}, kForward}).has_value();
        };
        EXPECT_TRUE(hits(19.9f, -49.9f));
        EXPECT_FALSE(hits(20.1f, 0));
        EXPECT_FALSE(hits(0, 50.1f));
    }
}

TEST(Raycast, FindsTheGroundEverywhereOnAScaledMeshAndFollowsItsEdits) {
    MeshCollider* const terrain = AddTerrain(16, 16, [](float x, float) { return x / 2; });
    // Stretching x by 2 and y by 4 turns the slope of 1/2 into 1: the ground is at 10 + x, and its
    // normal leans back by 45 degrees.
    terrain->GetTransform().SetLocalPose({100, 10, 0}, {}, {2, 4, 1});
    // Half of these rays run exactly along edges and through corners.
    for (float x = 0; x <= 32; x += 1) {
        for (float z = 0; z <= 16; z += 0.5f) {
            const auto hit = Physics::Raycast({{100 + x, 500, z}, kDown}, 1000, Layers::Mask(Layers::Find("Terrain")));
            ASSERT_TRUE(hit) << x << ", " << z;
            EXPECT_NEAR(hit->point.y, 10 + x, 1e-3f);
            EXPECT_TRUE(Near(hit->normal, Normalized(Vector3(-1, 1, 0))));
        }
    }
    EXPECT_FALSE(Physics::Raycast({{99.9f, 500, 8}, kDown}));
    // The ground is at 20 here, so the line ends just above it.
    EXPECT_FALSE(Physics::Linecast({110, 500, 8}, {110, 20.005f, 8}));

    for (Vector3& position : terrain->SharedMesh()->EditPositions()) position.y = -1;
    // The edit must reach the collider without any further call: 10 + 4 * -1 = 6.
    EXPECT_NEAR(Physics::Raycast({{110, 500, 8}, kDown}).value().point.y, 6, 1e-3f);
    DestroyNow(terrain->SharedMesh());
    EXPECT_FALSE(Physics::Raycast({{110, 500, 8}, kDown}));
}

TEST(Raycast, AConvexColliderFillsTheHollowsOfItsMesh) {
    MeshCollider* const valley = AddTerrain(4, 2, [](float x, float) { return std::abs(x - 2); });
    const Ray ray{{2, 10, 2}, kDown};
    EXPECT_NEAR(valley->Raycast(ray, 99).value().point.y, 0, 0.02f);
    valley->SetConvex(true);
    // The hull spans the valley between its two rims at height 2. A ray that starts below that is
    // inside and hits nothing.
    EXPECT_NEAR(valley->Raycast(ray, 99).value().point.y, 2, 0.02f);
    EXPECT_FALSE(valley->Raycast({{2, 1, 2}, kDown}, 99));
}

class Triggers : public testing::Test {
protected:
    Triggers() {
        plate->SetTrigger(true);
        // A kinematic body stays where a test puts it, so only the transform decides when the two
        // shapes meet.
        body->SetKinematic(true);
        body->SetDetectCollisions(false);
    }

    // These members depend on their order: the log needs the plate, and the body needs the hero.
    BoxCollider* plate = AddBox("plate", {}, {2, 2, 2});
    TriggerLog* log = AddTo<TriggerLog>(plate);
    BoxCollider* hero = AddBox("hero", {5, 0, 0});
    RigidBody* body = AddTo<RigidBody>(hero);
};

TEST_F(Triggers, TellBothSidesOfABodyEvenWithoutCollisionDetection) {
    // It overlaps the plate from the start but has no body, so it never shows up in the log.
    AddBox("scenery", {});
    Step();
    auto* const hero_log = AddTo<TriggerLog>(hero);
    hero->GetTransform().SetPosition({});
    Step(3);
    // The plate ends at 1 and the hero now begins at 1.1. The exit is told once, though two steps
    // run.
    hero->GetTransform().SetPosition({1.6f, 0, 0});
    Step(2);
    EXPECT_EQ(log->Take(), "+hero=hero=hero-hero");
    EXPECT_EQ(hero_log->Take(), "+plate=plate=plate-plate");
}

TEST_F(Triggers, GoByTheShapesOfAMovingTriggerAndNotByItsBounds) {
    // The bounds of the turned plate overlap the hero, but its slanted side misses the hero's
    // nearest corner: 0.8 + 0.8 is more than the 1.41 it reaches.
    plate->GetTransform().SetLocalPose({3.7f, 0, 1.3f}, AngleAxis(45, kUp), Vector3(1));
    Step();
    EXPECT_EQ(log->Take(), "");
    plate->GetTransform().SetPosition({3.7f, 0, 0});
    Step();
    hero->SetEnabled(false);
    Step(2);
    EXPECT_EQ(log->Take(), "+hero-hero");
}

TEST_F(Triggers, HandlersMayDestroyWhatIsStillToBeReported) {
    hero->GetTransform().SetPosition({});
    SceneObject* const second = hero->GetSceneObject().Clone();
    // Whichever of the two enters first, both are gone afterwards, so neither a second entry nor a
    // stay or exit may follow.
    log->on_enter = [&](Collider& other) { DestroyNow(&other.GetSceneObject()), DestroyNow(second); };
    Step(3);
    EXPECT_EQ(log->Take(), "+hero");
}

TEST(RigidBody, FallsThroughTriggersOntoTheGroundWithinItsConstraints) {
    AddTerrain(20, 4, [](float x, float) { return x / 10; });
    AddBox("trigger", {10, 5, 10})->SetTrigger(true);
    BoxCollider* const box = AddBox("box", {10, 8, 10}, {1, 2, 1});
    // Puts the object's position at the bottom of its box, so the heights below are those of the
    // box's underside.
    box->SetCenter({0, 1, 0});
    auto* const body = AddTo<RigidBody>(box);
    body->SetConstraints(0x5A);
    body->SetKinematic(true);
    Step(5);
    EXPECT_EQ(box->GetTransform().Position().y, 8);

    body->SetKinematic(false);
    body->SetVelocity({3, 0, 0});
    Step(32);
    // 32 steps are half a second of free fall, which ends well above the trigger.
    EXPECT_NEAR(body->Velocity().y, -9.81f / 2, 0.01f);
    Step(150);
    // The ground is at 1 in the middle of the box, but the upright box rests on its uphill edge at
    // x = 10.5, where it is 1.05. The sideways push has not moved it.
    EXPECT_TRUE(Near(box->GetTransform().Position(), {10, 1.05f, 10}, 0.05f));
    EXPECT_TRUE(Near(box->GetTransform().Up(), kUp));

    body->SetDetectCollisions(false);
    Step(64);
    EXPECT_LT(box->GetTransform().Position().y, -3);
}

TEST(RigidBody, DoesNotTunnelAndFallsWhenItsSupportGoes) {
    MeshCollider* const ground = AddTerrain(20, 2, Flat);
    BoxCollider* const box = AddBox("box", {5, 20, 6}, Vector3(0.2f));
    // At 100 units a second the box covers about 1.6 units in a step, eight times its own size, so
    // testing only its end positions could miss the ground.
    AddTo<RigidBody>(box)->AddForce({0, -100, 0}, ForceMode::VelocityChange);
    Step(200);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.1f, 0.02f);
    DestroyNow(&ground->GetSceneObject());
    // The box has long been at rest, and losing its support must set it moving again.
    Step(64);
    EXPECT_LT(box->GetTransform().Position().y, -4);
}

TEST(RigidBody, IsMadeOfItsChildrenAndCarriesOtherBodies) {
    AddBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* const table = SceneObject::Create("table");
    for (const float x : {-2.0f, 2.0f}) AddBox("leg", {x, 1.5f, 0})->GetTransform().SetParent(&table->GetTransform());
    table->AddComponent<RigidBody>();
    BoxCollider* const cup = AddBox("cup", {2, 3, 0}, Vector3(0.5f));
    AddTo<RigidBody>(cup);
    Step(200);
    // The table has no collider of its own. Its legs begin at height 1, so it sinks by 1 until
    // they stand, and the cup comes to rest on a leg's top at 1 plus its half size.
    EXPECT_TRUE(Near(table->GetTransform().Position(), {0, -1, 0}, 0.05f));
    EXPECT_NEAR(cup->GetTransform().Position().y, 1.25f, 0.05f);
}

TEST(CharacterController, LandsClimbsSlopesSlidesAlongWallsAndSetsOffTriggers) {
    AddTerrain(20, 10, [](float, float z) { return std::max(z - 10, 0.0f) / 4; });
    AddBox("wall", {8.5f, 0, 10}, {1, 20, 20});
    BoxCollider* const plate = AddBox("plate", {5, 0, 5});
    plate->SetTrigger(true);
    auto* const log = AddTo<TriggerLog>(plate);
    auto* const walker = SceneObject::Create("walker")->AddComponent<CharacterController>();
    Transform& transform = walker->GetTransform();
    transform.SetPosition({5, 5, 5});

    walker->Move({0, -1, 0});
    EXPECT_FALSE(walker->IsGrounded());
    walker->Move({0, -50, 0});
    EXPECT_TRUE(walker->IsGrounded());
    // The walker's position is its middle, 1 above its feet. The long move ends at the ground
    // instead of passing through it.
    EXPECT_TRUE(Near(transform.Position(), {5, 1, 5}, 0.05f));
    Step();
    EXPECT_EQ(log->Take(), "+walker");

    for (int i = 0; i < 100; ++i) {
        walker->Move({0.1f, 0, 0.1f});
        // The small move down keeps the walker on the ground after each step forward.
        walker->Move({0, -0.1f, 0});
    }
    const Vector3 end = transform.Position();
    // The wall's face is at 8, and the walker stops half a unit before it while z goes on growing.
    // Climbing costs a little of the way, hence 14.8 rather than 15.
    EXPECT_NEAR(end.x, 7.5f, 0.05f);
    EXPECT_NEAR(end.z, 14.8f, 0.4f);
    EXPECT_NEAR(end.y, 1 + (end.z - 10) / 4, 0.06f);
    for (int i = 0; i < 100; ++i) walker->Move({0, -0.1f, 0});
    EXPECT_TRUE(Near(transform.Position(), end, 0.02f)) << "it neither sinks nor slips";
}

}  // namespace
}  // namespace vyr
