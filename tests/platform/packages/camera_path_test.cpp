/*
 * Flies an object along short camera paths in simulated time and checks where it is after each
 * frame and which events fired. The fixture puts path and animator on one object and appends a
 * letter or name to heard for each event, so the order of events can be compared as a string.
 * PathCurve is tested alone with hand-computed points. The other tests change the path through
 * EditPoints or Lua, call Play and step through the frames with ExpectFlight.
 */
#include <gtest/gtest.h>

#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/lua/glue/glue.h"
#include "platform/packages/camera_path/camera_path_animator.h"
#include "platform/packages/glue/glue.h"
#include "support/frames.h"
#include "support/lua.h"
#include "support/near.h"

namespace vyr {

class PathCallee : public Component {
    VYR_CLASS(PathCallee, Component);

public:
    void Add(int amount) { sum += amount; }
    int sum = 0;
};

// Registers Add under its name, which is how a path event of type Call finds it.
VYR_DESCRIBE(PathCallee) {
    type.Message("Add", &PathCallee::Add);
}

namespace {

/// A straight path along X through 0, 2 and 8, raised by 10; the camera flies 2 units a frame.
class CameraPaths : public testing::Test {
protected:
    CameraPaths() {
        // A quarter of a second at speed 8 gives the 2 units a frame that the expected positions
        // rely on.
        Time::Simulate(0.25);
        path->GetTransform().SetPosition({0, 10, 0});
        path->SetInterpolation(PathInterpolation::Linear);
        for (const float x : {0.0f, 2.0f, 8.0f}) path->EditPoints().controls.push_back({.localPosition = {x, 0, 0}});
        animator->SetAnimatedObject(&eye);
        animator->SetPathSpeed(8);
        animator->OnFinished.Add([this] { heard += "F"; });
        animator->OnStopped.Add([this] { heard += "X"; });
        animator->OnPingPong.Add([this] { heard += "P"; });
        animator->OnCustomEvent.Add([this](const std::string& name) { heard += name; });
    }

    void ExpectFlight(const std::vector<float>& xs) {
        for (const float x : xs) {
            RunFrames();
            EXPECT_TRUE(Near(eye.Position(), {x, 10, 0}));
        }
    }

