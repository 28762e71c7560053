// A list's making, and the changes to its cells.

#include "ui/toolkit/scroll_list/ui_scroll_view_content.h"

#include "platform/base/error.h"
#include "platform/engine/object/describe.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/scrolling/spring_panel.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

/// It lies in a higher layer.
constexpr std::string_view kClipperClass = "ParticleSystemClipper";

std::nullptr_t ReportFailure(std::string_view line) {
    UIHelper::Log(line);
    UIHelper::PrintLuaStack();
    return nullptr;
}

void CheckCount(int count) {
    if (count > UIScrollViewContent::kMaxCells) throw Error("A list cannot have {0} cells", count);
}

/// Not a number counts as 0.
float ValidLength(float length) {
    // The test is false for lengths below 0 too: -5 gives 0.
    return length > 0 ? std::min<float>(length, UIWidget::kMaxSize) : 0;
}

}  // namespace

// Only a script can say how cells are filled, so lists are not content, and the copy of one is a plain scroll view.
VYR_DESCRIBE(UIScrollViewContent) {
    type.Field("speed", &UIScrollViewContent::speed)
        .Field("isGiveBack", &UIScrollViewContent::isGiveBack)
        .Field("useCreateIndex", &UIScrollViewContent::useCreateIndex)
        .Field("mAutoDock", &UIScrollViewContent::mAutoDock)
        .Field("cellDefaultSize", &UIScrollViewContent::cellDefaultSize);
}

UIScrollViewContent* UIScrollViewContent::CreateScrollView(SceneObject* parent, Vector2 v_size, Vector2 c_size,
                                                           int c_num, UIScrollView::Movement s_type,
                                                           SceneObject* templateObj, lua::Function updateFunc,
                                                           std::string_view dic, bool isCycle, bool useCIndex,
                                                           bool useParticleClipper) {
    if (!VelaTools::GetActive(parent)) {
        return ReportFailure("parent is null or parent.active = false, while create ScrollView");
    }
    // The checks that throw for bad arguments come before the view is made, so a refused call
    // leaves no half-built object behind.
    CheckCount(c_num);
    ChildNodePool::CheckTemplate(templateObj);
    // Init puts the template under the list, which would close a loop if the list lay below the
    // template.
    if (parent->GetTransform().IsChildOf(templateObj->GetTransform())) throw Error("A list cannot lie in its template");
    std::vector<ChildNodePool::kvPaire> pairs = ChildNodePool::ParseDic(dic);

    auto* view = VelaTools::AddChild<UIScrollView>(parent);
    UIPanel* panel = view ? view->Panel() : nullptr;
    if (!panel) return ReportFailure("err while create ScrollView");
    view->movement = s_type;
    view->dragEffect = UIScrollView::DragEffect::MomentumAndSpring;
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    panel->SetRect(0, 0, ValidLength(v_size.x), ValidLength(v_size.y));
    panel->SetClipSoftness({});

    SceneObject& object = view->GetSceneObject();
    // A handle, because the first fill in ResetCellNum may let the script destroy the list before
    // it is returned.
    const Handle list(object.AddComponent<UIScrollViewContent>());
    if (useParticleClipper) object.AddComponent(kClipperClass);
    object.AddComponent<SpringPanel>();
    list->cellDefaultSize = {ValidLength(c_size.x), ValidLength(c_size.y)};
    list->onUPdateItem = std::move(updateFunc);
    list->useCreateIndex = useCIndex;
    list->mCells.isCycle = isCycle;
    list->mNodes.templateObj = templateObj;
    list->mNodes.Dic = std::move(pairs);
    // Init needs the template and the movement. ResetCellNum needs the rest, since it lays out the
    // cells and runs a pass at once.
    list->Init();
    list->ResetCellNum(c_num);
    return list;
}

void UIScrollViewContent::Init() {
    mScrollView = GetSceneObject().GetComponent<UIScrollView>();
    mCells.horizontal = mScrollView->movement == UIScrollView::Movement::Horizontal;
    mPanel = mScrollView->Panel();
    mPanel->alwaysOnScreen = true;
    // The panel may outlive the list, hence the handle. A move of the clip area runs a pass, which
    // is how scrolling reaches the cells.
    mPanel->onClipMove = [self = Handle(this)](UIPanel*) {
        if (self) self->WrapContent();
    };
    mNodes.templateObj->SetActive(false);
    mNodes.templateObj->SetName("Template");
    PlaceUiObject(*mNodes.templateObj, &GetSceneObject());
    HookScrollView();
}

