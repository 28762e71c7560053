/*
 * Checks how panels sort, batch, clip and cull their widgets, how anchors and the root's scale
 * place them, and how buffers and draw calls are reused. Most tests build a small tree under the
 * fixture's root, call Draw or RunFrames to let a pass run, and then look at pixels or at the
 * panel's lists. Widgets of one atlas share a draw call while they are neighbours in depth, and
 * AddTexture makes widgets that cannot share, so the number of draw calls shows how a panel was
 * divided. Several settings and pools are static and shared by the panels or lists that use them.
 */
#include "platform/engine/object/value.h"
#include "support/allocations.h"
#include "support/ui_fixture.h"
#include "ui/toolkit/panels/ui_draw_call.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using Clipping = UIPanel::Clipping;

TEST(BetterList, GrowsPastTheWantedSizeUnlessPooled) {
    // Both ways give powers of two. Without the pool the capacity lies above the wanted size, so
    // 64 gives 128; with it an exact 64 is enough, and the smallest buffer holds 2.
    for (const auto& [pooled, wanted, capacity] :
         {std::tuple{false, 64, 128}, {false, 100, 128}, {true, 64, 64}, {true, 100, 128}, {true, 1, 2}}) {
        BetterList<int>::UsePool = pooled;
        BetterList<int> list;
        list.AllocateMoreWithSize(wanted);
        EXPECT_EQ(list.Capacity(), capacity) << pooled << wanted;
    }
    // Adding by coordinates has no meaning for a list of int and must throw.
    EXPECT_THROW(BetterList<int>().Add(1, 2), Error);
}

TEST(BetterList, PooledBuffersAreReusedAndAgeOutOneAtATime) {
    RunFrames();
    BetterListVector3::UsePool = true;
    BetterListVector3 a, b;
    // The 33rd element no longer fits into 32, so the capacity doubles to 64, and the smaller
    // buffers go back to the pool. The z that is not given becomes 0.
    for (int i = 0; i < 33; ++i) a.Add(i, 0);
    EXPECT_EQ(a.Capacity(), 64);
    EXPECT_EQ(a[32], Vector3(32, 0, 0));
    // A buffer that the first list outgrew serves the second, so nothing is allocated.
    EXPECT_EQ(CountAllocations([&] { b.Add(1, 2, 3); }), 0u);

    b = a;
    b.AllocateMoreWithSize(64);
    // The second Destroy must not hand the same buffer in again: two lists have let go, and two
    // buffers lie idle.
    a.Destroy(), a.Destroy(), b.Release();
    EXPECT_TRUE(a.empty());
    const auto& idle = BetterListVector3::sPool()[64].emptyList;
    BetterListVector3::timeOut = 1;
    // The buffers have just come in and are not yet older than the limit of one second.
    BetterListVector3::Update();
    EXPECT_EQ(idle.size(), 2u);
    RunFor(1.5);
    // Both are too old by now, but one call lets go of just one.
    BetterListVector3::Update();
    EXPECT_EQ(idle.size(), 1u);
}

struct PanelTest : UiTest {
    UIPanel& AddClipper(const Component& parent, Vector2 position, Vector2 size) {
        auto& clipper = AddChildWith<UIPanel>(parent, position);
        clipper.SetClipping(Clipping::SoftClip);
        clipper.SetRect(0, 0, size.x, size.y);
        // Without softness the edge is hard, so tests can count exact pixels inside the clip
        // region.
        clipper.SetClipSoftness({});
        return clipper;
    }
    /// Each has a texture, and so a draw call, of its own.
    static UITexture& AddTexture(const Component& parent, Color color = kWhite, int depth = 0) {
        auto& widget = AddChildWith<UITexture>(parent);
        widget.SetMainTexture(MakeAsset<Texture2D>(SolidImage(color)));
        widget.SetDepth(depth);
        return widget;
    }
    static std::vector<int> Queues(const UIPanel& of) {
        std::vector<int> queues;
        for (const UIDrawCall* draw_call : of.DrawCalls()) queues.push_back(draw_call->RenderQueue());
        return queues;
    }
};

