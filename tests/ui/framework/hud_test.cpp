/*
 * Drives the on-screen widgets from Lua scripts and checks them from C++ through script values,
 * scene objects and the pixels of drawn frames. The fixture registers the script classes, starts
 * the windows and defines the script helpers that the tests build their scenes with. Script
 * globals carry objects from one Run to later Run and Eval calls. Time moves in fixed steps, so
 * poses, fades and end calls are expected at exact frames. DrawFrame passes a frame just as
 * RunFrames does and has to be counted.
 */
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/scenes.h"
#include "support/glue_abuse.h"
#include "support/touches.h"
#include "support/windows_fixture.h"
#include "ui/framework/effects/ui_follow_target.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/hud/ui_polygon.h"

namespace vyr {
namespace {

/// Frames take an eighth of a second. The main camera stands at the origin.
class Hud : public WindowsTest {
protected:
    // The script comes last because it reads the root from the running GameUIManager. A step of
    // 0.125 has an exact binary form, so sums of frames stay exact and floats can be compared with
    // EXPECT_EQ.
    Hud() {
        Register({{TransformWrap, kEngineModule},
                  {AnimationCurveWrap, kEngineModule},
                  {UIRectWrap},
                  {UIWidgetWrap},
                  {UILabelWrap},
                  {UIExFrameASpriteWrap},
                  {HUDTextWrap},
                  {UIPolygonWrap},
                  {UIFollowTargetWrap},
                  {UIFadeInOutPanelWrap}});
        Start();
        Time::Simulate(0.125);
        SceneObject::Find("Main Camera")->SetTag("MainCamera");
        Run(R"(
            root = GameUIManager.instance.uiRoot
            Line = Engine.AnimationCurve.Linear
            function Child(name, parent) return Engine.SceneObject.New(name, (parent or root).transform) end
            function Square(sprite, side, depth, parent)
                local square = UIExFrameASprite.Create(sprite, parent or root, "test", sprite)
                square.PerfectAfterLoad, square.width, square.height, square.depth = false, side, side, depth
                return square
            end
        )");
    }

