#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/glue.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/panels/ui_draw_call.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

/// One side's anchor, so that `widget.leftAnchor.absolute = 4` changes the widget and not a copy.
struct AnchorSide {
    AnchorPoint& Point() const { return (*rect).*side; }

    Handle<UIRect> rect;
    AnchorPoint UIRect::*side = nullptr;
};

template <AnchorPoint UIRect::*Side>
AnchorSide SideOf(UIRect& rect) {
    return {&rect, Side};
}

std::vector<Vector3> ToList(const Corners& corners) {
    return {corners.begin(), corners.end()};
}

/// A script's pattern and arguments, given one by one or as a list.
void LogFromScript(const UIHelper::LogHook& hook, const std::string& pattern, lua::Args args) {
    if (!hook) return;
    if (const lua::Table list = args.size() == 1 ? args[0].AsTable() : lua::Table()) {
        args.clear();
        for (int i = 1; i <= list.Length(); ++i) args.push_back(list[i]);
    }
    std::string line;
    AppendFormatted(line, pattern, std::vector<FormatArg>(args.begin(), args.end()));
    hook(line);
}

}  // namespace

void UIRect_AnchorPointWrap(lua::State& lua) {
    lua.Class<AnchorSide>("AnchorPoint")
        .Method("Set(relative, absolute)",
                [](AnchorSide& side, float relative, int absolute) {
                    side.Point() = {side.Point().target, relative, absolute};
                })
        .Method("Set(target, relative, absolute)",
                [](AnchorSide& side, Transform* target, float relative, int absolute) {
                    side.Point() = {target, relative, absolute};
                })
        .Property(
            "target", [](AnchorSide& side) { return side.Point().target; },
            [](AnchorSide& side, Transform* target) { side.Point().target = target; })
        .Property(
            "relative", [](AnchorSide& side) { return side.Point().relative; },
            [](AnchorSide& side, float relative) { side.Point().relative = relative; })
        .Property(
            "absolute", [](AnchorSide& side) { return side.Point().absolute; },
            [](AnchorSide& side, int absolute) { side.Point().absolute = absolute; });
}

void UIRectWrap(lua::State& lua) {
    lua.Class<UIRect>("UIRect")
        .Method("SetAnchor(target)", [](UIRect& rect, Transform* target) { rect.SetAnchor(target); })
        .Method("SetAnchor(target)", [](UIRect& rect, SceneObject& target) { rect.SetAnchor(&target.GetTransform()); })
        .Method("SetAnchor(target, left, bottom, right, top)",
                [](UIRect& rect, Transform& target, int left, int bottom, int right, int top) {
                    rect.SetAnchor(&target, left, bottom, right, top);
                })
        .Method("SetAnchor(target, left, bottom, right, top)",
                [](UIRect& rect, SceneObject& target, int left, int bottom, int right, int top) {
                    rect.SetAnchor(&target.GetTransform(), left, bottom, right, top);
                })
        .Method("UpdateAnchors", &UIRect::UpdateAnchors)
        .Method("CalculateFinalAlpha", &UIRect::CalculateFinalAlpha)
        .Method("ParentHasChanged", &UIRect::ParentHasChanged)
        .Method("PrintTransformPath", &UIRect::PrintTransformPath)
        .Property("leftAnchor", &SideOf<&UIRect::leftAnchor>)
        .Property("bottomAnchor", &SideOf<&UIRect::bottomAnchor>)
        .Property("rightAnchor", &SideOf<&UIRect::rightAnchor>)
        .Property("topAnchor", &SideOf<&UIRect::topAnchor>)
        .Property("isAnchored", &UIRect::IsAnchored)
        .Property("alpha", &UIRect::Alpha, &UIRect::SetAlpha)
        .Property("parent", &UIRect::Parent)
        .Property("root", &UIRect::Root)
        .Property("localCorners", [](UIRect& rect) { return ToList(rect.LocalCorners()); })
        .Property("worldCorners", [](UIRect& rect) { return ToList(rect.WorldCorners()); })
        .Field("anchorType", &UIRect::anchorType)
        .Field("updateAnchors", &UIRect::updateAnchors)
        .Field("WidgetActived", &UIRect::WidgetActived)
        .ReadOnlyField("finalAlpha", &UIRect::finalAlpha)
        .ReadOnlyField("transformPath", &UIRect::transformPath);

    lua.BeginModule("UIRect");
    lua.Library("AnchorType")
        .Constant("None", UIRect::AnchorType::None)
        .Constant("Unified", UIRect::AnchorType::Unified)
        .Constant("Advanced", UIRect::AnchorType::Advanced);
    lua.Library("AnchorUpdate")
        .Constant("OnEnable", UIRect::AnchorUpdate::OnEnable)
        .Constant("OnUpdate", UIRect::AnchorUpdate::OnUpdate)
        .Constant("OnStart", UIRect::AnchorUpdate::OnStart);
    lua.EndModule();
}