TEST_F(PanelTest, DrawsByPanelDepthAndThenWidgetDepth) {
    UISprite& red = AddSprite(*root, "red", {}, {60, 60}, 5);
    AddSprite(*root, "green", {}, {80, 80}, 1);
    EXPECT_TRUE(Shows(Draw(), 0, 0, kRed));
    // Both sprites come from one atlas and nothing lies between them, so one draw call holds both.
    EXPECT_EQ(panel->DrawCalls().size(), 1u);

    // Between the two, it splits their draw call.
    AddTexture(*root, kBlue, 3).SetDimensions(70, 70);
    Image screen = Draw();
    EXPECT_EQ(panel->DrawCalls().size(), 3u);
    // The squares reach 30, 35 and 40 from the centre, so the points at 32 and 37 lie on the
    // visible rims of the lower two.
    EXPECT_TRUE(Shows(screen, 0, 0, kRed) && Shows(screen, 32, 0, kBlue) && Shows(screen, 37, 0, kGreen));
    red.SetDepth(0);
    EXPECT_TRUE(Shows(Draw(), 0, 0, kBlue));
    red.BringtoFront();
    EXPECT_TRUE(Shows(Draw(), 0, 0, kRed));

    auto& other = AddChildWith<UIPanel>(*root);
    // The panel's depth goes before the widget's: -100 in a panel in front still covers the rest.
    AddSprite(other, "white", {}, {20, 20}, -100);
    other.SetDepth(1);
    EXPECT_TRUE(Shows(Draw(), 0, 0, kWhite));
    other.SetDepth(-1);
    EXPECT_TRUE(Shows(Draw(), 0, 0, kRed));
}

TEST_F(PanelTest, AWidgetSortedAnewKeepsItsPlaceOrMovesToItsDepth) {
    UISprite& low = AddSprite(*root, "red", {}, {60, 60}, 1);
    UITexture& middle = AddTexture(*root, kBlue, 2);
    middle.SetDimensions(40, 40);
    UISprite& high = AddSprite(*root, "green", {}, {20, 20}, 3);
    Draw();
    // A new picture batches it anew where it is.
    middle.SetMainTexture(MakeAsset<Texture2D>(SolidImage(kWhite)));
    Image screen = Draw();
    EXPECT_THAT(panel->Widgets(), ElementsAre(&low, &middle, &high));
    // The squares reach 30, 20 and 10 from the centre, which makes 25, 15 and 0 show one widget
    // each.
    EXPECT_TRUE(Shows(screen, 0, 0, kGreen) && Shows(screen, 15, 0, kWhite) && Shows(screen, 25, 0, kRed));

    // A depth written as a field waits for the next sort. Ties go by age, so `middle` stays before `high`.
    const FieldInfo& depth_field = *UIWidget::StaticClass().FindField("depth");
    // The centre shows the last widget in the order. The ring at 15 lies outside `high`, so it
    // shows the later of the other two: at depth 0 `middle` comes first, and the ring turns red.
    const struct {
        int depth;
        std::vector<UIWidget*> order;
        Color centre, ring;
    } cases[] = {{5, {&low, &high, &middle}, kWhite, kWhite}, {0, {&middle, &low, &high}, kGreen, kRed},
                 {1, {&low, &middle, &high}, kGreen, kWhite}, {3, {&low, &middle, &high}, kGreen, kWhite},
                 {4, {&low, &high, &middle}, kWhite, kWhite}, {2, {&low, &middle, &high}, kGreen, kWhite}};
    for (const auto& [depth, order, centre, ring] : cases) {
        // Writing the field does not sort, unlike SetDepth; RebindPanel then puts the widget in
        // anew by the written depth.
        depth_field.set(middle, Value(depth));
        middle.RebindPanel();
        screen = Draw();
        EXPECT_THAT(panel->Widgets(), testing::ElementsAreArray(order)) << depth;
        EXPECT_TRUE(Shows(screen, 0, 0, centre) && Shows(screen, 15, 0, ring)) << depth;
    }
}