void UIScrollViewContent::OnStart() {
    pscpper = GetSceneObject().GetComponent(kClipperClass);
}

void UIScrollViewContent::OnDestroy() {
    // A pass that is still running when a callback destroys the list sees the number differ, and
    // stops.
    ++mChainVersion;
    for (lua::Function* callback : {&onUPdateItem, &mClipMoveCallBack, &mMoveStopCallBack, &mOnCellInvisible}) {
        std::exchange(*callback, {}).Dispose();
    }
}

// Walks from the list's own object up to the root, since the destruction of any of them takes the
// list along.
bool UIScrollViewContent::IsDoomed() const {
    if (IsDestroyDue(this)) return true;
    for (const Transform* place = &GetTransform(); place; place = place->Parent()) {
        if (IsDestroyDue(&place->GetSceneObject())) return true;
    }
    return false;
}

Vector2 UIScrollViewContent::ViewSize() const {
    return mPanel->GetViewSize();
}

// The chain is put in order before any script hears of a change, since the script may change it again.

void UIScrollViewContent::ResetCellNum(int count) {
    CheckCount(count);
    count = std::max(count, 0);
    if (count == mCells.Count()) return;
    // SetCount drops cells and with them their links to the nodes, so these are noted first. Going
    // from 10 cells to 7, the loop looks at 9, 8 and 7.
    std::vector<std::pair<ChildNode*, int>> freed;
    for (int index = mCells.Count() - 1; index >= count; --index) {
        if (ChildNode* node = mCells[index].node) freed.emplace_back(node, index);
    }
    // A new ring must not be turned by a drag of the old one while it springs to its start.
    if (mCells.Count() == 0) moveDirect = MoveDirect::None;
    mCells.SetCount(count, cellDefaultSize, ViewSize());
    // It may name cells that are gone. Once empty, it makes the next flood start from the first
    // and the last cell.
    mVisibleCellList.clear();
    ++mChainVersion;

    for (const auto& [node, index] : freed) giveBackCell(*node, index);
    // Docking waits until the passes are done and the cells in view are known. Within a pass,
    // WrapContent only notes that another is owed, and the outer call docks.
    mDockOwed = true;
    WrapContent();
}

void UIScrollViewContent::DeleteCell(int index) {
    if (!mCells.Has(index)) return;
    ChildNode* node = mCells[index].node;
    mCells.RemoveCell(index, ViewSize());
    std::erase(mVisibleCellList, index);
    // Later cells have moved down by one: with 3, 4 and 5 in view, deleting 4 leaves 3 and 5,
    // which become 3 and 4.
    for (int& visible : mVisibleCellList) visible -= visible > index;
    ++mChainVersion;

    if (node) giveBackCell(*node, index);
    WrapContent();
}

void UIScrollViewContent::ResizeCell(int index, int axis, int length) {
    if (!mCells.Has(index)) return;
    Vector2 size = mCells[index].size;
    size[axis] = ValidLength(static_cast<float>(length));
    // Resize raises every refresh flag. With this off, a paged pass only places the nodes that are
    // already bound, and calls the script just for newly bound cells; a flood fills them
    // regardless.
    isUpdateCell = false;
    // A fill callback that sizes its own cell would otherwise be called for it again and again.
    if (mInPass && size == mCells[index].size) return;
    mCells.Resize(index, size, ViewSize());
    WrapContent();
}

void UIScrollViewContent::UpdateAll() {
    isUpdateCell = true;
    mCells.ResetAllFlag();
    WrapContent();
}

void UIScrollViewContent::UpdateCellIndex(int index) {
    if (!mCells.Has(index)) return;
    // The second flag counts for the whole list: cells in reach whose refresh flag is still up
    // from a resize are filled in the same pass.
    mCells[index].forceUpdate = isUpdateCell = true;
    WrapContent();
}

void UIScrollViewContent::SetParticlesOffset(float p1, float p2, float p3, float p4) {
    // Sent by name, since this layer does not know the clipper's type. Until OnStart has looked
    // the clipper up, the call does nothing.
    if (pscpper) GetSceneObject().SendMessage("SetParticleClip", FieldCodec<Vector4>::Encode({p1, p2, p3, p4}));
}

void UIScrollViewContent::UpdateClip(bool force) {
    if (pscpper) GetSceneObject().SendMessage("UpdateClip", force);
}

}  // namespace vyr
