#include "platform/lua/glue.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/scroll_list/ui_scroll_view_content.h"

namespace vyr {

void UIScrollViewContentWrap(lua::State& lua) {
    using List = UIScrollViewContent;
    lua.Class<List>("UIScrollViewContent")
        .Function(
            "CreateScrollView(parent, vSize, cSize, cNum, sType, templateObject, fill, dic, isCycle, useCreateIndex, "
            "useClipper)",
            [](SceneObject* parent, Vector2 v_size, Vector2 c_size, int c_num, UIScrollView::Movement s_type,
               SceneObject* template_object, lua::Function fill, const std::string& dic, bool is_cycle,
               std::optional<bool> use_create_index, std::optional<bool> use_clipper) {
                return List::CreateScrollView(parent, v_size, c_size, c_num, s_type, template_object, std::move(fill),
                                              dic, is_cycle, use_create_index.value_or(false),
                                              use_clipper.value_or(false));
            })
        .Method("ResetCellNum(count)", &List::ResetCellNum)
        .Method("DeleteCell(index)", &List::DeleteCell)
        .Method("SetCellWidth(index, width)", &List::SetCellWidth)
        .Method("SetCellHeight(index, height)", &List::SetCellHeight)
        .Method("UpdateAll", &List::UpdateAll)
        .Method("UpdateCellIndex(index)", &List::UpdateCellIndex)
        .Method("SetCellInvisibleCallBack(callback)", &List::SetCellInvisibleCallBack)
        .Method("SetClipMoveCallBack(callback)", &List::SetClipMoveCallBack)
        .Method("SetMoveStopCallBack(callback)", &List::SetMoveStopCallBack)
        .Method("GetFirstCellIndex", &List::GetFirstCellIndex)
        .Method("ScrollNext", &List::ScrollNext)
        .Method("ScrollPrevious", &List::ScrollPrevious)
        .Method("MoveTo(index, isSlip)", &List::MoveTo)
        .Method("MoveToMin(force)", &List::MoveToMin)
        .Method("MoveToMax(force)", &List::MoveToMax)
        .Method("SetOffset(offset)", &List::SetOffset)
        .Method("SetParticlesOffset(p1, p2, p3, p4)", &List::SetParticlesOffset)
        .Method("UpdateClip(force)",
                [](List& self, std::optional<bool> force) { self.UpdateClip(force.value_or(false)); })
        .Property(
            "autoDock", [](const List& self) { return self.mAutoDock; }, &List::SetAutoDock)
        .Property("cacheTrans", [](const List& self) { return &self.GetTransform(); })
        .Field("mAutoDock", &List::mAutoDock)
        .Field("speed", &List::speed)
        .Field("isGiveBack", &List::isGiveBack)
        .Field("useCreateIndex", &List::useCreateIndex);
}

}  // namespace vyr