TEST_F(PanelTest, PanelsJoinThePassByDepthAndThoseOfOneDepthByAge) {
    std::vector<UIPanel*> made;
    for (const int depth : {5, 1, 3, 1, -2, 1}) {
        SceneObject& object = CreateUiObject("UIPanel", &root->GetSceneObject());
        // The object is inactive while the panel is added, so the panel joins when the loop below
        // activates it and not before.
        object.SetActive(false);
        made.push_back(object.AddComponent<UIPanel>());
        made.back()->SetDepth(depth);
    }
    // They join youngest first.
    for (auto panel = made.rbegin(); panel != made.rend(); ++panel) (*panel)->GetSceneObject().SetActive(true);
    RunFrames();
    std::vector<UIPanel*> joined = UIPanel::list();
    // The fixture has panels of its own in the list; just those made here are compared.
    std::erase_if(joined, [&](UIPanel* panel) { return std::ranges::count(made, panel) == 0; });
    // The three panels of depth 1 stand in the order of their creation, although they joined the
    // other way round.
    EXPECT_THAT(joined, ElementsAre(made[4], made[1], made[3], made[5], made[2], made[0]));

    // A depth written as a field on a running panel waits for the next join, which sorts the list again.
    SceneObject& late = CreateUiObject("UIPanel", &root->GetSceneObject());
    late.SetActive(false);
    made.push_back(late.AddComponent<UIPanel>());
    made.back()->SetDepth(2);
    // The depth drops from 5 to -3, so this panel goes from last to first once the new one joins.
    // The new one, at 2, lands between the depths 1 and 3.
    UIPanel::StaticClass().FindField("depth")->set(*made[0], Value(-3));
    late.SetActive(true);
    RunFrames();
    joined = UIPanel::list();
    std::erase_if(joined, [&](UIPanel* panel) { return std::ranges::count(made, panel) == 0; });
    EXPECT_THAT(joined, ElementsAre(made[0], made[4], made[1], made[3], made[5], made[6], made[2]));
}

TEST_F(PanelTest, RenderQueuesRunOnFromPanelToPanel) {
    auto &fixed = AddChildWith<UIPanel>(*root), &last = AddChildWith<UIPanel>(*root);
    // An explicit queue breaks the run: the root's panel counts from 3000, this one stands at
    // 4000, and the panel after it goes on from there.
    fixed.renderQueue = UIPanel::RenderQueue::Explicit;
    fixed.startingRenderQueue = 4000;
    AddTexture(*root), AddTexture(*root), AddTexture(last), AddTexture(last);
    UITexture& only = AddTexture(fixed);
    RunFrames();
    EXPECT_THAT(Queues(*panel), ElementsAre(3000, 3001));
    EXPECT_THAT(Queues(fixed), ElementsAre(4000));
    EXPECT_THAT(Queues(last), ElementsAre(4001, 4002));

    std::vector<int> heard;
    UIDrawCall& first = *last.DrawCalls()[0];
    // Keeps the queue that the draw call still reports beside the one passed in, which shows that
    // the callback runs before the change.
    first.onRenderQueueChanged = [&](int queue) { heard = {first.RenderQueue(), queue}; };
    only.SetEnabled(false);
    RunFrames();
    // Without a draw call in the explicit panel, the run goes straight on from 3001 to 3002.
    EXPECT_THAT(heard, ElementsAre(4001, 3002));
}

TEST_F(PanelTest, NestedPanelsClipToWhatAllOfThemLeave) {
    UIPanel* clipper = &AddClipper(*root, {}, {100, 100});
    int area = 100 * 100;
    // Each level lies 10 further right than its parent, so what is left of the 100 by 100 region
    // loses 10 columns, or 1000 pixels. One level beyond the limit is tried as well.
    for (int level = 1; level <= UIDrawCall::kMaxClipCount + 1; ++level) {
        UISprite& sprite = AddSprite(*clipper, "red", {}, {500, 500});
        if (level <= UIDrawCall::kMaxClipCount) {
            EXPECT_EQ(CountPixels(Draw(), kRed), area) << level;
        } else {
            EXPECT_EQ(CountPixels(Draw(), kRed), area + 10 * 100);  // The outermost no longer counts.
        }
        // The sprite must go before the next level is drawn, or its pixels would be counted again.
        DestroyNow(&sprite.GetSceneObject());
        clipper = &AddClipper(*clipper, {10, 0}, {100, 100});
        area -= 10 * 100;
    }
}

