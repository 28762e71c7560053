/*
 * Publishes the hierarchy helpers, the grid, the anchor and the scrolling components to Lua.
 * `VelaTools` becomes a library of free functions, where lambdas choose between C++ overloads and
 * supply defaults; the components become classes whose settings are mostly bare fields.
 * Enumerations follow in a module named after their class, so a script writes
 * `UIGrid.Arrangement.Vertical`. The registered strings are what scripts depend on, whatever the
 * C++ members are called.
 */
#include "platform/engine/physics/box_collider.h"
#include "platform/lua/glue.h"
#include "ui/toolkit/controls/ui_scroll_bar.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/layout/ui_anchor.h"
#include "ui/toolkit/layout/ui_grid.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/scrolling/spring_panel.h"
#include "ui/toolkit/scrolling/ui_drag_scroll_view.h"
#include "ui/toolkit/scrolling/ui_scroll_view.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {

// The forms of `AddChildComp` overlap in length and are told apart by argument types.
// `AddChildComp("a", parent)` fits the first, with its flag left out, while `AddChildComp("a",
// true)` fits the last, which has no parent.
void VelaToolsWrap(lua::State& lua) {
    // The flags ask for an editor's undo record, which a running game has no use for.
    lua.Library("VelaTools")
        .Function("AddChild(parent)", [](SceneObject* parent) { return VelaTools::AddChild(parent); })
        .Function("AddChild(parent, original)",
                  [](SceneObject* parent, SceneObject& original) { return VelaTools::AddChild(parent, &original); })
        .Function("AddChildComp(name, parent, undo)",
                  [](const std::string& name, SceneObject* parent, std::optional<bool> /*undo*/) {
                      // The flag is accepted only so that such calls match; true, false and nil
                      // all lead to the same call.
                      return VelaTools::AddChildComp(name, parent);
                  })
        .Function("AddChildComp(name, parent, original)",
                  [](const std::string& name, SceneObject* parent, SceneObject& original) {
                      // `original` is a reference, so this form needs a real object. A nil in
                      // third place fits the form with the optional flag instead.
                      return VelaTools::AddChildComp(name, parent, &original);
                  })
        .Function("AddChildComp(name, undo)",
                  [](const std::string& name, bool /*undo*/) { return VelaTools::AddChildComp(name); })
        .Function("CreateUI(advanced3D, layer)",
                  [](bool advanced3D, std::optional<int> layer) {
                      // A script may leave out `layer`, and `CreateUI` then receives -1.
                      // `advanced3D` has no default and must be given.
                      return VelaTools::CreateUI(advanced3D, layer.value_or(-1));
                  })
        .Function("AddWidget(go)", &VelaTools::AddWidget)
        .Function("AddPanel(go)", &VelaTools::AddPanel)
        .Function("Adopt(parent, child)", &VelaTools::Adopt)
        .Function("DestroyChildren(go)", &VelaTools::DestroyChildren)
        .Function("CalculateNextDepth(go)", &VelaTools::CalculateNextDepth)
        .Function("AddWidgetCollider(go)", &VelaTools::AddWidgetCollider)
        .Function("UpdateWidgetCollider(go)", &VelaTools::UpdateWidgetCollider)
        .Function("GetActive(go)", &VelaTools::GetActive)
        .Function("SetActive(go, state)", &VelaTools::SetActive)
        .Function("SetLayer(go, layer)", &VelaTools::SetLayer)
        .Function("GetHierarchy(go)", &VelaTools::GetHierarchy);
}

void UIGridWrap(lua::State& lua) {
    // The cell sizes, the order and the line length are bare fields, so assigning one runs no grid
    // code at that moment. `Reposition` and `RepositionSoon` are the calls through which a script
    // asks for a new layout, so set all the fields first and then call one of them once.
    lua.Class<UIGrid>("UIGrid")
        .Method("Reposition", &UIGrid::Reposition)
        .Method("RepositionSoon", &UIGrid::RepositionSoon)
        .Method("GetChildList", &UIGrid::GetChildList)
        .Field("arrangement", &UIGrid::arrangement)
        .Field("sorting", &UIGrid::sorting)
        .Field("maxPerLine", &UIGrid::maxPerLine)
        .Field("cellWidth", &UIGrid::cellWidth)
        .Field("cellHeight", &UIGrid::cellHeight)
        .Field("hideInactive", &UIGrid::hideInactive)
        .Field("onReposition", &UIGrid::onReposition);

    lua.BeginModule("UIGrid");
    // These are the values for `arrangement`, and those of the next table are for `sorting`.
    // Passing the enumerators themselves keeps scripts right if their numbers in C++ change.
    lua.Library("Arrangement")
        .Constant("Horizontal", UIGrid::Arrangement::Horizontal)
        .Constant("Vertical", UIGrid::Arrangement::Vertical);
    lua.Library("Sorting").Constant("None", UIGrid::Sorting::None).Constant("Alphabetic", UIGrid::Sorting::Alphabetic);
    lua.EndModule();
}

