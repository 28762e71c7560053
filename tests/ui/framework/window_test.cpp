/*
 * Opens and closes windows through script tables and checks which lifecycle calls they get, in
 * what order, and when they become visible. The script function `Window` makes a table whose calls
 * are recorded in the global `calls`; `Show` and `Close` hand it to GameUIManager. Calls reads
 * that record and empties it, so an expectation covers only what happened since the last read.
 * Windows asked for close together form a group and are revealed together. Several tests first
 * warm a layout, so that its windows open without waiting for a load.
 */
#include "assets/toolkit_hooks/res_common.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/lua/catalogue.h"
#include "support/glue_abuse.h"
#include "support/own_process.h"
#include "support/windows_fixture.h"
#include "ui/framework/resources/ui_panel_data.h"
#include "ui/framework/windows/game_ui_panel_base.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {
namespace {

using testing::HasSubstr;

/// The layout "plain" needs nothing, "rich" an atlas and an icon, and the bundle of "lost" does not exist.
class Windows : public WindowsTest {
protected:
    Windows() {
        AddAtlas("skin", kRed);
        AddIcons("items", {{"gem", 8, 8, kGreen}});
        AddLayout("plain", "");
        AddLayout("rich", R"(
            {"name": "back", "components": [{"class": "UIExFrameASprite", "atlasName": "skin", "spriteName": "all",
                                             "width": 600, "height": 400}]},
            {"name": "icon", "components": [{"class": "UITexture", "texturePath": "items", "textureName": "gem",
                                             "width": 200, "height": 200, "depth": 1}]})");
        // A call is recorded before it is passed on, so calls that a handler causes come after its
        // own. `on` is consulted at the time of the call, which lets tests set or remove handlers
        // later, even from inside a handler. The table also becomes a global under its name,
        // replacing an earlier one.
        Run(R"(
            calls = {}
            -- A window's table whose lifecycle calls are recorded, and then passed to its `on.<call>`.
            function Window(name, layout, index)
                local window = {layout_name = layout, panel_index = index, panel_time_out = 10, on = {}}
                local short = {__InitGameUIPanel = "init", __OnShow = "show", __OnDisplay = "display",
                               __LateCallback = "late", __OnNextDisplay = "next", __OnClose = "close",
                               __OnRemove = "remove"}
                for key, call in pairs(short) do
                    window[key] = function(...)
                        calls[#calls + 1] = name .. "." .. call
                        if window.on[call] then window.on[call](...) end
                    end
                end
                _G[name] = window
                return window
            end
            function Show(window) GameUIManager.instance:ShowWindow(window, true) end
            function Close(window) GameUIManager.instance:ShowWindow(window, false) end
        )");
    }

    /// The calls since the last time.
    static std::string Calls() {
        const auto calls = Eval<std::string>("table.concat(calls, ' ')");
        Run("calls = {}");
        return calls;
    }
    /// The same without those that only time brings.
    static std::string CallsAfterLoading() {
        // The late and next calls come frames after the display, so their place among other
        // windows' calls would depend on loading times.
        RunFrames(10);
        std::vector<std::string> calls = Split(Calls(), ' ');
        std::erase_if(calls,
                      [](const std::string& call) { return call.ends_with(".late") || call.ends_with(".next"); });
        return Join(calls, " ");
    }
    /// Leaves the layout's template kept.
    static void Warm(const std::string& layout) {
        // Index 99 keeps clear of the windows that the tests make. The wait for the last batch
        // lets tests check afterwards that no new load has started.
        Run(Format("Show(Window('warm', '{0}', 99))", layout));
        RunFrames(10);
        Run("Close(warm) calls = {}");
        ASSERT_TRUE(RunUntil([] { return BatchManager::instance().BatchCount() == 0; }));
    }
    static GameUIPanelBase* Window(int index) { return GameUIManager::instance()->GetWindow(index); }
    // The window must exist: the result of Window is dereferenced unchecked.
    static float AlphaOf(int index) { return Window(index)->GetSceneObject().GetComponent<UIPanel>()->Alpha(); }
};

TEST_F(Windows, AppearWithTheirResourcesAndLeaveNothingBehind) {
    Start();
    // The index is given as a string and is taken as the number 7.
    Run("Show(Window('a', 'rich', '7'))");
    Image picture;
    ASSERT_TRUE(Eventually([&] {
        picture = DrawFrame();
        return CountPixels(picture, kBlack) < picture.Width() * picture.Height();
    }));
    // The first frame that shows anything shows it all.
    EXPECT_TRUE(Shows(picture, {0, 0}, kGreen));
    // The icon is 200 wide and ends at x = 100, while the back is 600 wide and ends at 300, so
    // this point shows the back alone.
    EXPECT_TRUE(Shows(picture, {200, 0}, kRed));
    EXPECT_EQ(CallsAfterLoading(), "a.init a.show a.display");
    EXPECT_EQ(Window(7)->Name(), "rich");
    EXPECT_EQ(Manager().GetRemoveResInfoMap().at("skin").count, 1);

    // Showing an open window only repeats the show call. Closing it gives two close calls and then
    // the removal.
    Run("Show(a) Close(a)");
    EXPECT_EQ(Calls(), "a.show a.close a.close a.remove");
    EXPECT_EQ(CountPixels(DrawFrame(), kRed), 0);
    EXPECT_EQ(Window(7), nullptr);

    // A weak table does not keep its entry alive, so the entry vanishes only if the manager has
    // let go of the window's table.
    Run("weak = setmetatable({a}, {__mode = 'v'}) a = nil collectgarbage() collectgarbage()");
    EXPECT_TRUE(Eval<bool>("weak[1] == nil"));
    // Longer than the 10 seconds of panel_time_out, after which the template goes too.
    RunFor(12);
    EXPECT_TRUE(Manager().GetRemoveResInfoMap().empty());
    EXPECT_EQ(GameUIManager::instance()->uiTemplate->ChildCount(), 0);
    EXPECT_EQ(BatchManager::instance().LoaderCount(), 0);
}

TEST_F(Windows, OpenInsideTheCallFromAKeptTemplateAndTimeTheirLateCalls) {
    Start();
    Warm("plain");
    Run("Show(Window('a', 'plain', 1))");
    EXPECT_EQ(Calls(), "a.init a.show a.display");
    EXPECT_EQ(BatchManager::instance().BatchCount(), 0);
    RunFrames();
    // The late and next calls come with the second frame after the display, and only once.
    EXPECT_EQ(Calls(), "");
    RunFrames();
    EXPECT_EQ(Calls(), "a.late a.next");
    RunFrames(5);
    EXPECT_EQ(Calls(), "");

    // The template goes, and the window stays.
    RunFor(12);
    Run("Show(Window('b', 'plain', 2))");
    // The template's time has run out, so this window has to load and gets no call inside the
    // request.
    EXPECT_EQ(Calls(), "");
    EXPECT_NE(Window(1), nullptr);
    EXPECT_EQ(CallsAfterLoading(), "b.init b.show b.display");
}

TEST_F(Windows, ListEachChildNameOnceByItsFirstType) {
    AddLayout("list", R"(
        {"name": "title", "components": [{"class": "UILabel"}], "children": [
            {"name": "hidden", "active": false, "components": [{"class": "UITexture"}]}]},
        {"name": "twin", "components": [{"class": "UIWidget"}]},
        {"name": "twin", "components": [{"class": "UILabel"}]},
        {"name": "ok", "components": [{"class": "UIExFrameASprite"}, {"class": "ExUIButton"}]},
        {"name": "UILabel", "components": [{"class": "UIWidget"}]},
        {"name": "bare"})");
    Start();
    Run(R"(Window('a', 'list', 1).on.init = function(object, ...)
               listed = {object.name}
               for i = 1, select('#', ...), 3 do
                   local name, widget, type = select(i, ...)
                   assert(widget.sceneObject.name == name)
                   listed[#listed + 1] = name .. ':' .. type
               end
           end
           Show(a))");
    RunFrames(10);
    // The order goes by type, not by place in the layout. The inactive child and the panel itself
    // are listed. A plain UIWidget does not count, so "twin" is listed for its label, and the
    // children "UILabel" and "bare" are left out. "ok" has a sprite as well but appears once, as a
    // button.
    EXPECT_EQ(Eval<std::string>("table.concat(listed, ' ')"),
              "list ok:ExUIButton hidden:UITexture title:UILabel twin:UILabel list:UIPanel");
}

TEST_F(Windows, WaitForTheirGroupWhichEachRequestExtends) {
    Start();
    Warm("plain");
    Time::Simulate(0.04);
    Run("Show(Window('lost', 'lost', 1))");
    RunFrames();
    Run("Show(Window('a', 'plain', 2))");
    RunFrames();
    Run("Show(Window('b', 'rich', 3))");
    RunFrames(2);
    // The requests for "a" and "b" each came one frame after the one before and joined its group.
    // This one comes two frames after, so "c" is displayed while "a" and "b" wait, fully loaded,
    // for the layout that does not exist.
    Run("Show(Window('c', 'plain', 4))");
    EXPECT_THAT(CallsAfterLoading(), testing::AllOf(HasSubstr("c.display"), HasSubstr("b.show")));
    EXPECT_EQ(AlphaOf(2) + AlphaOf(3), 0);
    EXPECT_EQ(CountPixels(DrawFrame(), kRed), 0);

    // With the missing window out of the group nothing holds back the rest, and they appear inside
    // this call.
    Run("Close(lost)");
    EXPECT_EQ(Calls(), "a.display b.display");
    EXPECT_GT(CountPixels(DrawFrame(), kRed), 0);

    // With a limit of 0 even requests from one script do not share a group, so "d" does not wait.
    Run("GameUIManager.ShowWindowSameTimeLimit = 0 Show(lost) Show(Window('d', 'plain', 5))");
    EXPECT_EQ(CallsAfterLoading(), "d.init d.show d.display");
}

TEST_F(Windows, TakeEachTheirOwnDependenciesFromTheScriptsAndFreeTheGroupWhenClosed) {
    UIResourceManager::readSettingByLua = true;
    Start();
    Warm("plain");
    // The layout is the same and needs nothing by itself, so "skin" can only come from the inner
    // window's list, whose empty and repeated names must do no harm. The inner window is asked for
    // during the outer one's show and joins its group, which the missing atlas holds back.
    Run(R"(Window('inner', 'plain', 2).ref_atlas = 'skin,,skin'
           inner.ref_icon = 'items'
           Window('outer', 'plain', 1).ref_atlas = 'missing'
           outer.on.show = function() Show(inner) end
           Show(outer))");
    EXPECT_EQ(CallsAfterLoading(), "outer.init outer.show inner.init inner.show");
    EXPECT_TRUE(Manager().GetRemoveResInfoMap().contains("skin"));
    Run("Close(outer)");
    EXPECT_EQ(Calls(), "outer.close outer.close outer.remove inner.display");
}

TEST_F(Windows, ManyOfOneLayoutAskedForWhileItLoadsAppearTogetherInOrder) {
    Start();
    // With the atlas among the layout's dependencies, and without, when each sprite asks for it at the reveal.
    for (const bool atlas_at_reveal : {false, true}) {
        UIResourceManager::readSettingByLua = atlas_at_reveal;
        constexpr int kWindows = 300;
        Run(Format(R"(displayed = {{}}
                      for i = 1, {0} do
                          Window('w' .. i, 'rich', i).on.display = function() displayed[#displayed + 1] = i end
                      end
                      -- The reveal of one closes the next, which is hidden still, and opens one more; another
                      -- closes itself, while its sprite may still wait for the atlas.
                      w7.on.display = function() displayed[#displayed + 1] = 7 Close(w8) Show(w0) end
                      w9.on.display = function() displayed[#displayed + 1] = 9 Close(w9) end
                      Window('w0', 'rich', 0).on.display = function() displayed[#displayed + 1] = 0 end
                      for i = 1, {0} do Show(_G['w' .. i]) end)",
                   kWindows));
        ASSERT_TRUE(RunUntil([] { return Eval<int>("#displayed") == kWindows; })) << atlas_at_reveal;
        // w7 closes w8 and opens w0 from its display, so 0 follows 7 and 8 is absent. That makes 7
        // + 1 + 292 = 300 entries, the number waited for above.
        std::string expected = "1 2 3 4 5 6 7 0";
        for (int i = 9; i <= kWindows; ++i) expected += Format(" {0}", i);
        EXPECT_EQ(Eval<std::string>("table.concat(displayed, ' ')"), expected);

        // Of the 301 windows from 0 to 300, w8 and w9 are closed, which leaves 299 with one sprite
        // each.
        const auto sprites = [] {
            std::vector<UIExFrameASprite*> sprites;
            for (int i = 0; i <= kWindows; ++i) {
                if (i == 8 || i == 9) continue;
                EXPECT_EQ(AlphaOf(i), 1) << i;
                for (UIExFrameASprite* sprite : Window(i)->GetSceneObject().GetComponentsInChildren<UIExFrameASprite>())
                    sprites.push_back(sprite);
            }
            return sprites;
        }();
        // Their atlas is in already when it is among the dependencies; else each asks for it now.
        EXPECT_TRUE(atlas_at_reveal || std::ranges::count(sprites, nullptr, &UIExFrameASprite::Atlas) == 0);
        ASSERT_TRUE(RunUntil([&] { return std::ranges::count(sprites, nullptr, &UIExFrameASprite::Atlas) == 0; }));
        EXPECT_EQ(sprites.size(), kWindows - 1);
        EXPECT_EQ(Manager().GetRemoveResInfoMap().at("skin").count, kWindows - 1);
        EXPECT_GT(CountPixels(DrawFrame(), kRed), 0);
        Run(Format("for i = 0, {0} do Close(_G['w' .. i]) end", kWindows));
        RunFrames();
        EXPECT_EQ(Manager().GetRemoveResInfoMap().at("skin").count, 0);
        // Drops the template and the atlas, so that the second round has to load everything again.
        Manager().Reload();
        ASSERT_TRUE(RunUntil([] { return BatchManager::instance().LoaderCount() == 0; }));
    }
}

TEST_F(Windows, SurviveWhatTheirScriptsDo) {
    Start();
    // Pairs of a script and the calls it must lead to. Closing a window that was never shown still
    // runs it through init, show, close and remove, without a display. Closing one that is still
    // loading cancels it with no call at all. Closed from its own init, it gets no show. An object
    // destroyed in init ends that window's calls and leaves the other's intact, and entries that
    // are missing or are no functions are skipped.
    const std::pair<std::string, std::string> cases[] = {
        {"Close(a)", "a.init a.show a.close a.remove"},
        {"Show(a) Close(a)", ""},
        {"Close(a) Show(a)", "a.init a.show a.display"},
        {"Show(a) Show(b)", "a.init a.show b.init b.show a.display b.display"},
        {"a.on.init = function() Close(a) end Show(a) Show(b)",
         "a.init a.close a.close a.remove b.init b.show b.display"},
        {"a.on.show = function() Close(b) end Show(a) Show(b)", "a.init a.show a.display"},
        {"a.on.display = function() Close(b) end Show(a) Show(b)",
         "a.init a.show b.init b.show a.display b.close b.close b.remove"},
        {"a.on.display = function() Show(b) end Show(a)", "a.init a.show a.display b.init b.show b.display"},
        {"a.on.late = function() Close(a) end a.on.close = a.on.late a.on.remove = a.on.late Show(a)",
         "a.init a.show a.display a.close a.close a.remove"},
        {"a.on.init = function(o) a.on.close = function() o:SetActive(false) end end a.on.next = function() Close(a) "
         "end Show(a)",
         "a.init a.show a.display a.close a.remove"},
        {"a.on.init = function(o) Engine.Object.DestroyNow(o) end Show(a) Show(b)", "a.init b.init b.show b.display"},
        {"a.__OnShow = 5 a.__InitGameUIPanel = nil Show(a)", "a.display"},
    };
    int index = 0;
    for (const auto& [script, calls] : cases) {
        // Without the kept template each case has to load the layout again, which is when requests
        // can overtake each other.
        Manager().Reload();
        // Windows of earlier cases may still be open, so each case takes an index of its own and
        // its negative.
        Run(Format("Window('a', 'plain', {0}) Window('b', 'plain', -{0}) {1}", ++index, script));
        EXPECT_EQ(CallsAfterLoading(), calls) << script;
    }
    // Every copy of the layout is a window or has been destroyed.
    std::vector<SceneObject*> strays = ObjectRegistry::All<SceneObject>();
    // A window's object bears the layout's name, so one still called a clone is a copy that never
    // became a window.
    std::erase_if(strays, [](SceneObject* object) { return object->Name() != "plain(Clone)"; });
    EXPECT_THAT(strays, testing::IsEmpty());
}

TEST_F(Windows, OpenAgainWhenShownFromTheirOwnClose) {
    Start();
    Warm("plain");
    // Handlers remove themselves before they show the window again, since the close call comes
    // twice. The new window begins only after the old one's remove call, however early it was
    // asked for. In the fourth case "b" even opens ahead of "a", because "a" has to wait until its
    // remove handler has returned.
    const struct {
        const char* script;
        const char* calls;
        bool open;
    } cases[] = {
        {"a.on.close = function() a.on.close = nil Show(a) end Show(a) Close(a)",
         "a.init a.show a.display a.close a.close a.remove a.init a.show a.display", true},
        {"a.on.remove = function() a.on.remove = nil Show(a) end Show(a) Close(a)",
         "a.init a.show a.display a.close a.close a.remove a.init a.show a.display", true},
        // The last request wins.
        {"a.on.close = function() a.on.close = nil Show(a) Close(a) end Show(a) Close(a)",
         "a.init a.show a.display a.close a.close a.remove", false},
        {"a.on.remove = function() a.on.remove = nil Show(a) Show(b) end Show(a) Close(a)",
         "a.init a.show a.display a.close a.close a.remove b.init b.show b.display a.init a.show a.display", true},
        // A window that a close request made.
        {"a.on.close = function() a.on.close = nil Show(a) end Close(a)",
         "a.init a.show a.close a.remove a.init a.show a.display", true},
    };
    int index = 0;
    for (const auto& [script, calls, open] : cases) {
        Run(Format("Window('a', 'plain', {0}) Window('b', 'plain', -{0}) {1}", ++index, script));
        EXPECT_EQ(CallsAfterLoading(), calls) << script;
        ASSERT_EQ(Window(index) != nullptr, open) << script;
        if (open) {
            EXPECT_EQ(AlphaOf(index), 1) << script;
        }
    }
}

TEST_F(Windows, AreMadeAnewWhenTheirObjectWasDestroyed) {
    Start();
    Warm("plain");
    Run("Show(Window('a', 'plain', 1))");
    // The object goes without a close, so the manager still has an entry for it. The next show
    // replaces the window and warns once; the one after finds it open.
    DestroyNow(&Window(1)->GetSceneObject());
    Run("calls = {} Show(a) Show(a) Close(a)");
    EXPECT_EQ(Calls(), "a.init a.show a.display a.show a.close a.close a.remove");
    EXPECT_EQ(log.Count("Show Panel may error plain"), 1);
}

TEST_F(Windows, ReportBadRequests) {
    content.AddBundle("gui/UI/hollow.abnd", {{"note.txt", ""}});
    Start();
    // A string may stand for the index only if it is a whole number.
    EXPECT_THAT(ErrorOf("Show(Window('a', 'plain', '1.5'))"), HasSubstr("panel_index"));
    EXPECT_THAT(ErrorOf("Show({layout_name = 'plain', panel_index = 1})"), HasSubstr("panel_time_out"));
    Run("Show(nil) Show(Window('a', 5, 1)) Show(Window('b', 'hollow', 2))");
    EXPECT_EQ(CallsAfterLoading(), "");
    EXPECT_THAT(log.Warnings(),
                testing::ElementsAre(HasSubstr("LoadWindow Exception"), HasSubstr("no template \"hollow\"")));
    EXPECT_TRUE(RunUntilUnloaded());

    // An error in the script's show is reported, but the window is displayed all the same.
    Run("Close(a) Close(b) Window('c', 'plain', 3).on.show = function() assert(false, 'oops') end Show(c)");
    EXPECT_EQ(CallsAfterLoading(), "c.init c.show c.display");
    EXPECT_THAT(TakeReports(), testing::ElementsAre(HasSubstr("oops")));
}

TEST_F(Windows, ReadTheirSettingsFromThePackageWhenTheDownloadedCopyIsBroken) {
    Start();
    ResService::BResReadOutSide = true;
    const auto reload = [&](const std::string& layouts) {
        writable.Write("misc/android/PanelSetting.txt", layouts);
        // Without clearing the cache the file just written could go unnoticed, and the settings
        // are read anew only after the reload.
        ResService::Instance().ClearResourceStatusCache();
        Manager().Reload();
        return Manager().panelData();
    };
    const UIPanelData* data = reload(R"({"mPreloadDatas": {"none": {"mPanelData": {"mPath": ""}, "mDependence": null},
        "odd": {"mPanelData": {"mPath": "p"}, "mDependence": [{"name": "x", "type": 7}]}}})");
    // An entry whose dependence is null counts as absent, while an unknown dependency type is
    // kept.
    EXPECT_EQ(data->GetData("none"), nullptr);
    EXPECT_EQ(data->GetData("odd")->Dependence.size(), 1);
    Run("Show(Window('a', 'plain', 1))");
    EXPECT_EQ(CallsAfterLoading(), "a.init a.show a.display");
    EXPECT_TRUE(log.Contains("plain not find!"));

    // Text cut short, a missing dependence and a type that is not whole each reject the entire
    // downloaded copy. The packaged one then supplies "rich" with its atlas and its icons.
    for (const char* broken :
         {"{", R"({"mPreloadDatas": {"x": {"mPanelData": {"mPath": ""}}}})",
          R"({"mPreloadDatas": {"x": {"mPanelData": {"mPath": ""}, "mDependence": [{"name": "x", "type": 0.5}]}}})"}) {
        EXPECT_EQ(reload(broken)->GetData("rich")->Dependence.size(), 2) << broken;
    }
    EXPECT_EQ(log.Count("reloading from streamingasset"), 3);

    // This is valid text without any layouts, so the packaged copy does not step in. A window then
    // gets as far as its show call but is not displayed.
    EXPECT_EQ(reload("{}"), nullptr);
    Run("Show(Window('b', 'plain', 2))");
    EXPECT_EQ(CallsAfterLoading(), "b.init b.show");
    EXPECT_TRUE(log.Contains("LoadWindow Exception"));
}

TEST_F(Windows, FitTheRootToTheScreen) {
    const struct {
        int width, height;
        bool by_height;
        float active_height;  // At 96 dots to the inch.
    } screens[] = {{2400, 1080, true, 960}, {1280, 720, true, 720},  {600, 270, true, 640},
                   {1136, 640, false, 640}, {1024, 768, false, 852}, {400, 300, false, 1278}};
    // Screens wider than 1136 to 640 are fitted by height: 1280 / 720 is 1.778 against 1.775. The
    // equal ratio goes by width, and so does 1024 by 768, with a height of 1136 * 768 / 1024 =
    // 852.
    for (const auto& screen : screens) {
        Screen::SetResolution(screen.width, screen.height);
        GameUIManager::CreateInstance();
        GameUIManager& manager = *GameUIManager::instance();
        EXPECT_EQ(manager.uiRootComponent->fitHeight, screen.by_height) << screen.width;
        EXPECT_EQ(manager.uiRootComponent->fitWidth, !screen.by_height) << screen.width;
        EXPECT_NEAR(Eval<float>("GameUIManager.instance.activeHeight"), screen.active_height, 0.01) << screen.width;
        DestroyNow(&manager);
    }
    EXPECT_EQ(UIRoot::list().size(), 1);

    GameUIManager::CreateInstance();
    GameUIManager::instance()->Create3DUI();
    const GameUIManager& manager = *GameUIManager::instance();
    EXPECT_EQ(manager.uiRoot3D->GetTransform().Position(), Vector3(1000, 1000, 0));
    EXPECT_EQ(manager.camera3D->CullingMask(), Layers::Mask(Layers::Find("UI_3D")));
    // The camera of lower depth draws first, so the 3D part lies beneath the ordinary UI.
    EXPECT_LT(manager.camera3D->Depth(), manager.camera->Depth());
}

// Counted from the process's first frame.
TEST_F(Windows, FillTheWidgetPoolsAfterStartUp) {
    // The frame numbers below are absolute, and frames run by other tests in the same process
    // would shift them.
    if (!InOwnProcess()) return;
    Start();
    const Transform& pool = GameUIManager::instance()->uiPoolRoot->GetTransform();
    RunFrames(74 - Time::FrameCount());
    EXPECT_EQ(ResCommon::instance().getLabelFromPool(), nullptr);
    RunFrames();
    EXPECT_EQ(pool.ChildCount(), 9);
    RunFrames(20);
    EXPECT_EQ(pool.ChildCount(), 3 * 21);

    const std::vector<UILabel*> labels = pool.GetSceneObject().GetComponentsInChildren<UILabel>(Inactive::Include);
    DestroyNow(&labels[0]->GetSceneObject());
    // The destroyed label is still first in line, and the pool has to pass over it to the next.
    EXPECT_EQ(UILabel::Create(GameUIManager::instance()->uiRoot, "hi", 20), labels[1]);
    EXPECT_TRUE(labels[1]->IsRunning());
    RunFrames(15);
    // One label was destroyed and one handed out. The refill adds three, so 63 becomes 64.
    EXPECT_EQ(pool.ChildCount(), 3 * 21 - 2 + 3);
}

TEST_F(Windows, GlueWithstandsAnyArguments) {
    Start();
    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        for (const char* name : {"UIResourceManager", "UIDepthHelper", "UILoadPanel", "GameUIManager"}) {
            if (entry.full_name != name) continue;
            const int accepted = AbuseGlue(Lua(), entry, R"({GameUIManager.instance, UIResourceManager.instance,
                UILoadPanel.Instance, UIDepthHelper.Begin(Engine.SceneObject.New("fx")), Window("a", "plain", 1)})");
            // If every call were refused for its arguments, the test would prove nothing. The
            // frames after it let work that the calls have put off run as well.
            EXPECT_GT(accepted, 0) << name;
            RunFrames(3);
        }
    }
}

}  // namespace
}  // namespace vyr