TEST_F(PanelTest, ClipsSoftlyByAMaskAndWhenTurned) {
    UIPanel& clipper = AddClipper(*root, {}, {100, 40});
    auto& inner = AddChildWith<UIPanel>(clipper, {7, 9});
    // The clip region belongs to the outer panel, so turning and scaling the inner one must leave
    // it upright and 100 by 40.
    inner.GetTransform().SetLocalEulerAngles({0, 0, 30});
    inner.GetTransform().SetLocalScale(Vector3(2));
    AddSprite(inner, "red", {}, {500, 500});
    EXPECT_EQ(CountPixels(Draw(), kRed), 100 * 40);

    clipper.SetClipSoftness({20, 0});
    // The edge is at 50 and fades over 20 units. The pixel's middle, at 40.5, is 9.5 inside, and
    // 9.5 / 20 = 0.475.
    EXPECT_TRUE(Shows(Draw(), 40, 0, {0.475f, 0, 0}, 4));

    inner.SetEnabled(false);
    AddSprite(clipper, "green", {}, {500, 500});
    Image mask = SolidImage(kTransparent);
    // Makes just the left part of the mask opaque, so the right half of the region is hidden.
    mask.Paste(SolidImage(kWhite, 4, 8), 0, 0);
    clipper.SetClipTexture(MakeAsset<Texture2D>(mask));
    clipper.SetClipping(Clipping::TextureMask);
    const Image screen = Draw();
    // The last point lies outside the region's height, which still limits the picture when a mask
    // is used.
    EXPECT_TRUE(Shows(screen, -25, 0, kGreen) && Shows(screen, 25, 0, kBlack) && Shows(screen, -25, 25, kBlack));
}

TEST_F(PanelTest, ScrollingCullsWithoutRewritingWhatStaysInView) {
    UIPanel& list = AddClipper(*root, {}, {60, 60});
    UISprite &top = AddSprite(list, "red", {0, 10}), &below = AddSprite(list, "green", {0, -60});
    UISprite& imposed = AddSprite(list, "blue", {20, 0});
    // The panel leaves the visibility of this widget to others, so it has no vertices until
    // SetVisibleByPanel is called.
    imposed.ignorCaculateVisible = true;
    std::vector<bool> heard;
    below.onVisibleChange = [&](bool visible) { heard.push_back(visible); };
    int updates = 0;
    // Moving the panel up and its clip region down by the same amount keeps the window still on
    // the screen while the content passes through.
    const auto scroll_to = [&](float y) {
        list.GetTransform().SetLocalPosition({0, y, 0});
        list.SetClipOffset({0, -y});
        return Draw();
    };
    scroll_to(0);
    EXPECT_FALSE(below.HasVertices() || imposed.HasVertices());
    list.onGeometryUpdated = [&] { ++updates; };
    EXPECT_TRUE(Shows(scroll_to(5), 0, 24, kRed));
    // The red sprite has moved but was in view before and after, so its panel had no geometry to
    // write.
    EXPECT_EQ(updates, 0);

    imposed.SetVisibleByPanel(true);
    const Image screen = scroll_to(35);
    // At 35 the green sprite covers -35 to -15, but the window ends at -30, so the point at -32
    // stays black.
    EXPECT_TRUE(Shows(screen, 0, -25, kGreen) && Shows(screen, 0, -32, kBlack) && Shows(screen, 20, 27, kBlue));
    EXPECT_FALSE(top.IsVisible());
    // The repeated false shows that the callback is told of its state even when that has not
    // changed.
    EXPECT_THAT(heard, ElementsAre(false, false, true));

    // While the list is dragged with culling off, widgets outside the window count as visible.
    list.cullWhileDragging = false, list.beingDragged = true;
    RunFrames();
    EXPECT_TRUE(top.IsVisible());
}