void UIAnchorWrap(lua::State& lua) {
    // As with the grid, the offsets, the side and the container are stored without running any
    // code of the anchor. `Reposition` lets a script have them applied on request.
    lua.Class<UIAnchor>("UIAnchor")
        .Method("Reposition", &UIAnchor::Reposition)
        .Field("container", &UIAnchor::container)
        .Field("side", &UIAnchor::side)
        .Field("relativeOffset", &UIAnchor::relativeOffset)
        .Field("pixelOffset", &UIAnchor::pixelOffset)
        .Field("runOnlyOnce", &UIAnchor::runOnlyOnce);

    lua.BeginModule("UIAnchor");
    // Eight sides run clockwise from the bottom left corner, followed by the center. Scripts go by
    // name, so the order of these lines has no meaning to them.
    lua.Library("Side")
        .Constant("BottomLeft", UIAnchor::Side::BottomLeft)
        .Constant("Left", UIAnchor::Side::Left)
        .Constant("TopLeft", UIAnchor::Side::TopLeft)
        .Constant("Top", UIAnchor::Side::Top)
        .Constant("TopRight", UIAnchor::Side::TopRight)
        .Constant("Right", UIAnchor::Side::Right)
        .Constant("BottomRight", UIAnchor::Side::BottomRight)
        .Constant("Bottom", UIAnchor::Side::Bottom)
        .Constant("Center", UIAnchor::Side::Center);
    lua.EndModule();
}

void UIScrollViewWrap(lua::State& lua) {
    // `panel`, `isDragging` and `shouldMove` have getters only: a script can ask about them but
    // not assign them. The methods let a script feed in presses, drags and wheel movement itself,
    // beside what the components deliver. The callbacks are bare fields, not delegate lists, so a
    // second assignment to `onDragFinished` overwrites the first. `mContentAlgin` is spelled for
    // scripts as it is in C++, and changing the string would break the scripts that use it.
    lua.Class<UIScrollView>("UIScrollView")
        .Method("Press(pressed)", &UIScrollView::Press)
        .Method("Drag(delta)", &UIScrollView::Drag)
        .Method("Scroll(delta)", &UIScrollView::Scroll)
        .Method("MoveRelative(offset)", &UIScrollView::MoveRelative)
        .Method("SetDragAmount(x, y)", &UIScrollView::SetDragAmount)
        .Method("ResetPosition", &UIScrollView::ResetPosition)
        .Method("RestrictWithinBounds(instant)", &UIScrollView::RestrictWithinBounds)
        .Method("DisableSpring", &UIScrollView::DisableSpring)
        .Method("UpdateScrollbars", &UIScrollView::UpdateScrollbars)
        .Property("panel", &UIScrollView::Panel)
        .Property("isDragging", &UIScrollView::IsDragging)
        .Property("shouldMove", &UIScrollView::ShouldMove)
        .Field("movement", &UIScrollView::movement)
        .Field("dragEffect", &UIScrollView::dragEffect)
        .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
        .Field("disableDragIfFits", &UIScrollView::disableDragIfFits)
        .Field("iOSDragEmulation", &UIScrollView::iOSDragEmulation)
        .Field("scrollWheelFactor", &UIScrollView::scrollWheelFactor)
        .Field("momentumAmount", &UIScrollView::momentumAmount)
        .Field("horizontalScrollBar", &UIScrollView::horizontalScrollBar)
        .Field("verticalScrollBar", &UIScrollView::verticalScrollBar)
        .Field("onDragStarted", &UIScrollView::onDragStarted)
        .Field("onDragFinished", &UIScrollView::onDragFinished)
        .Field("onStoppedMoving", &UIScrollView::onStoppedMoving)
        .Field("onPressCallback", &UIScrollView::onPressCallback)
        .Field("onDragCallback", &UIScrollView::onDragCallback)
        .Field("mContentAlgin", &UIScrollView::mContentAlgin)
        .Field("contentSize", &UIScrollView::contentSize)
        .Field("boundsMin", &UIScrollView::boundsMin)
        .Field("boundsMax", &UIScrollView::boundsMax);

    // All three tables must be registered before `EndModule`, since their place under
    // `UIScrollView` comes from the module that is open at that time.
    lua.BeginModule("UIScrollView");
    lua.Library("Movement")
        .Constant("Horizontal", UIScrollView::Movement::Horizontal)
        .Constant("Vertical", UIScrollView::Movement::Vertical)
        .Constant("Unrestricted", UIScrollView::Movement::Unrestricted);
    // The values for the field `dragEffect`, which differs from its table only in the case of the
    // first letter; the table hangs on the module and the field on an instance.
    lua.Library("DragEffect")
        .Constant("None", UIScrollView::DragEffect::None)
        .Constant("Momentum", UIScrollView::DragEffect::Momentum)
        .Constant("MomentumAndSpring", UIScrollView::DragEffect::MomentumAndSpring);
    // This name starts in lower case like the C++ type, unlike the other two tables, so scripts
    // must write `UIScrollView.contentAlign.AlignMin`.
    lua.Library("contentAlign")
        .Constant("AlignMin", UIScrollView::contentAlign::AlignMin)
        .Constant("AlignMax", UIScrollView::contentAlign::AlignMax);
    lua.EndModule();
}

void UIDragScrollViewWrap(lua::State& lua) {
    // The field can be assigned, so a script may point the component at another scroll view while
    // the game runs.
    lua.Class<UIDragScrollView>("UIDragScrollView").Field("scrollView", &UIDragScrollView::scrollView);
}

void SpringPanelWrap(lua::State& lua) {
    // `Begin` is a static function that takes the object, so it is called on the class and needs
    // no instance beforehand. On an instance, `target` goes through `SetTarget`, while `strength`,
    // `offset` and `onFinished` are stored directly.
    lua.Class<SpringPanel>("SpringPanel")
        .Function("Begin(go, pos, strength)", &SpringPanel::Begin)
        .Property("target", &SpringPanel::Target, &SpringPanel::SetTarget)
        .Field("strength", &SpringPanel::strength)
        .Field("offset", &SpringPanel::offset)
        .Field("onFinished", &SpringPanel::onFinished);
}

}  // namespace vyr