void UIWidgetWrap(lua::State& lua) {
    lua.Class<UIWidget>("UIWidget")
        .Method("SetDimensions(width, height)", &UIWidget::SetDimensions)
        .Method("MakePixelPerfect", &UIWidget::MakePixelPerfect)
        .Method("BringtoFront", &UIWidget::BringtoFront)
        .Method("MarkAsChanged", &UIWidget::MarkAsChanged)
        .Method("SetDirty", &UIWidget::SetDirty)
        .Method("CreatePanel", &UIWidget::CreatePanel)
        .Method("RebindPanel", &UIWidget::RebindPanel)
        .Method("ResizeCollider", &UIWidget::ResizeCollider)
        .Method("SetVisibleByPanel(visible)", &UIWidget::SetVisibleByPanel)
        .Method("SetFollowTarget(target)", &UIWidget::SetFollowTarget)
        .Property("width", &UIWidget::Width, &UIWidget::SetWidth)
        .Property("height", &UIWidget::Height, &UIWidget::SetHeight)
        .Property("depth", &UIWidget::Depth, &UIWidget::SetDepth)
        .Property("color", &UIWidget::GetColor, &UIWidget::SetColor)
        .Property("pivot", &UIWidget::GetPivot, &UIWidget::SetPivot)
        .Property("drawRegion", &UIWidget::DrawRegion, &UIWidget::SetDrawRegion)
        .Property("pivotOffset", [](UIWidget& widget) { return widget.PivotOffset(); })
        .Property("widgetType", &UIWidget::widgetType)
        .Property("drawingDimensions", &UIWidget::DrawingDimensions)
        .Property("isVisible", &UIWidget::IsVisible)
        .Property("hasVertices", &UIWidget::HasVertices)
        .Property("panel", &UIWidget::Panel)
        .Property("drawCall", &UIWidget::DrawCall)
        .Property("material", &UIWidget::GetMaterial)
        .Property("mainTexture", &UIWidget::MainTexture)
        .Property("shader", &UIWidget::GetShader)
        .Field("autoResizeBoxCollider", &UIWidget::autoResizeBoxCollider)
        .Field("hideIfOffScreen", &UIWidget::hideIfOffScreen)
        .Field("ignorCaculateVisible", &UIWidget::ignorCaculateVisible)
        .Field("useSpecialMatrix", &UIWidget::useSpecialMatrix)
        .Field("enableFollow", &UIWidget::enableFollow)
        .Field("LogicTag", &UIWidget::LogicTag)
        .Field("onChange", &UIWidget::onChange)
        .Field("onVisibleChange", &UIWidget::onVisibleChange)
        .Property(
            "visibleByPanel", [](UIWidget& widget) { return widget.visibleByPanel; }, &UIWidget::SetVisibleByPanel);

    lua.BeginModule("UIWidget");
    lua.Library("Pivot")
        .Constant("TopLeft", UIWidget::Pivot::TopLeft)
        .Constant("Top", UIWidget::Pivot::Top)
        .Constant("TopRight", UIWidget::Pivot::TopRight)
        .Constant("Left", UIWidget::Pivot::Left)
        .Constant("Center", UIWidget::Pivot::Center)
        .Constant("Right", UIWidget::Pivot::Right)
        .Constant("BottomLeft", UIWidget::Pivot::BottomLeft)
        .Constant("Bottom", UIWidget::Pivot::Bottom)
        .Constant("BottomRight", UIWidget::Pivot::BottomRight);
    lua.Library("WidgetType")
        .Constant("Widget", UIWidget::WidgetType::Widget)
        .Constant("Sprite", UIWidget::WidgetType::Sprite)
        .Constant("Label", UIWidget::WidgetType::Label)
        .Constant("Texture", UIWidget::WidgetType::Texture)
        .Constant("Polygon", UIWidget::WidgetType::Polygon)
        .Constant("Particle", UIWidget::WidgetType::Particle);
    lua.EndModule();
}