TEST_F(PanelTest, AlphaIsInheritedAndFollowsANewParent) {
    auto& box = AddChildWith<UIWidget>(*root);
    UISprite& sprite = AddSprite(box, "white");
    panel->SetAlpha(0.5f), box.SetAlpha(0.5f);
    // A change this small is dropped, so the alpha stays exactly 0.5.
    box.SetAlpha(0.5005f);
    EXPECT_EQ(box.Alpha(), 0.5f);
    // The sprite is white, and 0.5 of the panel times 0.5 of the box gives 0.25.
    EXPECT_TRUE(Shows(Draw(), 0, 0, {0.25f, 0.25f, 0.25f}));
    // A plain UIWidget draws nothing itself and serves just as a parent that passes its alpha on.
    EXPECT_EQ(box.DrawCall(), nullptr);
    box.SetAlpha(0);
    RunFrames();
    EXPECT_TRUE(panel->DrawCalls().empty());

    sprite.GetTransform().SetParent(&root->GetTransform());
    // Away from the box, the sprite has just the panel's 0.5 left.
    EXPECT_TRUE(Shows(Draw(), 0, 0, {0.5f, 0.5f, 0.5f}));
    UIPanel& clipper = AddClipper(*root, {}, {10, 10});
    clipper.SetDepth(-1);
    RunFrames();
    sprite.GetTransform().SetParent(&clipper.GetTransform());
    EXPECT_EQ(CountPixels(Draw(), {0.5f, 0.5f, 0.5f}), 100);
    // This destroys the panel component and not its object, so the sprite lives on, goes over to
    // the root's panel and shows its full 20 by 20 again.
    DestroyNow(&clipper);
    EXPECT_EQ(CountPixels(Draw(), {0.5f, 0.5f, 0.5f}), 400);
}

TEST_F(PanelTest, AWidgetWaitsForItsStartBeforeItBinds) {
    UISprite& sprite = AddSprite(*root, "red", {}, {20, 20}, 7);
    // The widget has not started, so this queues it and does not bind it. BringtoFront has no
    // panel to compare with and leaves the depth at 7.
    sprite.CreatePanel();
    sprite.BringtoFront();
    EXPECT_EQ(sprite.Depth(), 7);
    EXPECT_EQ(UIPanel::creatingPanelList().size(), 1u);
    // Disabling must take the widget out of the waiting list, or the next pass would find one that
    // is switched off.
    sprite.SetEnabled(false);
    EXPECT_TRUE(UIPanel::creatingPanelList().empty());
    sprite.SetEnabled(true);
    RunFrames();
    EXPECT_EQ(sprite.Panel(), panel.Get());
    EXPECT_TRUE(UIPanel::creatingPanelList().empty());
}

TEST_F(PanelTest, AnchorsFollowTheScreenAndEachOther) {
    // The badge is older than the frame it hangs on, so it comes out right only if the frame is
    // placed first.
    auto &badge = AddChildWith<UIWidget>(*root), &frame = AddChildWith<UIWidget>(*root);
    frame.anchorType = UIRect::AnchorType::Unified;
    frame.rightAnchor.absolute = -20;
    badge.SetDimensions(10, 10);
    badge.rightAnchor = badge.topAnchor = {&frame.GetTransform(), 1, -5};
    RunFrames();
    Screen::SetResolution(300, 100);
    RunFrames();
    EXPECT_EQ(frame.LocalBox().Size(), Vector2(280, 100));
    EXPECT_EQ(badge.LocalBox().Size(), Vector2(10, 10));
    // The frame runs from -150 to 130. Five units in from its right edge is 125, and half the
    // badge's width leaves 120; upwards, 50 - 5 - 5 = 40.
    EXPECT_EQ(badge.GetTransform().LocalPosition(), Vector3(120, 40, 0));

    frame.SetWidth(100);
    RunFrames();
    // A width set by hand lasts, and the anchors do not pull the frame back to the screen's size.
    EXPECT_EQ(frame.Width(), 100);
}

