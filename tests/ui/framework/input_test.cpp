/*
 * Sends simulated touches and keys through the input classes and checks what scripts hear, what
 * the picks return and how a joystick moves. Script callbacks made by Note append lines to one
 * list, and Calls returns that list and empties it, so an expectation covers all the events since
 * the one before, in order. The joystick tests build on this with a stick and a controller whose
 * events are noted as well. Their settings go through Configure, which runs a script and then one
 * frame, before the finger comes down.
 */
#include "client/core/config/common_const.h"
#include "foundation/diagnostics/stat_helper.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/packages/gestures/touch_gestures.h"
#include "platform/packages/gestures/virtual_screen.h"
#include "support/glue_abuse.h"
#include "support/recording_host.h"
#include "support/touches.h"
#include "support/windows_fixture.h"
#include "ui/framework/input/input_event_manager.h"
#include "ui/framework/input/joystick/touch_joystick.h"
#include "ui/framework/ui_hooks.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

using testing::HasSubstr;

/// `Note(name)` makes a script function that records its calls.
class PlayerInput : public WindowsTest {
protected:
    PlayerInput() {
        Register({{TransformWrap, kEngineModule},
                  {UIRectWrap},
                  {UIWidgetWrap},
                  {UIExFrameASpriteWrap},
                  {InputEventManagerWrap},
                  {Singleton_InputEventManagerWrap},
                  {TouchJoystickWrap},
                  {JoyStickControllerWrap}});
        Start();
        // A number is noted with one decimal and anything else by its x and y, so (0.6, 0.8) as
        // two numbers gives "0.6 0.8" and a vector (60, 10) gives "60,10". The loop uses ipairs
        // and so ends at the first nil argument.
        Run(R"(
            calls = {}
            function Note(name)
                return function(...)
                    local line = {name}
                    for _, value in ipairs({...}) do
                        line[#line + 1] = type(value) == "number" and ("%.1f"):format(value) or value.x .. "," .. value.y
                    end
                    calls[#calls + 1] = table.concat(line, " ")
                end
            end
        )");
    }

    /// Those since the last time.
    static std::string Calls() {
        const auto calls = Eval<std::string>("table.concat(calls, '; ')");
        Run("calls = {}");
        return calls;
    }
};

// An update alone does not create the dispatcher object. Asking for its position before any touch
// is a script error, but after a tap the last position stays readable.
TEST_F(PlayerInput, TouchesThatNoWindowTakesReachTheScripts) {
    InputEventManager::Instance().OnUpdate(0);
    EXPECT_FALSE(SceneObject::Find("SceneEventDispatcher"));
    Run(R"(
        input = InputEventManager.GetInstance()
        for _, name in ipairs({"Click", "Press", "Release", "Drag", "DragStart", "DragEnd"}) do
            input["on" .. name] = Note(name)
        end
    )");
    EXPECT_THAT(ErrorOf("input:getTouchPos()"), HasSubstr("no current touch"));
    // This widget has a collider, so the tap on it below belongs to the window and the scripts
    // hear nothing.
    VelaTools::AddWidgetCollider(&VelaTools::AddWidget(&Root())->GetSceneObject());
    RunFrames(2);

    TapAt(PointOf({0, 0}));
    EXPECT_EQ(Calls(), "");
    TapAt({2, 3});
    EXPECT_EQ(Calls(), "Press 2,3; Release 2,3; Click 2,3");
    EXPECT_EQ(Eval<Vector3>("input:getTouchPos()"), Vector3(2, 3, 0));

    // The manager must survive the loss of its scene object: the script gets the same instance
    // again, and the callbacks set before still run.
    DestroyNow(SceneObject::Find("SceneEventDispatcher"));
    Run("assert(InputEventManager.GetInstance() == input)");
    RunFrames(2);
    PressAt({10, 10});
    DragTo({60, 10});
    ReleaseAt({60, 10});
    // A drag reports the position and then the movement, 60 - 10 = 50. It ends before the release,
    // and no click follows.
    EXPECT_EQ(Calls(), "Press 10,10; DragStart; Drag 60,10 50,0; DragEnd; Release 60,10");
}

// With no usable camera the pick gives the zero vector and logs an error.
TEST_F(PlayerInput, PicksFindTheTerrainAndTheNearestFreeGround) {
    Run("input = InputEventManager.Instance");
    EXPECT_EQ(Eval<Vector3>("input:GetNearnestAvailablePos(Vector3(0, 0, 0), Vector3(9, 9, 0))"), Vector3());
    EXPECT_TRUE(log.Contains("GetHitTerrianPos outside error : "));

    // Seen from above, a pixel is a unit and (142, 80) the origin.
    SceneObject& eye = *SceneObject::Find("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetLocalPose({0, 100, 0}, FromEuler({90, 0, 0}), Vector3(1));
    Camera::Main()->SetOrthographic(true);
    Camera::Main()->SetOrthographicSize(80);
    SceneObject& ground = *SceneObject::Create("ground");
    ground.AddComponent<BoxCollider>()->SetSize({250, 2, 250});
    const auto picks = [](const char* call, Vector3 wanted, bool reaches) {
        EXPECT_LT(Distance(Eval<Vector3>(Format("input:{0}", call)), wanted), 0.01f) << call;
        EXPECT_EQ(Eval<bool>("input:IsCanReach()"), reaches) << call;
    };
    // Pixel (242, 90) is 100 right of and 10 above the middle, so the direct pick meets the box at
    // (100, 1, 10), its top being at half its height of 2.
    const char* const direct = "GetHitTerrianPos(Vector3(242, 90, 0))";
    const char* const nearest = "GetNearnestAvailablePos(Vector3(0, 0, 0), Vector3(242, 80, 0))";

    // The box is in place but not yet on the terrain layer, so it does not count.
    picks(direct, {}, false);
    ground.SetLayer(CommonConst::TerrainLayer);
    picks(direct, {100, 1, 10}, true);
    // The search goes from the picked x of 100 towards the first position in steps of 5, and the
    // first place it offers is 95.
    picks(nearest, {95, 1, 0}, false);
    UIHooks::Get().is_ground_blocked = [](Vector3 point) { return point.x > -12; };
    // Everything beyond -12 is blocked, so -10 fails and -15 is taken. The search has gone past
    // the first position at 0 to get there.
    picks(nearest, {-15, 1, 0}, false);
    UIHooks::Get().is_ground_blocked = [](Vector3) { return true; };
    picks(nearest, {}, false);
    // From here the ground is 509 units away, and a pick no longer reaches it as it did from 99.
    eye.GetTransform().SetPosition({0, 510, 0});
    picks(direct, {}, false);
}

// Keys are read in the manager's update, so it is added to the frame steps before the first key is
// struck.
TEST_F(PlayerInput, KeysAskToLeaveAndServeTheDeveloper) {
    RecordingHost host;
    steps.Add(FramePhase::Simulate, [] { InputEventManager::Instance().OnUpdate(0); });
    Run("function TestLuaScriptInEditor() Engine.SceneObject.New('LuaTestPanel') end");
    StrikeKey(KeyCode::Escape);
    EXPECT_EQ(host.Count("exitDialog"), 1);
    StrikeKey(KeyCode::F2);
    EXPECT_TRUE(log.Contains("Shader Total"));
    // The three keys are toggles: the first round turns everything on, the second turns it off
    // again and removes the panel that the script function made.
    for (const bool on : {true, false}) {
        for (const KeyCode key : {KeyCode::F6, KeyCode::F7, KeyCode::F8}) StrikeKey(key);
        EXPECT_EQ(SceneObject::Find("LuaTestPanel") != nullptr, on);
        EXPECT_EQ(UICamera::showDrawCall, on);
        EXPECT_EQ(StatHelper::Instance().enableFpsPanel, on);
    }
    // With no panel left the key has nothing to work on. The test passes if that does no harm.
    Root().SetActive(false);
    ASSERT_TRUE(UIPanel::list().empty());
    StrikeKey(KeyCode::F3);
}

/// A stick with the default settings, whose centre is at (130, 130) of a screen of 568 x 320.
class Joystick : public PlayerInput {
protected:
    // The controller cannot be had before Init, and GameMain is created ahead of that call. The
    // move start event is noted as "never" because no expected list contains it, so a call would
    // fail the test that meets it.
    Joystick() {
        Screen::SetResolution(568, 320);
        Run("assert(not pcall(JoyStickController.GetInstance))");
        SceneObject::Create("GameMain");
        Run(R"(
            stick = Engine.SceneObject.New("stick"):AddComponent(TouchJoystick)
            JoyStickController.Init()
            local controller = JoyStickController.GetInstance()
            controller:BindMoveStartEvent(Note("never"))
            controller:BindMoveTouchStart(Note("down"))
            controller:BindMoveEvent(Note("move"))
            controller:BindMoveEndEvent(Note("end"))
            controller:BindMoveTouchUp(Note("up"))
        )");
    }

    /// The real screen again, as the next test expects it.
    ~Joystick() override { VirtualScreen::SetSize(0, 0); }

    static Vector2 At(float x, float y = 0) { return {130 + x, 130 + y}; }
    // Reads the script global anew each time, so it follows a test that puts another stick there.
    static TouchJoystick& Stick() { return *Eval<TouchJoystick*>("stick"); }
    static void Configure(std::string_view script = "") {
        Run(script);
        RunFrames();
    }
};

// The numbers fit a dead zone of 20 inside a radius of 100: a tap at 100 is ignored, a press at 10
// is heard without a move, and 60 gives (60 - 20) / (100 - 20) = 0.5. Scripts get the bare
// direction, 1.0, while JoystickValue is the axis times the speed, 0.5 * 4 = 2.
TEST_F(Joystick, AFingerMovesTheThumbAndTheScriptsHearItsDirection) {
    Configure(R"(
        local function Picture(sprite, side)
            local picture = UIExFrameASprite.Create(sprite, GameUIManager.instance.uiRoot, "test", sprite)
            picture.PerfectAfterLoad, picture.width, picture.height = false, side, side
            picture.transform.localPosition = Vector3(-308, -60, 0)
            return picture
        end
        local zone = Picture("blue", 400)
        thumb = Picture("red", 60)
        stick:SetJoyStickSprite(thumb, zone)
        stick.speed = Vector2(4, 4)
    )");
    ASSERT_TRUE(Eventually([] { return CountPixels(DrawFrame(), kRed) > 0; }));
    TapAt(At(100));
    EXPECT_EQ(Calls(), "");
    PressAt(At(10));
    EXPECT_EQ(Calls(), "down");
    DragTo(At(60));
    EXPECT_EQ(Calls(), "move 1.0 0.0");
    EXPECT_EQ(Eval<Vector2>("stick.JoystickAxis"), Vector2(0.5f, 0));
    EXPECT_EQ(Eval<Vector2>("stick.JoystickValue"), Vector2(2, 0));

    // The finger is 200 from the centre, but the thumb stops at 100 in the same direction, (60,
    // 80). A held stick sends a move each frame, here one for the drag and one for the drawn
    // frame.
    DragTo(At(120, 160));
    const Image screen = DrawFrame();
    SaveScreenshot(screen, "joystick");
    EXPECT_TRUE(Shows(screen, {-308 + 60, -60 + 80}, kRed));
    EXPECT_TRUE(Shows(screen, {-308, -60}, kBlue));
    EXPECT_EQ(Calls(), "move 0.6 0.8; move 0.6 0.8");

    // A second finger takes over, and the picture may go meanwhile.
    Run("Engine.Object.DestroyNow(thumb.sceneObject)");
    PressAt(At(0, -50), 1);
    ReleaseAt(At(120, 160), 0);
    ReleaseAt(At(0, -50), 1);
    RunFrames(3);
    // The release of the first finger is not reported, as the second one holds the stick by then.
    // The end comes after the up.
    EXPECT_EQ(Calls(), "down; move 0.0 -1.0; move 0.0 -1.0; up; end");

    // With this setting a finger that leaves the circle loses the stick, so the drag to 150 adds
    // no second move.
    Run("stick.resetFingerExit = true");
    PressAt(At(50));
    DragTo(At(150));
    ReleaseAt(At(150));
    EXPECT_EQ(Calls(), "down; move 1.0 0.0; up; end");
}

// Each case makes a new stick, so no setting carries over to the next. With restrictArea the
// centre is at 100 instead of 130, and the upper right anchor mirrors it to (438, 190). Anchor 5
// is the middle of the screen, (284, 160), and the offset's y counts downwards: 160 - 20 = 140.
// DynamicJoystick leaves the stick at its anchor, or a press would give a zero axis.
TEST_F(Joystick, SettingsShapeTheAxis) {
    const struct {
        const char* settings;
        Vector2 finger, axis;
    } cases[] = {
        {"stick.inverseXAxis = true", At(60), {-0.5f, 0}},
        {"stick.enableXaxis = false", At(50, 60), {0, 0.5f}},
        {"stick.restrictArea = true", {145, 100}, {0.5f, 0}},
        {"stick.restrictArea = true", {199, 100}, {1, 0}},
        {"stick.joyAnchor = TouchJoystick.JoystickAnchor.UpperRight", {438, 250}, {0, 0.5f}},
        {"stick.joyAnchor = 5 stick.joystickPositionOffset = Vector2(10, 20)", {354, 140}, {0.5f, 0}},
        {"stick.deadZone = 100", At(60), {}},
        {"stick.DynamicJoystick = true", At(60), {0.5f, 0}},
        {"stick.isActivated = false", At(60), {}},
    };
    for (const auto& [settings, finger, axis] : cases) {
        Configure(Format("stick = Engine.SceneObject.New():AddComponent(TouchJoystick) {0}", settings));
        PressAt(finger);
        EXPECT_LT(Distance(Stick().joystickAxis, axis), 0.001f) << settings;
        ReleaseAt(finger);
    }

    // At two virtual pixels to a real one, the centre is at (1006, 510) from the top left.
    VirtualScreen::SetSize(1136, 640);
    // The stick of the last case is still switched off, so it is turned on first. The real centre
    // is (503, 65) from the bottom left, and 30 real pixels are 60 virtual ones.
    Configure("stick.isActivated = true stick.JoyAnchor = TouchJoystick.JoystickAnchor.LowerRight");
    PressAt({503 - 30, 65});
    EXPECT_EQ(Stick().joystickAxis, Vector2(-0.5f, 0));
}

// The stick listens on the right half only and not in the reserved strip from x = 500. A release
// over that strip must still end the touch, and the second round shows that the stick can be taken
// again.
TEST_F(Joystick, ADynamicStickAppearsUnderTheFingerAndAlwaysLetsGo) {
    Configure("stick.dynamicJoystick, stick.area = true, TouchJoystick.DynamicArea.Right");
    TouchGestures::AddReservedArea({500, 0, 68, 320});
    for (const Vector2& outside : {Vector2(100, 100), Vector2(520, 100)}) TapAt(outside);
    EXPECT_EQ(Calls(), "");
    for (int round = 0; round < 2; ++round) {
        PressAt({400, 200});
        DragTo({460, 200});
        ReleaseAt({520, 200});  // Over the reserved area.
        EXPECT_EQ(Calls(), "move 1.0 0.0; up; end");
    }
    // Switching the stick off while it is held must not leave the finger's index behind.
    PressAt({400, 200});
    Run("stick.isActivated = false");
    ReleaseAt({400, 200});
    EXPECT_EQ(Stick().joystickIndex, TouchJoystick::kNoFinger);
}

// The value goes towards 0.5 * 8 = 4 and covers 2 * 0.25 = half of the rest each frame: 2 after
// the press and 3 after the next.
TEST_F(Joystick, InertiaAndSmoothingDelayTheValueAndTheThumb) {
    Time::Simulate(0.25);
    Configure(R"(stick.speed, stick.Inertia = Vector2(8, 8), Vector2(2, 0)
                 stick.enableInertia, stick.enableSmoothing = true, true)");
    PressAt(At(60));
    RunFrames();
    EXPECT_EQ(Stick().joystickValue, Vector2(3, 0));
    // The thumb slides back instead of jumping: one frame halves 60 to 30, read as 0.3 of the
    // radius. One more move is sent on the way, and the end waits for it.
    ReleaseAt(At(60));
    EXPECT_EQ(Eval<Vector2>("stick.JoystickTouch"), Vector2(0.3f, 0));
    RunFrames(20);
    EXPECT_EQ(Calls(), "down; move 1.0 0.0; move 1.0 0.0; up; move 1.0 0.0; end");
    EXPECT_EQ(Stick().joystickTouch, Vector2());
}

TEST_F(Joystick, DrivesTransformsDirectly) {
    Time::Simulate(0.25);
    Transform& turret = SceneObject::Create("turret")->GetTransform();
    auto& walker = *SceneObject::Create("walker")->AddComponent<CharacterController>();
    Configure(R"(
        local Influenced, Axis = TouchJoystick.PropertiesInfluenced, TouchJoystick.AxisInfluenced
        stick.Interaction, stick.speed = TouchJoystick.InteractionType.Direct, Vector2(80, 8)
        stick.XAxisTransform, stick.XTI, stick.xAI = Engine.SceneObject.Find("turret").transform, Influenced.RotateLocal, Axis.Y
        stick.enableXClamp, stick.clampXMax, stick.clampXMin, stick.enableXAutoStab = true, 25, 5, true
        stick.YAxisTransform, stick.YTI, stick.yAI = Engine.SceneObject.Find("walker").transform, Influenced.Translate, Axis.Z
    )");
    // An axis of -0.5 at speed 80 turns the turret by -40 degrees a second, so by -10 in one
    // frame, which reads as 350. Four more would make it -50, but clampXMax bounds the negative
    // side and holds it at -25, or 335.
    PressAt(At(-60));
    EXPECT_NEAR(turret.LocalEulerAngles().y, 350, 0.01);
    RunFrames(4);
    EXPECT_NEAR(turret.LocalEulerAngles().y, 335, 0.01);
    // Half of speed 8 moves the walker 4 units a second, 1 in this frame. The turret keeps its
    // angle for as long as the stick is held.
    DragTo(At(0, 60));
    EXPECT_NEAR(walker.GetTransform().Position().z, 1, 0.01);
    EXPECT_NEAR(walker.Velocity().z, 4, 0.01);

    Run("stick.yAxisGravity = 4");
    // The release starts the turn back, which covers a share of the remaining 25 degrees: 0.2 * 25
    // * 0.25 = 1.25. Gravity pulls the walker down by 4 * 0.25 = 1. In direct mode the scripts
    // hear no move.
    ReleaseAt(At(0, 60));
    EXPECT_NEAR(turret.LocalEulerAngles().y, 335 + 0.2 * 25 * 0.25, 0.01);
    EXPECT_NEAR(walker.GetTransform().Position().y, -1, 0.01);
    EXPECT_EQ(Calls(), "down; up; end");
}

// Stands in the scene for a component that takes joystick messages and keeps the last move it was
// sent.
class Receiver final : public Component {
    VYR_CLASS(Receiver, Component);

public:
    MovingJoystick heard;

private:
    void Hear(MovingJoystick move) { heard = move; }
};

// The text is the name by which the stick's message finds the method.
VYR_DESCRIBE(Receiver) {
    type.Message("On_JoystickMove", &Receiver::Hear);
}

TEST_F(Joystick, EventsGoToSubscribersOrElseToAReceiver) {
    // The third handler removes itself while it is being called, so the second tap does not note
    // the stick's name. It has to be a global, since a Lua local is not yet visible inside its own
    // initialiser.
    Configure(R"(
        local Kind = TouchJoystick.MessageName
        TouchJoystick.Subscribe(Kind.On_JoystickTap, function() Note("tap")() end)
        TouchJoystick.Subscribe(Kind.On_JoystickDoubleTap, function() Note("double")() end)
        once = TouchJoystick.Subscribe(Kind.On_JoystickMoveStart, function(move)
            assert(move.joystick == stick)
            Note(move.joystickName)(move.joystickAxis)
            TouchJoystick.Unsubscribe(Kind.On_JoystickMoveStart, once)
        end)
    )");
    TapAt(At(60));
    TapAt(At(60));
    // The second tap counts as a double tap in place of a tap, and either one is told before the
    // up.
    EXPECT_EQ(Calls(), "down; stick 0.5,0; move 1.0 0.0; tap; up; end; down; move 1.0 0.0; double; up; end");

    // Broadcasting replaces the subscribers: the press would otherwise note a down and a move, but
    // the list stays empty. Without a receiver object the stick only logs an error. With one, the
    // message also reaches components on its children.
    Run("stick.useBroadcast, stick.messageMode = true, TouchJoystick.Broadcast.BroadcastMessage");
    PressAt(At(60));
    EXPECT_TRUE(log.Contains("Joystick : stick : you must setup receiver sceneobject"));
    Stick().receiverObject = SceneObject::Create("parent");
    const auto* receiver =
        SceneObject::Create("child", &Stick().receiverObject->GetTransform())->AddComponent<Receiver>();
    RunFrames();
    EXPECT_EQ(receiver->heard.joystickAxis, Vector2(0.5f, 0));
    EXPECT_EQ(Calls(), "");
}

// After the bad calls a tap where the stick is drives the input through whatever state the
// accepted ones left.
TEST_F(Joystick, GlueSurvivesBadArguments) {
    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        const std::string& name = entry.full_name;
        if (name != "InputEventManager" && name != "TouchJoystick" && name != "JoyStickController") continue;
        const int accepted = AbuseGlue(Lua(), entry, R"({stick, Engine.SceneObject.New().transform,
            InputEventManager.Instance, JoyStickController.GetInstance()})");
        EXPECT_GT(accepted, 0) << name;
        TapAt(At(60));
    }
}

}  // namespace
}  // namespace vyr