    CameraPath* path = SceneObject::Create("path")->AddComponent<CameraPath>();
    // Sits on the same object as the path and is never told about it, so it finds the path there.
    // It must be declared after path, which its initializer uses.
    CameraPathAnimator* animator = path->GetSceneObject().AddComponent<CameraPathAnimator>();
    Transform& eye = SceneObject::Create("eye")->GetTransform();
    std::string heard;
};

TEST(PathCurve, EachInterpolationRunsThroughThePointsInItsOwnWay) {
    const std::vector<PathControlPoint> points = {
        {.localPosition = {0, 0, 0}, .forwardHandle = {0, 4, 0}},
        {.localPosition = {4, 0, 0}, .forwardHandle = {0, 0, 8}, .backwardHandle = {9, 9, 9}},
        {.localPosition = {4, 0, 12}}};
    // All are at t = 0.25. SmoothStep gives 4 * (3 * 0.0625 - 2 * 0.015625) = 0.625. CatmullRom
    // uses the first point again as its missing neighbour. Bezier mirrors the second point's
    // forward handle to get the control point (4, 0, -8), so z is 0.140625 * -8 = -1.125 and the
    // backward handle (9, 9, 9) has no effect.
    const std::pair<PathInterpolation, Vector3> a_quarter_into_the_first_stretch[] = {
        {PathInterpolation::Linear, {1, 0, 0}},
        {PathInterpolation::SmoothStep, {0.625f, 0, 0}},
        {PathInterpolation::CatmullRom, {0.8125f, 0, -0.28125f}},
        {PathInterpolation::Hermite, {1.140625f, 0, -0.140625f}},
        {PathInterpolation::Bezier, {0.625f, 1.6875f, -1.125f}}};
    for (const auto& [interpolation, expected] : a_quarter_into_the_first_stretch) {
        SCOPED_TRACE(static_cast<int>(interpolation));
        // Three points make two stretches when open and three when closed, the last leading back
        // to the first. So 0.125 is a quarter into the first open stretch, and the third point
        // lies at 1 when open but at 2/3 when closed.
        const PathCurve open(points, interpolation, false), closed(points, interpolation, true);
        EXPECT_TRUE(Near(open.Position(0.125f), expected));
        EXPECT_TRUE(Near(open.Position(0.5f), {4, 0, 0}));
        EXPECT_TRUE(Near(open.Position(1), {4, 0, 12}));
        // The direction is compared with the slope between two positions close on either side.
        EXPECT_TRUE(Near(open.Direction(0.3f), Normalized(open.Position(0.301f) - open.Position(0.299f)), 0.01f));
        EXPECT_NEAR(open.FromNormalised(open.ToNormalised(0.3f)), 0.3f, 1e-4f);
        EXPECT_TRUE(Near(closed.Position(2.0f / 3), {4, 0, 12}));
        EXPECT_TRUE(Near(closed.Position(1), {}));
    }
}

TEST_F(CameraPaths, ModesDecideTheFlightAndItsEvents) {
    // The events lie at x = 8 for e, x = 5 for m and x = 0 for s. Once passes s, m and e in that
    // order; a loop reaching 8 fires e, wraps to 0 and fires s in the same frame.
    path->EditPoints().events.AddAtControlPoint(2).eventName = "e";
    path->EditPoints().events.AddBetween(1, 2, 0.5f).eventName = "m";
    path->EditPoints().events.AddAtPercentage(0).eventName = "s";
    const std::tuple<PathAnimationMode, std::vector<float>, std::string> cases[] = {
        {PathAnimationMode::Once, {2, 4, 6, 8, 8}, "smeFX"},
        {PathAnimationMode::Reverse, {6, 4, 2, 0, 0}, "emsFX"},
        {PathAnimationMode::Loop, {2, 4, 6, 0, 2}, "smesX"},
        {PathAnimationMode::ReverseLoop, {6, 4, 2, 8, 6}, "emseX"},
        {PathAnimationMode::PingPong, {2, 4, 6, 8, 6, 4, 2, 0, 2}, "smePmsPX"}};
    for (const auto& [mode, flight, events] : cases) {
        SCOPED_TRACE(events);
        animator->SetAnimationMode(mode);
        // Flights that first reach 2 start at the beginning of the path, those that first reach 6
        // or so at its end.
        animator->Seek(flight[0] == 2 ? 0 : 1);
        animator->Play();
        ExpectFlight(flight);
        // X comes from this call; a flight that merely finishes raises F alone.
        animator->Stop();
        EXPECT_EQ(std::exchange(heard, ""), events);
    }
}

TEST_F(CameraPaths, UnnormalisedEachStretchTakesAsLongAndSpeedPointsReplaceTheSpeed) {
    animator->SetNormalised(false);
    animator->Play();
    // Speed 8 over a length of 8 covers a quarter of the path per frame. Each stretch counts as
    // half the path, so the frames end at the middle and end of 0 to 2, then of 2 to 8.
    ExpectFlight({1, 2, 5, 8});
    // A single speed point holds for the whole path: at 16 each frame covers half of it, one
    // stretch.
    path->EditPoints().speeds.AddAtControlPoint(0).value = 16;
    animator->Play();
    ExpectFlight({2, 8});
}

TEST_F(CameraPaths, OrientationModesTurnTheObject) {
    Transform& target = SceneObject::Create()->GetTransform();
    target.SetPosition({2, 10, -5});
    animator->SetOrientationTarget(&target);
    animator->SetFixedDirection({-1, 0, 1});
    auto* const camera = eye.GetSceneObject().AddComponent<Camera>();
    camera->SetEnabled(false);
    PathPoints& points = path->EditPoints();
    // Added from the far end first, so the result must not depend on the order of adding.
    points.orientations.AddAtControlPoint(2).rotation = FromEuler({0, 60, 0});
    points.orientations.AddAtControlPoint(0).rotation = FromEuler({0, 20, 0});
    points.tilts.AddAtControlPoint(1).value = 15;
    points.fieldsOfView.AddAtControlPoint(0).value = 30;
    points.fieldsOfView.AddAtControlPoint(2).value = 50;

    // At x = 2 the eye is at control point 1, halfway between the outer two by stretches, so
    // Custom gives (20 + 60) / 2 = 40 degrees. None leaves the rotation alone and expects the 315
    // of Fixed, so it has to come right after it.
    const std::pair<PathOrientationMode, Vector3> cases[] = {
        {PathOrientationMode::Custom, {0, 40, 0}},       {PathOrientationMode::Target, {0, 180, 0}},
        {PathOrientationMode::FollowPath, {0, 90, 15}},  {PathOrientationMode::ReverseFollowPath, {0, 270, 15}},
        {PathOrientationMode::TwoDimensions, {0, 0, 0}}, {PathOrientationMode::Fixed, {0, 315, 0}},
        {PathOrientationMode::None, {0, 315, 0}}};
    for (const auto& [mode, angles] : cases) {
        animator->SetOrientationMode(mode);
        animator->Seek(0.25f);
        EXPECT_LT(Angle(eye.Rotation(), FromEuler(angles)), 0.1f) << static_cast<int>(mode);
    }
    EXPECT_NEAR(camera->FieldOfView(), 40, 0.01f);

    animator->SetOrientationMode(PathOrientationMode::FollowTransform);
    animator->Play();
    // FollowTransform ignores the speed: the eye goes straight to the path point nearest the
    // target, x = 6.3, and stays there, facing it.
    target.SetPosition({6.3f, 10, 4});
    ExpectFlight({6.3f, 6.3f});
    EXPECT_TRUE(Near(eye.Forward(), kForward));
}

TEST_F(CameraPaths, CallsItsTargetsAndHandsOverToTheNextPath) {
    auto* const callee = eye.GetSceneObject().AddComponent<PathCallee>();
    PathEventPoint& call = path->EditPoints().events.AddAtControlPoint(1);
    call.type = PathEventType::Call;
    call.target = &eye.GetSceneObject();
    call.methodName = "Add", call.methodArgument = "21", call.argumentType = PathArgumentType::Int;

    // Cloned once the call event is set up, so the copy calls Add as well and the sum becomes 2 *
    // 21 = 42. Its path runs from x = 8 to 16.
    SceneObject* const next = path->GetSceneObject().Clone();
    next->GetTransform().SetPosition({8, 10, 0});
    next->GetComponent<CameraPathAnimator>()->SetAnimatedObject(nullptr);
    path->SetNextPath(next->GetComponent<CameraPath>());
    // Destroys the first path from inside its own finish event; the next path must still take over
    // the eye.
    animator->OnFinished.Add([&] { DestroyNow(&path->GetSceneObject()); });
    animator->Play();
    RunFrames(10);
    EXPECT_TRUE(Near(eye.Position(), {16, 10, 0}));
    EXPECT_EQ(callee->sum, 42);
}

TEST_F(CameraPaths, APathWithoutLengthFinishesAtOnce) {
    for (const size_t count : {1, 0}) {
        path->EditPoints().controls.resize(count);
        // Neither -1 nor 7 is a control point here, and the flight must cope with that.
        path->EditPoints().tilts.AddBetween(-1, 7, 0.5f);
        animator->Play();
        ExpectFlight({0});
    }
    EXPECT_EQ(heard, "FF");
}

TEST_F(CameraPaths, ScriptsDriveThePathBesideTheClientsOwnHandlers) {
    lua::State lua;
    for (const auto wrap : {ComponentWrap, CameraPathWrap, CameraPathAnimatorWrap}) wrap(lua);
    path->EditPoints().events.AddAtControlPoint(0).eventName = "start";
    lua.SetGlobal("animator", animator);
    RunLua(lua, R"(
        local path = animator.path
        path.controlPoints = {Vector3(1, 0, 0), Vector3(5, 0, 0)}
        assert(path.length == 4 and path:PositionAt(0.5).x == 3 and path:FieldOfViewAt(0) == nil)
        animator.animationMode = PathAnimationMode.Reverse
        animator.onCustomEvent = function(name) heard = name end
        animator:AddFinishedHandler(function() heard = heard .. " and end" end)
        animator:Play()
    )");
    // Reverse starts at x = 5 and ends at x = 1, control point 0, so the start event fires last,
    // just before the finish.
    ExpectFlight({3, 1});
    EXPECT_EQ(EvalLua<std::string>(lua, "heard"), "start and end");
    // Assigning onCustomEvent in Lua has replaced the C++ handler, so no event name is heard here,
    // while AddFinishedHandler left the existing F handler in place.
    EXPECT_EQ(heard, "F");
}

}  // namespace
}  // namespace vyr