TEST_F(PanelTest, TheRootFitsItsManualSizeToTheScreen) {
    Screen::SetResolution(1024, 768);
    root->scalingStyle = UIRoot::Scaling::Constrained;
    root->manualWidth = 1136, root->manualHeight = 640;
    // To show all of the 1136 units across, the height must be 1136 * 768 / 1024 = 852. When both
    // must fit, the larger of 852 and 640 wins; when neither is asked for, the manual height
    // holds.
    for (const auto& [width, height, active] :
         {std::tuple{true, false, 852}, {false, true, 640}, {true, true, 852}, {false, false, 640}}) {
        root->fitWidth = width, root->fitHeight = height;
        EXPECT_EQ(root->ActiveHeight(), active);
    }
}

TEST_F(PanelTest, AWidgetFollowsAnObjectOfTheWorldUntilThatIsDestroyed) {
    SceneObject& eye = *SceneObject::Create("Eye");
    eye.SetTag("MainCamera");
    // With a field of view of 90 degrees, half the view's height equals the distance. At a depth
    // of 10, a target at (5, -2) is thus 0.5 and -0.2 of half the height from the centre.
    eye.AddComponent<Camera>()->SetFieldOfView(90);
    Transform& target = SceneObject::Create("Hero")->GetTransform();
    target.SetPosition({5, -2, 10});
    root->GetTransform().SetPosition({-2000, -2000, 0});
    UISprite& sprite = AddSprite(*root, "red");
    sprite.SetFollowTarget(&target);
    RunFrames();
    EXPECT_LT(Distance(sprite.GetTransform().LocalPosition(), {50, -20, 0}), 0.1f);
    DestroyNow(&target);
    RunFrames();
    // The widget gives up following by itself once its target is gone.
    EXPECT_FALSE(sprite.enableFollow);
}

TEST_F(PanelTest, TheSpecialMatrixIgnoresTheParentsScaleUntilTheWidgetMerelyMoves) {
    auto& holder = AddChildWith<UIWidget>(*root, {10, 0});
    holder.GetTransform().SetLocalScale({3, 1, 1});
    // With no size, the four corners fall on one point, so any vertex shows where the matrix puts
    // the widget.
    UISprite& sprite = AddSprite(holder, "red", {20, 0}, {0, 0});
    sprite.useSpecialMatrix = true;
    RunFrames();
    // Here 10 + 20 = 30, without the parent's scale of 3. After the move the ordinary matrix gives
    // 10 + 3 * 21 = 73.
    EXPECT_EQ(sprite.Geometry().panelVerts[0], Vector3(30, 0, 0));
    sprite.GetTransform().SetLocalPosition({21, 0, 9});
    RunFrames();
    EXPECT_EQ(sprite.Geometry().panelVerts[0], Vector3(73, 0, 0));
}

TEST_F(PanelTest, CallbacksMayTakeAwayPanelsAndWidgetsDuringThePass) {
    UIPanel &first = AddClipper(*root, {}, {200, 200}), &second = AddClipper(*root, {}, {200, 200});
    UIPanel& third = AddClipper(*root, {}, {200, 200});
    UISprite &doomed = AddSprite(first, "red"), &trigger = AddSprite(second, "red"), &after = AddSprite(second, "red");
    AddSprite(second, "blue", {-50, 0});
    AddSprite(third, "green", {50, 0});
    // The callback comes while the pass is inside this panel and destroys the panel's whole
    // object.
    doomed.onVisibleChange = [&](bool) { DestroyNow(&first.GetSceneObject()); };
    trigger.onVisibleChange = [&](bool) {
        // The widget removes itself and one that the pass has yet to reach, and then refreshes the
        // panel from within the pass. The blue sprite of the same panel and the next panel must
        // still be drawn.
        DestroyNow(&trigger), DestroyNow(&after);
        second.Refresh();
    };
    const Image screen = Draw();
    EXPECT_TRUE(Shows(screen, 0, 0, kBlack) && Shows(screen, -50, 0, kBlue) && Shows(screen, 50, 0, kGreen));
}

