/*
 * Tests a scroll list that shows many cells with few nodes, driven mostly through its script
 * interface. A test calls make, then moves, drags or resizes the list, and compares the notes of
 * fills and their reverse, the scrolled distance and the cells in the window with what it expects.
 * Moves take time, so Do lets them run out before it collects the notes, which also empties them.
 * The helpers find the list through the script's global of that name, so they look at the one
 * assigned last.
 */
#include "support/allocations.h"
#include "support/glue_abuse.h"
#include "ui/toolkit/controls_fixture.h"
#include "ui/toolkit/rich_text/ui_richlabel.h"
#include "ui/toolkit/scroll_list/ui_scroll_view_content.h"

namespace vyr {
namespace {

/// `make(count, ...)` gives `list`: a window of 300 x 300 at the screen's centre, with cells that are 100 long. Its
/// template is a widget with a red child "Icon" of 20 x 20. Fills are noted as "+index", and the reverse as "-index".
class ScrollListTest : public ControlsTest {
protected:
    ScrollListTest() {
        Register({{UIRectWrap}, {UIWidgetWrap}, {UIScrollViewWrap}, {UIScrollViewContentWrap}, {UIRichlabelWrap}});
        ServeAtlases();
        // The list gets a small function that looks up the global fill at each call, so a test can
        // replace fill after the list is made. Without a movement the list is vertical. Cells span
        // the window across the movement: 300 x 100 or 100 x 300.
        Run(R"(Vertical, Horizontal = UIScrollView.Movement.Vertical, UIScrollView.Movement.Horizontal
               function fill(node, index) note('+' .. index) end
               function make(count, movement, ring)
                   local cell = movement == Horizontal and Vector2(100, 300) or Vector2(300, 100)
                   list = UIScrollViewContent.CreateScrollView(root, Vector2(300, 300), cell, count,
                       movement or Vertical, template, function(...) fill(...) end, '', ring or false)
                   list:SetCellInvisibleCallBack(function(node, index) note('-' .. index) end)
               end)");
        NewTemplate();
    }

    // Called before a further make, so that each list has a template of its own.
    void NewTemplate() {
        cell = &VelaTools::AddWidget(root)->GetSceneObject();
        UIExFrameASprite& icon = *UIExFrameASprite::Create("Icon", cell, "test", "red");
        // With this off the icon keeps the 20 x 20 set below, while the sprite itself is 8 x 8.
        icon.PerfectAfterLoad = false;
        icon.SetDimensions(20, 20);
        Lua().Globals().Set("template", cell.Get());
    }
    static UIScrollViewContent& List() { return *Eval<UIScrollViewContent*>("list"); }
    /// Runs the script and the moves that it starts, and gives the notes.
    static std::string Do(std::string_view script) {
        Run(script);
        RunFor(1.5);
        return TakeNotes();
    }
    /// How far the list is from its start.
    static float Scrolled() {
        const Vector3 position = List().GetTransform().LocalPosition();
        // A vertical list moves up as it scrolls and a horizontal one moves left, while the other
        // coordinate stays 0. The difference is thus positive for both: x = -300 gives 0 - (-300)
        // = 300.
        return position.y - position.x;
    }
    // Inactive nodes count too. One child of the list is not a node for a cell and is taken off.
    static size_t NodeCount() { return List().GetTransform().Children().size() - 1; }
    /// The names of the nodes under the three thirds of the window, whose centres they must be at.
    static std::string InView(Vector2 direction = {0, -1}) {
        std::string names;
        for (const float place : {-100, 0, 100}) {
            for (const Transform* node : List().GetTransform().Children()) {
                const Vector2 center = node->LocalPosition() + List().GetTransform().LocalPosition();
                if (node->GetSceneObject().IsActive() && Distance(center, direction * place) < 1) names += node->Name();
            }
            names += place < 100 ? " " : "";
        }
        return names;
    }
    /// Drags slowly from the centre, and rests before it lets go.
    static void Drag(Vector2 way) {
        PressAt(At(0, 0));
        for (int step = 1; step <= 10; ++step) DragTo(At(0, 0) + way * (step / 10.0f));
        // The rest takes the speed out of the drag, so that the list is let go where the finger is
        // and does not glide on.
        RunFor(0.5);
        ReleaseAt(At(0, 0) + way);
        RunFor(1.5);
    }

