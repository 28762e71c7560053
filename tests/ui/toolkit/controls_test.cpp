#include "assets/toolkit_hooks/res_common.h"
#include "platform/engine/physics/box_collider.h"
#include "support/recording_host.h"
#include "ui/toolkit/controls/ex_ui_button.h"
#include "ui/toolkit/controls/ui_input.h"
#include "ui/toolkit/controls/ui_slider.h"
#include "ui/toolkit/controls_fixture.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tweens/tweens.h"

namespace vyr {
namespace {

/// The script's `button` notes its callbacks. Its atlas arrives with `LoadAtlas`.
struct ExUIButtonTest : ControlsTest {
    ExUIButtonTest() {
        Register({{UIButtonWrap}, {ExUIButtonWrap}});
        ResCommon::instance().pushSpriteIntoCreateContentList = [](UIExFrameASprite& sprite) { sprite.InitAtlas(); };
        ResCommon::instance().getAtlas = [this](SceneObject*, const std::string&, voidDelegate on_loaded) {
            if (!atlas) waiting = std::move(on_loaded);
            return atlas.Get();
        };
    }

    void Create(const std::string& size_and_feedback) {
        Run("button = ExUIButton.Create('ok', root, 'common', 'up', 'down', 'off', 'OK', " + size_and_feedback + R"()
            button:BindClickEvent(function(object) note('click', object.name) end)
            button:BindPressEvent(function() note('press') end)
            button:BindReleaseEvent(function() note('release') end))");
        button = Eval<ExUIButton*>("button");
        RunFrames(2);
    }

    void LoadAtlas() {
        atlas = SceneObject::Create()->AddComponent<UIAtlas>();
        atlas->SetSpriteList({{.name = "up", .width = 80, .height = 40},
                              {.name = "down", .width = 80, .height = 40},
                              {.name = "off", .width = 80, .height = 40}});
        waiting();
        RunFrames();
    }

    void CreateLoaded(bool feedback) {
        Create(feedback ? "120, 60, true" : "120, 60, false");
        LoadAtlas();
    }

    float Scale() const { return button->GetTransform().LocalScale().x; }

