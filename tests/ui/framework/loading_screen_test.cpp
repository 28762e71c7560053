/*
 * Drives the loading panel through its script interface and checks pixels, part values, log lines
 * and calls to the host. The fixture's constructor fills the content and stores the panel in the
 * script global `screen`; each test then calls Open, which creates the UI and runs OpenView before
 * Init. Hooks and client settings that a test needs are set before Open. After it, tests call the
 * panel, let time pass and look up parts by path.
 */
#include "client/core/config/client_info.h"
#include "platform/base/number.h"
#include "support/recording_host.h"
#include "support/touches.h"
#include "support/windows_fixture.h"
#include "tools/art/recipe.h"
#include "ui/framework/loading/ui_load_panel.h"
#include "ui/framework/ui_hooks.h"
#include "ui/toolkit/controls/ui_slider.h"

namespace vyr {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// The sample's own loading screen, drawn with no shaders but those of its bundle.
class LoadingScreen : public WindowsTest {
protected:
    LoadingScreen() {
        content.Add(art::Recipe::Make({"loading screen"}).Files());
        for (const std::string& file : pack::ListFiles(VYR_SAMPLE_CONTENT)) {
            // `vyr::` is needed because the using declaration above hides this function behind
            // gtest's matcher of the same name.
            if (vyr::Contains(file, "loading") || file == "platform/setting.lua" || file.ends_with(".shader") ||
                file.ends_with(".glsl")) {
                content.Add({{file, *ReadFile(VYR_SAMPLE_CONTENT "/" + file)}});
            }
        }
        Run("screen = UILoadPanel.Instance");
    }