    // A test that wants to see a polygon calls this first: without the shader the polygon draws
    // nothing and the log names what it lacks.
    static void LoadDefaultShader() {
        const auto shaders = Shader::Parse(*ReadFile(kSampleShaderFolder + "/default.shader"));
        ShaderManager::Instance().AddShader(shaders.at(0));
    }
    // Draws frame after frame until the colour shows up, as a sprite may take some frames to load.
    // The ASSERT leaves only this function, so after a timeout the test goes on with the failure
    // recorded.
    static void AwaitColor(Color color) {
        ASSERT_TRUE(Eventually([&] { return CountPixels(DrawFrame(), color) > 0; }));
    }
};

// At a time scale of zero only an animation that counts real time can move. The curves given to
// begin are for x, y, scale and opacity, followed by the end function.
TEST_F(Hud, FloatingTextFollowsItsCurvesInRealTimeAndEndsOnce) {
    Time::SetScale(0);
    Run(R"(
        object = Child("text")
        widget = object:AddComponent(UIWidget)
        object.transform.localPosition, object.transform.localScale = Vector3(10, 20, 0), Vector3(3, 3, 3)
        ends = 0
        text = HUDText.begin(object, 1, nil, Line(0, 0, 1, 100), Line(0, 1, 1, 2), Line(0, 1, 1, -1),
                             function() ends = ends + 1 end)
    )");
    const auto position = [] { return Eval<Vector3>("object.transform.localPosition"); };
    // Two frames make 0.25 s: y is 20 + 25, the scale is the curve's own 1.25 whatever it was
    // before, and the opacity is 1 - 2 * 0.25.
    RunFrames(2);
    EXPECT_EQ(position(), Vector3(10, 45, 0));
    EXPECT_EQ(Eval<float>("object.transform.localScale.x"), 1.25f);
    EXPECT_EQ(Eval<float>("widget.alpha"), 0.5f);
    RunFrames(7);  // The first evaluation past the end.
    EXPECT_EQ(position(), Vector3(10, 120, 0));
    // The curve has come down to -1 here, but the opacity stops at 0.
    EXPECT_EQ(Eval<float>("widget.alpha"), 0);
    EXPECT_EQ(Eval<int>("ends"), 0);
    // The end function runs one frame after the last evaluation, which makes it the tenth frame
    // for one second.
    RunFrames();
    EXPECT_EQ(Eval<int>("ends"), 1);

    // Restart resets the opacity at once and y starts from 20 again, so four frames give 20 + 50 =
    // 70. Stopping leaves the text there and does not call the end function.
    Run("text:Restart() assert(widget.alpha == 1)");
    RunFrames(4);
    Run("text:stop()");
    RunFrames(20);
    EXPECT_EQ(position(), Vector3(10, 70, 0));
    EXPECT_EQ(Eval<int>("ends"), 1);

    // The next one starts from this pose, and an axis without a curve keeps its offset.
    Run("HUDText.begin(object, 1, nil, nil, Line(0, 0, 1, 8), nil, nil, nil, Line(0, 0, 1, 90), nil, nil)");
    RunFrames(20);
    // The stopped run left y at 70 with an offset of 50. The new run starts at 70 and, having no
    // curve for y, still adds that 50.
    EXPECT_EQ(position(), Vector3(10, 120, 8));
    EXPECT_NEAR(Eval<float>("object.transform.localEulerAngles.z"), 90, 0.01);
    EXPECT_EQ(Eval<int>("ends"), 1);
}

// The end functions of a and b switch off or destroy their own objects while animators are being
// updated. Meanwhile c may not miss a frame: 8 units a second times 0.125 s is 1 unit for each.
TEST_F(Hud, EndFunctionsThatRemoveAnimatorsCostTheOthersNoFrame) {
    Run(R"(
        a, b, c = Child("a"), Child("b"), Child("c")
        HUDText.begin(a, 0, nil, nil, nil, nil, function() a:SetActive(false) end)
        HUDText.begin(b, 0, nil, nil, nil, nil, function() Engine.Object.DestroyNow(b) end)
        HUDText.begin(c, 1, Line(0, 0, 1, 8), nil, nil, nil, nil):Restart()  -- It has no widget.
    )");
    for (int frame = 1; frame <= 4; ++frame) {
        RunFrames();
        EXPECT_EQ(Eval<float>("c.transform.localPosition.x"), frame);
    }
    EXPECT_FALSE(SceneObject::Find("a") || SceneObject::Find("b"));
}

// Both end functions start their own object again before they return. The new run must not be
// taken for finished along with the old one.
TEST_F(Hud, FloatingTextStartedAgainFromItsEndFunctionRunsInFull) {
    Run(R"(
        a, b, ends = Child("a"), Child("b"), {}
        HUDText.begin(a, 0.25, Line(0, 0, 1, 4), nil, nil, nil, function()
            ends[#ends + 1] = "a1"
            HUDText.begin(a, 1, Line(0, 0, 1, 8), nil, nil, nil, function() ends[#ends + 1] = "a2" end)
        end)
        local restarts = 0
        text = HUDText.begin(b, 0.25, nil, nil, nil, nil, function()
            restarts = restarts + 1
            ends[#ends + 1] = "b" .. restarts
            if restarts < 3 then text:Restart() end
        end)
    )");
    RunFrames(30);
    // The three short runs of b are over before the one second that a runs again. Curves are read
    // at seconds and not at a share of the duration: 0.25 s is first passed at 0.375 s, where x is
    // 4 * 0.375 = 1.5, and the second run brings it to 9.5.
    EXPECT_EQ(Eval<std::string>("table.concat(ends, ' ')"), "a1 b1 b2 b3 a2");
    // The first ends at its first evaluation past its duration, and the second moves on from there.
    EXPECT_EQ(Eval<float>("a.transform.localPosition.x"), 4 * 0.375f + 8);
}

// The chart has depth 1, between the red square at 0 and the blue one at 2, so the colour at a
// point tells which of them is on top there. Two points make no polygon and give nil. A polygon's
// size is twice its farthest reach from the centre: 2 * 10.5 = 21 and 2 * 3 = 6 for the small one.
TEST_F(Hud, APolygonIsDrawnAtItsDepthInItsColour) {
    LoadDefaultShader();
    Run(R"(
        assert(UIPolygon.Create("line", root, Vector2(0, 0), Vector2(1, 1)) == nil)
        local small = UIPolygon.Create("small", nil, Vector2(-10.5, 0), Vector2(0, 3), Vector2(2, 0))
        assert(small.width == 21 and small.height == 6)
        Engine.Object.DestroyNow(small.sceneObject)

        frame = Child("frame"):AddComponent(UIWidget)
        chart = UIPolygon.Create("chart", frame.sceneObject, Vector2(0, 250), Vector2(200, 50), Vector2(150, -200),
                                 Vector2(-150, -200), Vector2(-200, 50))
        chart.color, chart.depth = Color(0, 1, 0, 1), 1
        Square("red", 560, 0)
        Square("blue", 80, 2)
    )");
    AwaitColor(kBlue);
    const Image screen = DrawFrame();
    SaveScreenshot(screen, "polygon");
    EXPECT_TRUE(Shows(screen, {0, 0}, kBlue));
    EXPECT_TRUE(Shows(screen, {-120, -170}, kGreen));
    EXPECT_TRUE(Shows(screen, {150, 50}, kGreen));
    // The chart's edge is at y = 80 for x = 170, so this point is outside it but still on the red
    // square, which reaches to 280.
    EXPECT_TRUE(Shows(screen, {170, 200}, kRed));

    Run("chart.color = Color(1, 1, 1, 1)");
    EXPECT_TRUE(Shows(DrawFrame(), {150, 50}, kWhite));
    // The chart takes on its parent's opacity, while the red square hangs on the root and stays.
    Run("frame.alpha = 0");
    EXPECT_TRUE(Shows(DrawFrame(), {150, 50}, kRed));
}

TEST_F(Hud, APolygonOfFourPointsShowsASpriteAndLeavesTheAtlasAlone) {
    LoadDefaultShader();
    Run(R"(
        quad = UIPolygon.Create("quad", root, Vector2(-200, -200), Vector2(-200, 200), Vector2(200, 200),
                                Vector2(200, -200))
        loads = 0
        quad.ResLoadCallback = function() loads = loads + 1 end
        quad:SetRes("test", "halves")
    )");
    // The renderer stays off until the sprite has loaded.
    EXPECT_FALSE(SceneObject::Find("quad")->GetComponent<MeshRenderer>()->Enabled());
    AwaitColor(kBlue);
    EXPECT_TRUE(Shows(DrawFrame(), {-100, 0}, kRed));
    EXPECT_TRUE(Shows(DrawFrame(), {100, 0}, kBlue));
    // The polygon has a material of its own, so its changes do not show on other users of the
    // atlas.
    const Material* shared = Manager().GetAtlas(nullptr, "test", {})->SpriteMaterial();
    EXPECT_NE(Eval<UIPolygon*>("quad")->GetMaterial(), shared);

    Run("quad:SetRes('test', 'white') quad.color = Color(0, 1, 0, 1)");
    EXPECT_TRUE(Shows(DrawFrame(), {100, 0}, kGreen));
    Run("quad:SetRes('test', 'missing')");
    EXPECT_TRUE(Shows(DrawFrame(), {100, 0}, kBlack));
    // The callback runs for the missing sprite too, after halves and white.
    EXPECT_EQ(Eval<int>("loads"), 3);
}

// The origin is inside this triangle, so black there means that nothing was drawn.
TEST_F(Hud, APolygonWithoutItsShaderDrawsNothing) {
    Run("UIPolygon.Create('chart', root, Vector2(0, 200), Vector2(200, -200), Vector2(-200, -200))");
    RunFrames();
    EXPECT_TRUE(Shows(DrawFrame(), {0, 0}, kBlack));
    EXPECT_TRUE(log.Contains("S5/Default"));
}

// The plate follows through a UIFollowTarget component. A sprite passed to the same Create gets no
// component and follows by its own enableFollow.
TEST_F(Hud, APlateStaysOverItsTargetAndOutlivesItByTheDelay) {
    Run(R"(
        hero, plate = Engine.SceneObject.New("hero"), Child("plate")
        Square("green", 40, 0, plate)
        UIFollowTarget.Create(plate.transform, hero.transform, true)
        plate:GetComponent(UIFollowTarget).delayTime = 0.3

        local square = Square("red", 0, 0)
        UIFollowTarget.Create(square.transform, hero.transform, true)
        assert(square.sceneObject:GetComponent(UIFollowTarget) == nil and square.enableFollow)
    )");
    Transform& hero = SceneObject::Find("hero")->GetTransform();
    hero.SetPosition({0, 0, 5});
    AwaitColor(kGreen);
    for (const Vector3& place : {Vector3(3, 2, 10), Vector3(-0.1f, -0.1f, 0.4f)}) {
        hero.SetPosition(place);
        const Vector3 point = Camera::Main()->WorldToScreenPoint(place);
        EXPECT_TRUE(PixelIs(DrawFrame(), static_cast<int>(point.x), static_cast<int>(point.y), kGreen));
    }
    // A target behind the camera sends the plate far out of view without destroying it.
    hero.SetPosition({0, 0, -10});
    EXPECT_EQ(CountPixels(DrawFrame(), kGreen), 0);
    EXPECT_NEAR(Eval<float>("plate.transform.position.z"), -100000, 1);

    DestroyNow(&hero);
    // The delay of 0.3 s runs out between the second and third step, yet the plate lasts through
    // the third frame and goes in the fourth.
    RunFrames(3);
    EXPECT_TRUE(SceneObject::Find("plate"));
    RunFrames();
    EXPECT_FALSE(SceneObject::Find("plate"));
}

// A lent object may come back as something else, so the sprite has to drop its enableFollow and
// the component its target.
TEST_F(Hud, WhatFollowsATargetLetsGoOfItWhenItIsLentToAnotherOwner) {
    Run(R"(hero, plate = Engine.SceneObject.New("hero"), Child("plate")
           UIFollowTarget.Create(plate.transform, hero.transform, true)
           square = Square("red", 0, 0)
           UIFollowTarget.Create(square.transform, hero.transform, true))");
    RunFrames();
    Run("assert(square.enableFollow and plate:GetComponent(UIFollowTarget).target)");
    // As a cache does when it parks the object for its next owner.
    SceneObject::Find("hero")->EndUse();
    RunFrames();
    Run("assert(not square.enableFollow and plate:GetComponent(UIFollowTarget).target == nil)");
}

// The number is a child of the plate with an animation of its own, so it rises while the plate
// follows the head. Its opacity falls only from 0.5 s on, which leaves it in full red at the first
// picture.
TEST_F(Hud, ADamageNumberRisesFromAPlateAndIsGone) {
    Screen::SetResolution(568, 320);
    Run(R"(
        local head, plate = Engine.SceneObject.New("head").transform, Child("plate")
        head.position = Vector3(3, 0, 10)
        UIFollowTarget.Create(plate.transform, head, true)
        UILabel.Create(plate, "Boar", 40)
        local label = UILabel.Create(plate, "[ff0000]-120", 60)
        HUDText.begin(label.sceneObject, 1, nil, Line(0, 0, 1, 160), nil, Line(0.5, 1, 1, 0),
                      function() Engine.Object.Destroy(label.sceneObject) end)
    )");
    RunFrames(3);
    const Image screen = DrawFrame();
    SaveScreenshot(screen, "damage");
    EXPECT_GT(CountPixels(screen, kRed), 20);
    // With the three frames before and the drawn one this makes ten, so the end function has
    // destroyed the number and the name is the only child left.
    RunFrames(6);
    EXPECT_EQ(SceneObject::Find("plate")->GetTransform().ChildCount(), 1);
    EXPECT_EQ(CountPixels(DrawFrame(), kRed), 0);
    EXPECT_GT(CountPixels(DrawFrame(), kWhite, 60), 20);
}

// Without a third argument Create means the 3D root. That root does not exist yet when early is
// made, so early stays at the origin, and lost, which has no target, logs an error and switches
// itself off.
TEST_F(Hud, FollowersOfBothRootsShareAFrameAndBearWhatIsMissing) {
    Run(R"(
        hero = Engine.SceneObject.New("hero")
        hero.transform.position = Vector3(3, 2, 10)
        function Follower(name, ...)
            local object = Engine.SceneObject.New(name)
            UIFollowTarget.Create(object.transform, hero.transform, ...)
            return object
        end
        early = Follower("early")
        lost = Child("lost"):AddComponent(UIFollowTarget)
    )");
    RunFrames(2);
    Run("assert(early.transform.position == Vector3(0, 0, 0) and not lost.enabled and lost.deleteTime > 0)");
    EXPECT_TRUE(log.Contains("Expected to have 'target' set to a valid transform"));

    GameUIManager& windows = *GameUIManager::instance();
    windows.Create3DUI();
    Run("Follower('flat', true) Follower('deep')");
    RunFrames(2);
    // Each follower must appear to its own root's camera at the pixel where the main camera sees
    // the target, and be on that camera's layer.
    const Vector2 wanted = Camera::Main()->WorldToScreenPoint({3, 2, 10});
    for (const auto& [name, camera] : {std::pair("flat", windows.camera), std::pair("deep", windows.camera3D)}) {
        const SceneObject& follower = *SceneObject::Find(name);
        EXPECT_LT(Distance(Vector2(camera->WorldToScreenPoint(follower.GetTransform().Position())), wanted), 0.5f);
        EXPECT_EQ(follower.Layer(), camera->GetSceneObject().Layer());
    }
}

// The opacity is half a sine wave over the duration. Each round takes two frames, one run and one
// drawn, so it is seen at 0.25, 0.5 and 0.75 s. The colour's own 0.5 halves the red over black.
TEST_F(Hud, AFadeComesAndGoesAndTakesTheTouches) {
    Run("ends = 0 UIFadeInOutPanel.BeginFade():Init(1, Color(1, 0, 0, 0.5), function() ends = ends + 1 end)");
    for (const float opacity : {0.7071f, 1.0f, 0.7071f}) {
        RunFrames();
        const Image screen = DrawFrame();
        EXPECT_EQ(CountPixels(screen, {opacity / 2, 0, 0, 1}), screen.Width() * screen.Height()) << opacity;
        const auto hit = UICamera::Raycast({2, 2});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->GetTransform().Parent()->Name(), "FadeInOutPanel");
    }
    // The fade outlasts a change of scene and still calls its end function in the tenth frame.
    Scenes::Register("next", [](auto&&...) {});
    Scenes::Load("next");
    RunFrames(3);
    EXPECT_EQ(Eval<int>("ends"), 0);
    RunFrames();
    EXPECT_EQ(Eval<int>("ends"), 1);
    EXPECT_FALSE(SceneObject::Find("FadeInOutPanel") || SceneObject::Find("UIFadeInOutPanel"));

    // Only the fade of zero length adds its 1, as the destroyed one would add 10. No object is
    // left over, not even from the fade that never got an Init.
    Run(R"(
        UIFadeInOutPanel.BeginFade()
        UIFadeInOutPanel.BeginFade():Init(0, Color(1, 0, 0, 1), function() ends = ends + 1 end)
        local cancelled = UIFadeInOutPanel.BeginFade()
        cancelled:Init(1, Color(1, 0, 0, 1), function() ends = ends + 10 end)
        cancelled:Destroy()
    )");
    RunFrames(2);
    EXPECT_EQ(Eval<int>("ends"), 2);
    EXPECT_FALSE(SceneObject::Find("FadeInOutPanel") || SceneObject::Find("UIFadeInOutPanel"));
}

// Calls the glue of these four classes with bad arguments, live objects among them. At least one
// call has to be accepted, or nothing behind the argument checks would be reached, and the frames
// after it update whatever such calls left behind.
TEST_F(Hud, GlueSurvivesBadArguments) {
    LoadDefaultShader();
    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        const std::string& name = entry.full_name;
        if (name != "HUDText" && name != "UIPolygon" && name != "UIFollowTarget" && name != "UIFadeInOutPanel")
            continue;
        const int accepted = AbuseGlue(Lua(), entry, R"({Child("a"), Child("b").transform,
            Child("c"):AddComponent(HUDText), Child("d"):AddComponent(UIPolygon),
            Child("e"):AddComponent(UIFollowTarget), UIFadeInOutPanel.BeginFade()})");
        EXPECT_GT(accepted, 0) << name;
        RunFrames(3);
    }
}

}  // namespace
}  // namespace vyr