    Handle<UIAtlas> atlas;
    voidDelegate waiting;
    Handle<ExUIButton> button;
};

TEST_F(ExUIButtonTest, WaitsForItsAtlasAndThenTakesItsSpritesSize) {
    Create("0, 50, true");
    Run("button:SetState(UIButton.State.Disabled, true)");
    EXPECT_EQ(button->Sprite()->ShownSprite(), "up");
    EXPECT_EQ(button->Sprite()->Width(), 100);
    TapAt(At(0, 0));
    EXPECT_EQ(TakeNotes(), "");

    LoadAtlas();
    EXPECT_EQ(button->GetSceneObject().GetComponent<BoxCollider>()->Size(), Vector3(80, 40, 0));
    EXPECT_EQ(button->Label()->Text(), "OK");
    EXPECT_GT(button->Label()->Depth(), button->Sprite()->Depth());
    Run("button.color = Color(1, 0, 0, 1); button.isEnabled = false");
    EXPECT_EQ(button->Sprite()->ShownSprite(), "off");
    EXPECT_EQ(button->Sprite()->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(button->hover, kWhite);
    EXPECT_NE(ErrorOf("ExUIButton.Create('ok', root)"), "");
}

TEST_F(ExUIButtonTest, ClicksOnceAfterItHasSprungBack) {
    CreateLoaded(true);
    PressAt(At(0, 0));
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    EXPECT_EQ(button->Sprite()->ShownSprite(), "down");
    ReleaseAt(At(0, 0));
    RunFrames(2);
    EXPECT_NEAR(Scale(), 1.0998, 0.001);
    EXPECT_EQ(button->Sprite()->ShownSprite(), "up");
    EXPECT_EQ(TakeNotes(), "press, release");
    RunFrames(4);
    EXPECT_EQ(TakeNotes(), "click ok");
    EXPECT_FLOAT_EQ(Scale(), 1);

    // A press that comes before the click is due brings it forward.
    TapAt(At(0, 0));
    TapAt(At(0, 0));
    RunFor(1);
    EXPECT_EQ(TakeNotes(), "press, release, click ok, press, release, click ok");
}

TEST_F(ExUIButtonTest, OnlyAQuickDragCancelsTheClick) {
    CreateLoaded(false);
    for (const auto& [step, notes] : {std::pair{10, "press, click ok, release"}, {11, "press, release"}}) {
        PressAt(At(0, 0));
        for (int i = 1; i <= 3; ++i) DragTo(At(i * step, 0));
        EXPECT_EQ(Scale(), 1);
        ReleaseAt(At(3 * step, 0));
        EXPECT_EQ(TakeNotes(), notes);
    }
}

TEST_F(ExUIButtonTest, APressThatIsCutShortOwesNoClick) {
    CreateLoaded(true);
    PressAt(At(0, 0));
    button->GetSceneObject().SetActive(false);
    ReleaseAt(At(0, 0));
    button->GetSceneObject().SetActive(true);
    EXPECT_EQ(Scale(), 1);
    PressAt(At(0, 0));
    EXPECT_EQ(TakeNotes(), "press, press");
}

TEST_F(ExUIButtonTest, WithoutATweenItClicksAtOnceAndTheClickMayDestroyIt) {
    CreateLoaded(true);
    DestroyNow(button->GetTweenScale());
    Run("button.ClickEvent = function(object) note('click'); Engine.Object.DestroyNow(object) end");
    TapAt(At(0, 0));
    EXPECT_EQ(TakeNotes(), "press, click");
    EXPECT_FALSE(button);
}

TEST_F(ExUIButtonTest, APooledButtonMovesToItsNewPanel) {
    ExUIButton* pooled = ExUIButton::Create(&VelaTools::AddPanel(root)->GetSceneObject());
    RunFrames();
    ResCommon::instance().getButtonFromPool = [&] { return pooled; };
    CreateLoaded(false);
    EXPECT_EQ(button, pooled);
    EXPECT_EQ(button->Sprite()->Panel(), root->GetComponent<UIPanel>());
    TapAt(At(55, 0));
    EXPECT_EQ(TakeNotes(), "press, click ok, release");
}

using UIControlsTest = ControlsTest;

TEST_F(UIControlsTest, AButtonTintsItsWidgetAndClicksOnlyWhileEnabled) {
    UIWidget& face = Area(root, "face");
    const Color own{0, 0, 1, 1};
    face.SetColor(own);
    UIButton& button = *face.GetSceneObject().AddComponent<UIButton>();
    button.onClick.Add([] { Note("click"); });
    const auto settled = [&] { return RunFor(0.3), face.GetColor(); };
    RunFrames();

    PressAt(At(0, 0));
    EXPECT_EQ(settled(), button.pressed);
    DragTo(At(90, 0));
    EXPECT_EQ(settled(), own);
    ReleaseAt(At(90, 0));
    Input::Inject(MouseMoveEvent{At(0, 0)});
    EXPECT_EQ(settled(), button.hover);
    TapAt(At(0, 0));
    button.SetIsEnabled(false);
    TapAt(At(0, 0));
    EXPECT_EQ(settled(), button.disabledColor);
    EXPECT_EQ(TakeNotes(), "click");
}

TEST_F(UIControlsTest, ASliderFollowsTouchesInStepsAndCarriesItsThumb) {
    Register({{UIProgressBarWrap}, {UISliderWrap}});
    UISlider& slider = *VelaTools::AddChild<UISlider>(root);
    UIWidget& bar = Area(&slider.GetSceneObject(), "bar", {}, {200, 20});
    Transform& thumb = Area(&slider.GetSceneObject(), "thumb", {}, {40, 40}).GetTransform();
    slider.SetForegroundWidget(&bar);
    slider.SetThumb(&thumb);
    Lua().Globals().Set("slider", &slider);
    Run("slider.numberOfSteps = 5; slider.onChange = function() note(slider.value) end");
    RunFrames();

    TapAt(At(-45, 0));
    EXPECT_EQ(bar.DrawRegion(), Vector4(0, 0, 0.25f, 1));
    EXPECT_TRUE(Near(thumb.LocalPosition(), {-50, 0, 0}, 0.01f));
    PressAt(At(-32, 0));
    DragTo(At(-10, 0));
    DragTo(At(20, 0));
    DragTo(At(190, 90));
    EXPECT_EQ(TakeNotes(), "0.25, 0.5, 1");

    Run("slider.fillDirection, slider.value = UIProgressBar.FillDirection.RightToLeft, 0.25");
    RunFrames();
    EXPECT_EQ(bar.DrawRegion(), Vector4(0.75f, 0, 1, 1));
}

struct UIInputTest : ControlsTest {
    UIInputTest() {
        content.Add({{"resources.abnd/bundle.json",
                      R"({"include": {"facs.ttc": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}})"}});
        Install();
        Register({{UIInputWrap}});
        SceneObject& field = Area(root, "field", {}, {200, 40}).GetSceneObject();
        label = UILabel::Create(&field, "Name", 20);
        label->SetOverflowMethod(UILabel::Overflow::ShrinkContent);
        label->SetDimensions(200, 24);
        label->SetAlignment(TextAlignment::Left);
        input = field.AddComponent<UIInput>();
        Lua().Globals().Set("input", input.Get());
        RunFrames(2);
    }

    static void Type(const std::string& text) {
        Input::Inject(TextEvent{text});
        RunFrames();
    }
    static void Chord(KeyCode modifier, KeyCode key) {
        Input::Inject(KeyEvent{modifier, true});
        StrikeKey(key);
        Input::Inject(KeyEvent{modifier, false});
        RunFrames();
    }
    /// The caret or the selection.
    UITexture* Mark() const { return label->GetSceneObject().GetComponentInChildren<UITexture>(); }

    Handle<UILabel> label;
    Handle<UIInput> input;
};

TEST_F(UIInputTest, TakesTextFromATapUntilReturn) {
    Run("input.onChange:Add(function() note(input.value) end); input.onSubmit:Add(function() note('submit') end)");
    Type("lost");
    EXPECT_EQ(label->Text(), "Name");
    TapAt(At(0, 0));
    EXPECT_TRUE(Input::WantsText());
    EXPECT_EQ(label->Text(), "");

    Type("[b]");
    Input::Inject(CompositionEvent{"ni"});
    RunFrames();
    StrikeKey(KeyCode::Backspace);
    EXPECT_EQ(label->ProcessedText(), "[b]ni");
    Input::Inject(CompositionEvent{""});
    Type("你好");
    StrikeKey(KeyCode::Left);
    StrikeKey(KeyCode::Backspace);
    EXPECT_NEAR(Mark()->GetTransform().LocalPosition().x, label->CaretBox(3).min.x, 0.01);
    StrikeKey(KeyCode::Return);
    Type("lost");
    EXPECT_EQ(TakeNotes(), "[b], [b]你好, [b]好, submit");
    EXPECT_FALSE(Input::WantsText());
    EXPECT_EQ(Mark(), nullptr);

    input->SetValue("");
    EXPECT_EQ(label->Text(), "Name");
}

TEST_F(UIInputTest, ValidatesAndLimitsWhatGoesIn) {
    using enum UIInput::Validation;
    for (const auto& [validation, limit, value] : {std::tuple{None, 0, "-1.a-汉.5"},
                                                   {None, 6, "-1.a-汉"},
                                                   {Integer, 0, "-15"},
                                                   {Float, 0, "-1.5"},
                                                   {Alphanumeric, 2, "1a"}}) {
        input->validation = validation;
        input->characterLimit = limit;
        input->SetValue("-1.a\n-汉.5");
        EXPECT_EQ(input->GetValue(), value);
    }
}

TEST_F(UIInputTest, SelectsByTouchAndKeysAndKeepsPasswordsOffTheClipboard) {
    RecordingHost host;
    host.Answer("getTextFormClipBoard", std::string("!"));
    input->SetValue("一二三四五");
    PressAt(At(-79, 0));
    DragTo(At(-41, 0));
    ReleaseAt(At(-41, 0));
    EXPECT_EQ(Mark()->Width(), 40);
    Chord(KeyCode::LeftShift, KeyCode::Right);
    Chord(KeyCode::LeftControl, KeyCode::X);
    Chord(KeyCode::LeftControl, KeyCode::V);
    EXPECT_EQ(input->GetValue(), "一!五");

    input->inputType = UIInput::InputType::Password;
    Chord(KeyCode::LeftControl, KeyCode::A);
    Chord(KeyCode::LeftControl, KeyCode::C);
    EXPECT_EQ(label->Text(), "***");
    EXPECT_THAT(host.Lines(), testing::ElementsAre("copyToClipBoard(\"二三四\")", "getTextFormClipBoard()"));

    input->GetSceneObject().SetActive(false);
    EXPECT_FALSE(Input::WantsText());
}

TEST_F(UIInputTest, LongTextScrollsToKeepTheCaretInSight) {
    Run("input.isSelected = true");
    Type("甲乙丙一二三四五六七八九十");
    EXPECT_EQ(label->ProcessedText(), "一二三四五六七八九十");
    StrikeKey(KeyCode::Backspace);
    EXPECT_EQ(label->ProcessedText(), "丙一二三四五六七八九");
    StrikeKey(KeyCode::Home);
    EXPECT_EQ(label->ProcessedText(), "甲乙丙一二三四五六七");
}

}  // namespace
}  // namespace vyr