void UIPanelWrap(lua::State& lua) {
    lua.Class<UIPanel>("UIPanel")
        .Function("UpdatePanel", &UIPanel::UpdatePanel)
        .Function("Find(transform, createIfMissing, layer)",
                  [](Transform* transform, std::optional<bool> createIfMissing, std::optional<int> layer) {
                      return UIPanel::Find(transform, createIfMissing.value_or(false), layer.value_or(-1));
                  })
        .StaticProperty("list", &UIPanel::list)
        .StaticProperty("nextUnusedDepth", &UIPanel::NextUnusedDepth)
        .StaticProperty("currentFrame", [] { return UIPanel::currentFrame; })
        .Method("IsVisible(widget)", [](UIPanel& panel, UIWidget& widget) { return panel.IsVisible(widget); })
        .Method("IsVisible(position)", [](UIPanel& panel, Vector3 position) { return panel.IsVisible(position); })
        .Method("SetRect(x, y, width, height)", &UIPanel::SetRect)
        .Method("GetViewSize", &UIPanel::GetViewSize)
        .Method("CalculateConstrainOffset(min, max)", &UIPanel::CalculateConstrainOffset)
        .Method("ConstrainTargetToBounds(target)", &UIPanel::ConstrainTargetToBounds)
        .Method("SetDirty", &UIPanel::SetDirty)
        .Method("DirtyPanel", &UIPanel::DirtyPanel)
        .Method("RebuildAllDrawCalls", &UIPanel::RebuildAllDrawCalls)
        .Method("Refresh", &UIPanel::Refresh)
        .Property("depth", &UIPanel::Depth, &UIPanel::SetDepth)
        .Property("sortingOrder", &UIPanel::SortingOrder, &UIPanel::SetSortingOrder)
        .Property("clipping", &UIPanel::GetClipping, &UIPanel::SetClipping)
        .Property("baseClipRegion", &UIPanel::BaseClipRegion, &UIPanel::SetBaseClipRegion)
        .Property("clipOffset", &UIPanel::ClipOffset, &UIPanel::SetClipOffset)
        .Property("clipSoftness", &UIPanel::ClipSoftness, &UIPanel::SetClipSoftness)
        .Property("clipTexture", &UIPanel::ClipTexture, &UIPanel::SetClipTexture)
        .Property("finalClipRegion", &UIPanel::FinalClipRegion)
        .Property("hasClipping", &UIPanel::HasClipping)
        .Property("clipCount", &UIPanel::ClipCount)
        .Property("width", &UIPanel::Width)
        .Property("height", &UIPanel::Height)
        .Property("parentPanel", &UIPanel::ParentPanel)
        .Property("widgets", &UIPanel::Widgets)
        .Property("drawCalls", &UIPanel::DrawCalls)
        .Field("renderQueue", &UIPanel::renderQueue)
        .Field("startingRenderQueue", &UIPanel::startingRenderQueue)
        .Field("calculateAlphaType", &UIPanel::calculateAlphaType)
        .Field("cullWhileDragging", &UIPanel::cullWhileDragging)
        .Field("alwaysOnScreen", &UIPanel::alwaysOnScreen)
        .Field("softBorderPadding", &UIPanel::softBorderPadding)
        .Field("generateNormals", &UIPanel::generateNormals)
        .Field("ignoreDrawCallRebuildBoundingbox", &UIPanel::ignoreDrawCallRebuildBoundingbox)
        .Field("IsRemoveWidgetHitRebuild", &UIPanel::IsRemoveWidgetHitRebuild)
        .Field("onClipMove", &UIPanel::onClipMove)
        .Field("onGeometryUpdated", &UIPanel::onGeometryUpdated);

    lua.BeginModule("UIPanel");
    lua.Library("Clipping")
        .Constant("None", UIPanel::Clipping::None)
        .Constant("TextureMask", UIPanel::Clipping::TextureMask)
        .Constant("SoftClip", UIPanel::Clipping::SoftClip)
        .Constant("ConstrainButDontClip", UIPanel::Clipping::ConstrainButDontClip);
    lua.Library("RenderQueue")
        .Constant("Automatic", UIPanel::RenderQueue::Automatic)
        .Constant("StartAt", UIPanel::RenderQueue::StartAt)
        .Constant("Explicit", UIPanel::RenderQueue::Explicit);
    lua.Library("CalculateAlphaType")
        .Constant("Normal", UIPanel::CalculateAlphaType::Normal)
        .Constant("AllIsVisible", UIPanel::CalculateAlphaType::AllIsVisible)
        .Constant("SpecialVisible", UIPanel::CalculateAlphaType::SpecialVisible);
    lua.EndModule();
}