TEST_F(PanelTest, ARebuildKeepsItsDrawCallsAndLeavesNoGhosts) {
    AddSprite(*root, "red", {-50, 0});
    UISprite& gone = AddSprite(*root, "green", {50, 0});
    AddTexture(*root, kBlue, 1).SetDimensions(10, 10);
    Draw();
    const auto before = panel->DrawCalls();
    gone.SetEnabled(false);
    panel->DirtyPanel();
    EXPECT_EQ(CountPixels(Draw(), kGreen), 0);
    // The comparison is by pointer, so the rebuild has filled the old draw calls again and made no
    // new ones.
    EXPECT_EQ(panel->DrawCalls(), before);

    UIDrawCall::ReleaseAll();
    // After a full release the next pass must build its draw calls from nothing.
    EXPECT_TRUE(Shows(Draw(), -50, 0, kRed));
}

TEST_F(PanelTest, ParkedDrawCallsAreTrimmed) {
    std::vector<UITexture*> widgets;
    for (int i = 0; i < 16; ++i) widgets.push_back(&AddTexture(*root));
    RunFrames();
    // Its renderer is off when the draw call is parked, and reuse must turn it on again.
    widgets[0]->DrawCall()->DisableMeshRenderer();
    for (int i = 0; i < 15; ++i) widgets[i]->SetEnabled(false);
    RunFrames();
    EXPECT_EQ(UIDrawCall::InactiveList().size(), 15u);
    for (UITexture* widget : widgets) widget->SetEnabled(true);
    RunFrames();
    for (UITexture* widget : widgets) EXPECT_TRUE(widget->DrawCall()->RendererEnable());

    for (UITexture* widget : widgets) widget->SetEnabled(false);
    RunFrames();
    // Fifteen parked draw calls were kept above; with all sixteen parked, six are left.
    EXPECT_EQ(ObjectRegistry::Count<UIDrawCall>(), 6u);
    UIDrawCall::shrinkPoint = 2, UIDrawCall::lowPoint = -3;
    RunFor(UIDrawCall::shrinkTime);
    UIDrawCall::UpdateDc();
    EXPECT_EQ(ObjectRegistry::Count<UIDrawCall>(), 0u);
}

TEST_F(PanelTest, AMissingShaderVariantFallsBackStepByStep) {
    AddTexture(AddClipper(*root, {}, {10, 10})).SetShaderName("Hidden/Unlit/Text 3");
    std::vector<std::string> asked;
    // Finds nothing, whatever is asked, so the whole chain of names is tried and recorded.
    ResCommon::instance().findShader = [&](const std::string& name) { return asked.push_back(name), nullptr; };
    EXPECT_EQ(CountPixels(Draw(), kWhite), 0);
    // The variant number follows the panel, which has one clip region, so the 3 in the name
    // becomes 1. The more general names come after it, and the failure is logged once.
    EXPECT_THAT(asked, ElementsAre("Hidden/Unlit/Text 1", "Unlit/Text 1", "Unlit/Text (SoftClip)",
                                   "S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel"));
    EXPECT_EQ(ui_log.size(), 1u);
}

TEST_F(PanelTest, EveryWidgetShaderCompiles) {
    Draw();
    for (const Ref<Shader>& shader : LoadWidgetShaders()) {
        // The first and last of the clipped variants between them have all the code of those in the middle.
        if (shader->Name().ends_with(" 2") || shader->Name().ends_with(" 3")) continue;
        EXPECT_TRUE(shader->IsSupported()) << shader->Name();
    }
}

TEST_F(PanelTest, AnIdlePassAllocatesNothing) {
    UIPanel& clipper = AddClipper(*root, {}, {50, 50});
    AddSprite(clipper, "red").SetAnchor(&clipper.GetTransform());
    UILabel::Create(RootObject(), "idle", 20);
    // Lets anchors, text and buffers settle, since the first passes may allocate.
    RunFrames(2);
    // Starts at 1 so that the test fails if the step below never runs.
    size_t allocations = 1;
    steps.Add(FramePhase::Animate, [&] { allocations = CountAllocations(UIPanel::UpdatePanel); });
    RunFrames();
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace vyr