    Handle<SceneObject> cell;
};

TEST_F(ScrollListTest, APlainListKeepsNodesForThreePages) {
    EXPECT_EQ(Do("make(20)"), "+0, +1, +2, +3, +4, +5");
    EXPECT_EQ(InView(), "0 1 2");
    // A page is three cells here. Cell 7 lies in the page 6 to 8, and with a page on either side
    // cells 3 to 11 are kept, which makes nine nodes. At the start there is no page before, hence
    // the six fills above.
    EXPECT_EQ(Do("list:MoveTo(7, false)"), "-0, -1, -2, +6, +7, +8, +9, +10, +11");
    EXPECT_EQ(InView(), "7 8 9");
    EXPECT_EQ(Eval<int>("list:GetFirstCellIndex()"), 7);
    EXPECT_EQ(NodeCount(), 9);

    // An unchanged count and indices out of range do nothing, so only the update of cell 8 is
    // noted.
    EXPECT_EQ(Do("list:ResetCellNum(20) list:UpdateCellIndex(8) list:DeleteCell(20) list:SetCellWidth(-1, 5)"), "+8");
    // The window shows 700 to 1000. With cell 8 at half its length, cell 10 begins at 950 and
    // comes into view, and one more cell is filled ahead.
    EXPECT_EQ(Do("list:SetCellHeight(8, 50)"), "+12");
    EXPECT_EQ(List().GetTransform().Find("8")->GetSceneObject().GetComponent<UIWidget>()->Height(), 50);
    EXPECT_EQ(Do("list:ResetCellNum(10)"), "-12, -11, -10");
    // Nine cells of 100 and one of 50 are 950 long, and the window takes 300 of that.
    EXPECT_EQ(Scrolled(), 650);
    EXPECT_EQ(Do("list:UpdateAll()"), "+3, +4, +5, +6, +7, +8, +9");
    // A negative count empties the list, and the first index is then -1.
    EXPECT_EQ(Do("list:ResetCellNum(-1)"), "-9, -8, -7, -6, -5, -4, -3");
    EXPECT_EQ(Eval<int>("list:GetFirstCellIndex()"), -1);
}

TEST_F(ScrollListTest, CallbacksGetTheComponentsThatDicNames) {
    // The last argument, true, adds a number between the node and the index. In the names, a colon
    // parts the entries. The three before the last, one of them empty, give a single nil together,
    // so the widget of Icon follows right after it.
    EXPECT_EQ(Do(R"(UIScrollViewContent.CreateScrollView(root, Vector2(99, 99), Vector2(99, 40), 2, Vertical, template,
        function(node, made, index, missing, icon, ...) note(node.name, made, index, missing, icon.width, ...) end,
        'Icon|UILabel::Gone|UIWidget:Icon|UIWidget', false, true))"),
              "0 0 0 nil 20, 1 1 1 nil 20");
}

TEST_F(ScrollListTest, BadArgumentsCreateNothing) {
    // A missing parent calls loginfo and returns nil, while the other bad arguments raise script
    // errors.
    Run(R"(function loginfo() note('traceback') end
           function try(parent, template, dic)
               return UIScrollViewContent.CreateScrollView(parent, Vector2(9, 9), Vector2(9, 9), 1, 0, template, fill,
                                                           dic, false)
           end)");
    EXPECT_EQ(Do("assert(try(nil, template, '') == nil)"), "traceback");
    EXPECT_THAT(ErrorOf("try(root, template, 'Icon')"), testing::HasSubstr("child|class"));
    EXPECT_THAT(ErrorOf("try(root, nil, '')"), testing::HasSubstr("no template"));
    EXPECT_THAT(ErrorOf("try(root, Engine.SceneObject.New('bare'), '')"), testing::HasSubstr("no widget"));
    // The refused calls must leave nothing half made under the root.
    EXPECT_EQ(root->GetComponentInChildren<UIScrollView>(), nullptr);

    Run("make(5)");
    const auto classes = lua::Catalogue(Lua());
    const auto entry = std::ranges::find(classes, "UIScrollViewContent", &lua::ClassEntry::full_name);
    EXPECT_GT(AbuseGlue(Lua(), *entry, "{list, root}"), 0);
    RunFrames(2);
}

TEST_F(ScrollListTest, MovesReachTheirTargetsAndReportTheStop) {
    for (const std::string movement : {"Vertical", "Horizontal"}) {
        // An empty fill and no reverse callback leave "stop" as the only possible note.
        Do("function fill() end make(10, " + movement + ") list:SetCellInvisibleCallBack(nil)");
        Run("list:SetMoveStopCallBack(function() note('stop') end)");
        // Ten cells are 1000 long, so the end is at 1000 - 300 = 700, but MoveTo brings its cell
        // to the window's start even beyond that: 900 for cell 9. Fewer cells pull the list back
        // to the new end, 600 - 300 = 300 for six, and to 0 when they are shorter than the window.
        const std::pair<const char*, float> moves[] = {{"list:MoveToMax(false)", 700}, {"list:MoveTo(9, true)", 900},
                                                       {"list:MoveToMin(true)", 0},    {"list:MoveTo(4, false)", 400},
                                                       {"list:ResetCellNum(6)", 300},  {"list:ResetCellNum(2)", 0}};
        for (const auto& [move, scrolled] : moves) {
            EXPECT_EQ(Do(move), "stop") << move;
            EXPECT_EQ(Scrolled(), scrolled) << move;
        }
        // Two cells are shorter than the window, so there is nowhere to move and no stop to
        // report.
        EXPECT_EQ(Do("list:MoveTo(1, false) list:ScrollNext()"), "");
        Do("list:ResetCellNum(10) list:SetOffset(50)");
        Do("list:MoveTo(2, false)");
        // The offset is added to the list's coordinate. Vertically 200 becomes 250; horizontally
        // -200 becomes -150, which counts as 150 scrolled. The first cell is 2 either way.
        EXPECT_EQ(Scrolled(), movement == "Vertical" ? 250 : 150);
        EXPECT_EQ(Eval<int>("list:GetFirstCellIndex()"), 2);
        NewTemplate();
    }
}

TEST_F(ScrollListTest, ADockingListLinesUpWhenReleasedAndSteps) {
    Do("make(0, Horizontal) list.autoDock = true");
    EXPECT_EQ(Do("list:ResetCellNum(8)"), "+0, +1, +2");
    // The list docks at the nearest cell: 140 falls back to 100, and the next 70 lead to 170,
    // which goes on to 200.
    Drag({-140, 0});
    EXPECT_EQ(InView({1, 0}), "1 2 3");
    Drag({-70, 0});
    EXPECT_EQ(InView({1, 0}), "2 3 4");
    EXPECT_EQ(NodeCount(), 4);
    Do("list:ScrollPrevious()");
    EXPECT_EQ(Scrolled(), 100);

    // Stepping on takes a window's length between the centres of the cells in view.
    Do("list:ScrollNext()");
    EXPECT_EQ(Scrolled(), 100);
    // At 100 the window holds cells 1 to 3, whose centres are just 200 apart, so the step before
    // did nothing. At 160 it also touches cell 4, and from 150 to 450 the centres span the 300
    // needed. Cell 1 is then less than half in view, so 2 counts as the first and the step leads
    // to 3.
    List().GetSceneObject().GetComponent<UIScrollView>()->MoveRelative({-60, 0, 0});
    EXPECT_EQ(Eval<int>("list:GetFirstCellIndex()"), 2);
    Do("list:ScrollNext()");
    EXPECT_EQ(Scrolled(), 300);
    // The cells after the deleted one move up a number, so the three in view are filled anew under
    // indices 3 to 5.
    EXPECT_EQ(Do("list:DeleteCell(3)"), "-3, +3, +4, +5");
    EXPECT_EQ(InView({1, 0}), "3 4 5");

    // With nothing in view the flood walks the whole chain.
    Do("list:ResetCellNum(100000) list:MoveToMax(true)");
    EXPECT_EQ(InView({1, 0}), "99997 99998 99999");
}

TEST_F(ScrollListTest, ARingGoesRoundBothWays) {
    Do("make(4, Vertical, true) list.autoDock = true");
    // Dragging down by 110 docks one cell before the start, where the ring shows its last cell.
    // Each drag up by 190 then docks two cells further on, so the first cell goes from 3 to 1, to
    // 3 and to 1 again, counted modulo 4.
    Drag({0, -110});
    EXPECT_EQ(InView(), "3 0 1");
    for (const char* cells : {"1 2 3", "3 0 1", "1 2 3"}) {
        Drag({0, 190});
        EXPECT_EQ(InView(), cells);
    }
    // Takes the ring down to one cell and then to none, from where it must be able to grow again.
    Do("list:ResetCellNum(1) list:DeleteCell(0)");
    Do("list:ResetCellNum(3)");
    EXPECT_EQ(InView(), "0 1 2");
}

TEST_F(ScrollListTest, CallbacksMayChangeOrDestroyTheList) {
    // Each cell changes its length while it is being filled, so the list is altered in the midst
    // of its own work.
    Do("make(0) list.autoDock = true function fill(node, index) list:SetCellHeight(index, 50) end");
    Do("list:ResetCellNum(50)");
    // The window's top is 150 above its centre. Five cells of 50 and half of the sixth lie above
    // this point: 150 - 250 - 25 = -125.
    EXPECT_EQ(List().GetTransform().Find("5")->LocalPosition().y, -125);

    // Each fill deletes its own cell, which brings up the next one, until the list is empty.
    Do("function fill(node, index) list:DeleteCell(index) end list:UpdateAll()");
    EXPECT_EQ(Eval<int>("list:GetFirstCellIndex()"), -1);

    const Handle list(&List());
    Run("function fill() note('fill') Engine.Object.DestroyNow(list.sceneObject) end");
    // A single note shows that no further cell is filled once the list has destroyed itself, and
    // the handle is then empty.
    EXPECT_EQ(Do("list:ResetCellNum(5)"), "fill");
    EXPECT_FALSE(list);

    // A destroy that waits for the frame's end stops the list as soon, wherever it is aimed.
    for (const std::string doomed : {"list", "list.sceneObject", "holder"}) {
        NewTemplate();
        Run(R"(holder = Engine.SceneObject.New('holder', root.transform)
               list = UIScrollViewContent.CreateScrollView(holder, Vector2(300, 300), Vector2(300, 50), 0, Vertical,
                   template, function() note('fill') Engine.Object.Destroy()" +
            doomed + ") end, '', false)");
        // A clip that still moved after the destroy would add "moved" to the notes.
        Run("list:SetClipMoveCallBack(function() note('moved') end)");
        EXPECT_EQ(Do("list:ResetCellNum(20)"), "fill") << doomed;
        EXPECT_THAT(ObjectRegistry::All<UIScrollViewContent>(), testing::IsEmpty()) << doomed;
    }
}

TEST_F(ScrollListTest, LengthCostsNoNodesAndScrollingNoAllocations) {
    std::vector<size_t> nodes;
    for (const int count : {100, 10000}) {
        UILabel::Create(cell, "Name 名字", 18);
        Do(Format("function fill() end make({0}) list:SetCellInvisibleCallBack(fill)", count));
        UIScrollView& view = *List().GetSceneObject().GetComponent<UIScrollView>();
        // The 100 steps of 37 lead 3700 on and the same way back, well within the shorter list,
        // whose end is at 10000 - 300 = 9700. Only the move itself is counted, not the frames
        // between.
        const auto there_and_back = [&] {
            size_t allocations = 0;
            for (int step = 0; step < 200; ++step) {
                allocations += CountAllocations([&] { view.MoveRelative({0, step < 100 ? 37 : -37, 0}); });
                RunFrames();
            }
            return allocations;
        };
        // The first trip lets nodes and buffers reach their final number, and the second must then
        // do without a single allocation.
        there_and_back();
        EXPECT_EQ(there_and_back(), 0);
        nodes.push_back(NodeCount());
        NewTemplate();
    }
    // Both lists need equally many nodes, though one is a hundred times as long.
    EXPECT_EQ(nodes[0], nodes[1]);
    EXPECT_LE(nodes[0], 12);
}

TEST_F(ScrollListTest, AChatOfRichLinesIsClippedScrolledAndClicked) {
    OpenTestDisplay(400, 400);
    // The red icon would spoil the count of red pixels below.
    DestroyNow(&cell->GetTransform().Find("Icon")->GetSceneObject());
    // A label's height is known only after its layout, so the layout callback passes it on to the
    // list with a margin of 12, and a single line of 18 makes a cell of 30. The callback also
    // raises the label by half its height to centre the text in the cell. Cells take the three
    // lines in turn.
    Run(R"(
        local text = UIRichlabel.Create(template, '', 340, 0)
        text.align, text.pivot = UIHAlign.UIAlign_AtLeft, 1
        local lines = {
            '<event id="1" param="%d" scroll="true"><font color="#66ccff"><u>[小明]</u></font></event> 有人去副本吗?' ..
                '<sprite atlas="test" sprite="red" width="18" height="18"/>',
            '<bg atlas="test" sprite="blue"> 系统 </bg> 恭喜 <b>Arthur</b> 获得了<font color="#ffcc33">[屠龙宝刀]</font>' ..
                '<sprite atlas="test" sprite="frame"/>,战斗力大幅提升! <i>Well done</i> (%d)',
            '<stroke color="#aa2200" size="1"><font size="26">世界</font></stroke>' ..
                '<font align="bottom"> 出售药水 <s>100</s> 50 金 a <3 b (%d)</font>'}
        list = UIScrollViewContent.CreateScrollView(root, Vector2(360, 300), Vector2(360, 30), 1000, Vertical, template,
            function(node, index, label)
                label.text = ''
                label.text = lines[index % 3 + 1]:format(index)
                label:AddCallback(1, function(_, param) note(param) end)
                label.layoutCallback = function(_, width, height, count)
                    label.transform.localPosition = Vector3(0, height / 2, 0)
                    list:SetCellHeight(index, height + 12)
                end
            end, 'Richlabel|UIRichlabel', false))");
    RunFor(1);
    const Image screen = DrawFrame();
    SaveScreenshot(screen, "chat");
    // Three messages with the image of 18 x 18 and three with the frame are in view. The frame is
    // 12 x 12 with a hole of 4 x 4, so the sum is 3 x (324 + 144 - 16) = 1356.
    EXPECT_EQ(CountPixels(screen, kRed), 3 * (18 * 18 + 12 * 12 - 4 * 4));
    // The window's top is at 150 and the first cell 30 high, so 135 is the middle of its line. The
    // note is the param, which holds the cell's index.
    TapAt(At(-150, 135));
    EXPECT_EQ(TakeNotes(), "0");

    // A drag that starts on a link scrolls, and the second link is then where the first was.
    PressAt(At(-150, 19));
    // Four steps of 29 make 116, the height of the first three messages, which brings the link of
    // cell 3 to where that of cell 0 was.
    for (int step = 1; step <= 4; ++step) DragTo(At(-150, 19 + step * 29));
    RunFor(0.5);
    ReleaseAt(At(-150, 135));
    EXPECT_EQ(TakeNotes(), "");
    TapAt(At(-150, 135));
    EXPECT_EQ(TakeNotes(), "3");
    const Image scrolled = DrawFrame();
    // The window ends at 200 + 150 = 350, so the rows above it must show plain background, even
    // with cells scrolled partly out of it.
    for (int y = 351; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) ASSERT_EQ(scrolled.Pixel(x, y), screen.Pixel(0, 0));
    }
}

}  // namespace
}  // namespace vyr