    void Open(int width = 284, int height = 160) {
        CreateUi(width, height);
        Run("screen:OpenView() screen:Init()");
        RunFrames(2);
    }
    static UILoadPanel& Panel() { return UILoadPanel::Instance(); }
    /// Null unless it is there and active.
    template <class T = UILabel>
    static T* Part(const std::string& path) {
        const SceneObject* object = SceneObject::Find("LoadingPanel/" + path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Dereferences the bar unchecked, so it may be called only while the bar is there and active.
    static float BarValue() { return Part<UISlider>("ProcessBar")->GetValue(); }
    /// How many pixels of the row at `y` UI units differ.
    static int DifferenceAt(float y, const Image& a, const Image& b) {
        int count = 0;
        const int row = static_cast<int>(PointOf({0, y}).y);
        for (int x = 0; x < a.Width(); ++x) count += a.Pixel(x, row) != b.Pixel(x, row);
        return count;
    }

    RecordingHost host;
};

TEST_F(LoadingScreen, ShowsItsPartsAndPrompts) {
    std::string music;
    UIHooks::Get().play_music = [&](const std::string& name) { music = name; };
    Time::Simulate(0.1);
    Open(1136, 640);
    EXPECT_TRUE(Eval<bool>("screen.IsShowComplete"));
    EXPECT_EQ(music, "scene/loadingmusic");
    EXPECT_THAT(host.Lines(), Contains(HasSubstr("Loading...")));
    EXPECT_FLOAT_EQ(Part("Background/HealthTip")->Alpha(), 0.6f);
    const Image fresh = DrawFrame();
    // At 1136 by 640 a UI unit is one pixel and the origin is the centre, so the edges lie at 568
    // and 320. These points are one unit inside two opposite corners, which the background must
    // reach.
    for (const Vector2& corner : {Vector2(-567, -319), Vector2(567, 319)}) EXPECT_FALSE(Shows(fresh, corner, kBlack));

    // The tips line is drawn from the first tip on.
    Run("screen:ShowTips('Downloading the latest files...') screen:ShowUpdateTips('3.20 MB of 8.00 MB') "
        "screen:SetProcess(0.4)");
    RunFrames(12);
    const Image busy = DrawFrame();
    SaveScreenshot(busy, "loading");
    EXPECT_GT(DifferenceAt(-235, fresh, busy), 50);
    EXPECT_EQ(DifferenceAt(-200, fresh, busy), 0);
    EXPECT_GT(DifferenceAt(-303, fresh, busy), 20);
    // Takes the column from x and the row from y = -275, which runs through the bar. At 0.4 the
    // point at -200 is in the filled part and the one at 200 is not.
    const auto blue_at = [&](float x) {
        return busy.Pixel(static_cast<int>(PointOf({x, 0}).x), static_cast<int>(PointOf({0, -275}).y)).b;
    };
    EXPECT_GT(blue_at(-200), 190);
    EXPECT_LT(blue_at(200), 80);
    // The effect's sparks fly behind the bar's end.
    EXPECT_GT(DifferenceAt(-269, busy, DrawFrame()), 5);

    const std::pair<const char*, const char*> prompts[] = {
        {"ShowConfirmUpdateButton(true, 1572864)", "ShowTipsPanel(false)"},
        {"ShowForceUpdateButton(true, true)", "ShowForceUpdateButton(false, true)"},
        {"ShowSimpleTipsPanel('Checking the files')", "CloseSimpletipsPanel()"},
        {"ShowSimpleTipsPanel('Again')", "CloseSimpletipsPanel()"}};
    int number = 0;
    for (const auto& [show, hide] : prompts) {
        Run(Format("screen:{0}", show));
        RunFrames();
        const Image prompt = DrawFrame();
        SaveScreenshot(prompt, Format("loading_prompt_{0}", ++number));
        // Row 0 crosses each prompt. Once the prompt is hidden the row must equal the earlier
        // picture exactly, so nothing that moves by itself may cross it.
        EXPECT_GT(DifferenceAt(0, busy, prompt), 100) << show;
        Run(Format("screen:{0}", hide));
        EXPECT_EQ(DifferenceAt(0, busy, DrawFrame()), 0) << hide;
    }
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
    EXPECT_FALSE(log.Contains("Read Config Error"));
}

TEST_F(LoadingScreen, TheBarCreepsAndRaisesItsFlags) {
    Open();
    Run("screen:SetProcess(0.5)");
    std::vector<int> steps;
    for (int i = 0; i < 20; ++i) {
        const float before = BarValue();
        RunFrames(2);
        if (BarValue() != before) steps.push_back(RoundToInt(BarValue() * 100));
    }
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    // The bar starts at 0.01 and rises by 0.05 as long as that does not pass the target: 0.46 plus
    // 0.05 would be 0.51, so the last four steps are 0.01 each.
    EXPECT_THAT(steps, ElementsAre(6, 11, 16, 21, 26, 31, 36, 41, 46, 47, 48, 49, 50));
    EXPECT_THAT(Part("ProcessBar/Percentage")->Text(), testing::StartsWith("[b]50"));
    // A value below the current one and a value above 1 are both ignored. The comparison is exact,
    // so the bar has to land on its target, not just near it.
    for (const char* ignored : {"0.2", "1.01"}) {
        Run(Format("screen:SetProcess({0})", ignored));
        RunFor(0.3);
        EXPECT_EQ(BarValue(), 0.5f);
    }

    EXPECT_FALSE(Panel().IsExScript);
    Run("screen:SetProcess(0.9)");
    RunFor(1.5);
    EXPECT_TRUE(Panel().IsExScript);
    EXPECT_FALSE(Panel().IsProcessEnd);
    // The second round shows that a full bar is reported again after a reset, the count being
    // cumulative. The reset acts at once, without a frame, and leaves IsExScript set.
    for (const int times : {1, 2}) {
        Run("screen:SetProcess(1)");
        RunFor(2.5);
        EXPECT_TRUE(Eval<bool>("screen.IsProcessEnd"));
        EXPECT_EQ(log.Count("Loading Process 100% Finish!"), times);
        Run("screen:ResetProcessbar()");
        EXPECT_EQ(BarValue(), 0.01f);
        EXPECT_TRUE(Panel().IsExScript);
    }
}

TEST_F(LoadingScreen, FollowsTheUpdateFlow) {
    bool updating = false, failed = false;
    int restarts = 0;
    UIHooks::Get().has_update = [&] { return updating; };
    UIHooks::Get().is_update_error = [&] { return failed; };
    UIHooks::Get().to_first_time_game = [&] { ++restarts; };
    ClientInfo::_noUpdateProgressbar = true;
    Open();
    EXPECT_EQ(Part<UISlider>("ProcessBar"), nullptr);
    updating = true;
    Run("screen:SetProcess(0.3) screen:ShowUpdateTips('busy')");
    RunFor(1);

    // The bar is checked before the focus changes, so the second round tests the refocusing of the
    // first: without an error it leaves 0.3 alone. The second refocusing finds an error and leads
    // to the single restart and the reset to 0.01.
    for (const bool is_error : {false, true}) {
        EXPECT_EQ(BarValue(), 0.3f);
        failed = is_error;
        FrameLoop::SetFocused(false);
        FrameLoop::SetFocused(true);
        RunFrames();
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(BarValue(), 0.01f);
    EXPECT_EQ(Part("processLabel")->Text(), "[b]Entering the game...");
}

TEST_F(LoadingScreen, ThePromptsTakeTaps) {
    const Vector2 left{-115, -115}, middle{0, -115}, right{115, -115};
    const auto tap = [](Vector2 place) {
        RunFrames(2);
        TapAt(PointOf(place));
    };
    ClientInfo::forceUpdateUrl = "http://example.com/client";
    Open();
    Run(R"(answers = ""
           function Ask(name, size)
               screen:ShowConfirmUpdateButton(true, size, function(yes) answers = answers .. name .. tostring(yes) end)
           end
           Ask("first ", 1572864))");
    EXPECT_THAT(Part("TipsPanel/Content")->Text(), HasSubstr("About 1.50 MB"));
    tap(left);
    EXPECT_EQ(Part("TipsPanel/Content"), nullptr);
    // 3 * 2^30 bytes are 3072 MB, past the range of a signed 32-bit integer and long enough for a
    // thousands separator. The size before was 1572864 / 1048576 = 1.5 MB.
    Run("Ask(', second ', 3 * 2^30)");
    EXPECT_THAT(Part("TipsPanel/Content")->Text(), HasSubstr("About 3,072.00 MB"));
    tap(right);

    Run("screen:ShowForceUpdateButton(true, false)");
    tap(left);
    EXPECT_EQ(Part("TipsPanel/Content"), nullptr);
    // The forced prompt was closed by a tap at the same place, which must not answer the earlier
    // question again.
    EXPECT_EQ(Eval<std::string>("answers"), "first true, second false");

    Run("screen:ShowForceUpdateButton(true, true)");
    host.Clear();
    tap(left);
    tap(middle);
    EXPECT_NE(Part("TipsPanel/Content"), nullptr);
    Run("screen:popUpdateAlertView(false)");
    // Exactly two lines are wanted, so only one of the taps at the left and in the middle opens
    // the page. In the pattern a dot stands for the opening parenthesis, which would otherwise
    // begin a group.
    EXPECT_THAT(
        host.Lines(),
        ElementsAre(R"(OpenBowser("http://example.com/client"))",
                    testing::MatchesRegex(R"(popUpdateAlertView."Update", "There is.*", "OK", "Cancel", "http.*)")));
}

TEST_F(LoadingScreen, IsLaidOutByItsScriptsAndCanBeOpenedAgain) {
    Open();
    const auto reopen = [&](const std::string& settings, const std::string& texts) {
        writable.Write("platform/setting.lua", "PlatformSetting = " + settings);
        writable.Write("misc/loading.lua", "LoadingModule = " + texts);
        // IsShowComplete is cleared first, since the value left by the last opening would hide a
        // failure of this one.
        Run("screen.IsShowComplete = false screen:OpenView() screen:Init()");
        RunFrames(2);
        return Panel().IsShowComplete;
    };
    const int children = Root().GetTransform().ChildCount();

    ASSERT_TRUE(reopen("nil", "{editor_num = 'No. 5'}"));
    EXPECT_EQ(Part<Transform>("Background/Logo")->LocalPosition(), Vector3(366, 186, 0));
    EXPECT_EQ(Part("Background/EditorNumber")->Text(), "No. 5");
    EXPECT_EQ(Part("Background/HealthTip")->Text(), "No. 5");
    EXPECT_EQ(Part<Transform>("Background/HealthTip")->LocalPosition().y, -165);
    EXPECT_EQ(Part("processLabel")->Text(), "[b]进入游戏中...");
    EXPECT_EQ(Eval<std::string>(
                  "screen:ReadLoadingModuleString('editor_num', 'x') .. screen:ReadPlatformSettingString('y', '!')"),
              "No. 5!");

    // Of these three only the boolean false keeps the logo; the string 'False' hides it just as
    // true does.
    for (const auto& [value, has_logo] : {std::pair{"false", true}, {"'False'", false}, {"true", false}}) {
        ASSERT_TRUE(reopen(Format("{{no_logo = {0}}}", value), "{}"));
        EXPECT_EQ(Part<Transform>("Background/Logo") != nullptr, has_logo) << value;
    }
    EXPECT_FALSE(reopen("{logo_width = 1.5}", "{}"));
    writable.Write("platform/loading_common.abnd", "no bundle");
    EXPECT_FALSE(reopen("{}", "{}"));
    // One line for each failed opening: the logo width that is not whole, and the file that is no
    // bundle.
    EXPECT_EQ(log.Count("Load Update Resources Failed"), 2);

    // Neither the effect nor the pictures are essential.
    writable.Write("platform/loading_common.abnd", PackBundle({{"note.txt", ""}}));
    EXPECT_TRUE(reopen("{}", "{}"));
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("loading01")));
    // Seven more openings, two of them failed, must not have added anything to the root.
    EXPECT_EQ(Root().GetTransform().ChildCount(), children);
}

TEST_F(LoadingScreen, DoesNothingOnceDestroyed) {
    Open();
    // The panel is destroyed from within the answer to its own prompt, while the tap is still
    // being handled.
    Run("screen:ShowConfirmUpdateButton(true, 1, function() screen:Destroy() end)");
    RunFrames(2);
    TapAt(PointOf({-115, -115}));
    Run(R"(screen = UILoadPanel.Instance
           screen:Init() screen:ShowTips("a") screen:ShowUpdateTips("b") screen:SetProcess(1) screen:ResetProcessbar()
           screen:ShowTipsPanel(true) screen:ShowForceUpdateButton(true, true) screen:ShowConfirmUpdateButton(true, 1)
           screen:ShowSimpleTipsPanel("c") screen:CloseSimpletipsPanel())");
    Panel().ContinueUpdate(true);
    EXPECT_FALSE(Panel().IsShowComplete);
    const Image screen = DrawFrame();
    EXPECT_EQ(CountPixels(screen, kBlack), screen.Width() * screen.Height());
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace vyr