void UIDrawCallWrap(lua::State& lua) {
    lua.Class<UIDrawCall>("UIDrawCall")
        .StaticField("shrinkPoint", &UIDrawCall::shrinkPoint)
        .StaticField("lowPoint", &UIDrawCall::lowPoint)
        .StaticField("shrinkTime", &UIDrawCall::shrinkTime)
        .Function("Count(panel)", &UIDrawCall::Count)
        .Function("ShrinkDc", &UIDrawCall::ShrinkDc)
        .Function("ReleaseInactive", &UIDrawCall::ReleaseInactive)
        .Property("renderQueue", &UIDrawCall::RenderQueue, &UIDrawCall::SetRenderQueue)
        .Property("isActive", &UIDrawCall::IsActive, &UIDrawCall::SetActive)
        .Property("panel", &UIDrawCall::Panel)
        .Property("baseMaterial", &UIDrawCall::BaseMaterial)
        .Property("dynamicMaterial", &UIDrawCall::DynamicMaterial)
        .Property("mainTexture", &UIDrawCall::MainTexture)
        .Property("triangles", &UIDrawCall::Triangles)
        .ReadOnlyField("widgetCount", &UIDrawCall::widgetCount);
}

void UIRootWrap(lua::State& lua) {
    lua.Class<UIRoot>("UIRoot")
        .StaticProperty("list", &UIRoot::list)
        .Method("UpdateScale", &UIRoot::UpdateScale)
        .Property("activeHeight", &UIRoot::ActiveHeight)
        .Property("pixelSizeAdjustment", &UIRoot::PixelSizeAdjustment)
        .Property("viewSize", &UIRoot::ViewSize)
        .Field("scalingStyle", &UIRoot::scalingStyle)
        .Field("manualWidth", &UIRoot::manualWidth)
        .Field("manualHeight", &UIRoot::manualHeight)
        .Field("minimumHeight", &UIRoot::minimumHeight)
        .Field("maximumHeight", &UIRoot::maximumHeight)
        .Field("fitWidth", &UIRoot::fitWidth)
        .Field("fitHeight", &UIRoot::fitHeight);

    lua.BeginModule("UIRoot");
    lua.Library("Scaling")
        .Constant("Flexible", UIRoot::Scaling::Flexible)
        .Constant("Constrained", UIRoot::Scaling::Constrained);
    lua.EndModule();
}

void UIHelperWrap(lua::State& lua) {
    lua.Library("UIHelper")
        .Function("Log(log, args)", [](std::string log, lua::Args args) { LogFromScript(UIHelper::log, log, args); })
        .Function("LogWarning(log, args)",
                  [](std::string log, lua::Args args) { LogFromScript(UIHelper::logWarning, log, args); })
        .Function("LogError(log, args)",
                  [](std::string log, lua::Args args) { LogFromScript(UIHelper::logError, log, args); })
        .Function("LogDebug(log, args)",
                  [](std::string log, lua::Args args) { LogFromScript(UIHelper::logDebug, log, args); })
        .Function("IfLog(log, args)",
                  [](std::string log, lua::Args args) { LogFromScript(UIHelper::ifLog, log, args); })
        .Function("ErrorShowWindow(errString)", &UIHelper::ErrorShowWindow)
        .Function("GetLastTouchPosition", &UIHelper::GetLastTouchPosition)
        .Function("GetStackTraceModelName", &UIHelper::GetStackTraceModelName)
        .Function("PrintLuaStack", &UIHelper::PrintLuaStack)
        .Function("BeginSample(content, name)", &UIHelper::BeginSample)
        .Function("EndSample", &UIHelper::EndSample)
        .StaticProperty("debugCamera", &UIHelper::DebugCamera, &UIHelper::SetDebugCamera)
        .StaticField("doLuaString", &UIHelper::doLuaString)
        .StaticField("callLuaFunction", &UIHelper::callLuaFunction)
        .StaticField("createContent", &UIHelper::createContent)
        .StaticField("log", &UIHelper::log)
        .StaticField("logError", &UIHelper::logError)
        .StaticField("logWarning", &UIHelper::logWarning)
        .StaticField("logDebug", &UIHelper::logDebug)
        .StaticField("uiCamera", &UIHelper::uiCamera)
        .StaticField("version", &UIHelper::version)
        .StaticField("ifLog", &UIHelper::ifLog)
        .StaticField("openInterceptChar", &UIHelper::openInterceptChar)
        .StaticField("openUIProfiler", &UIHelper::openUIProfiler)
        .StaticField("openDetailProfiler", &UIHelper::openDetailProfiler)
        .StaticField("openPanelProfiler", &UIHelper::openPanelProfiler)
        .StaticField("openUIRectProfiler", &UIHelper::openUIRectProfiler)
        .StaticField("openUIRichLabelProfiler", &UIHelper::openUIRichLabelProfiler)
        .StaticField("uiRoot", &UIHelper::uiRoot);
}

}  // namespace vyr
