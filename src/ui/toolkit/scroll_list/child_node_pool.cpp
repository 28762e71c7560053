/*
 * Lends out copies of a list's template, and makes a new one only when none is free. GiveBack puts
 * a node at the end of the free list and GetFreeNode takes the front one, so the nodes go round in
 * turn. The nodes themselves stay in a deque that only grows at its end, so the pointers held by
 * the free list and by the cells keep their targets. The template and the component pairs must be
 * set before the first node is taken.
 */
#include "ui/toolkit/scroll_list/child_node_pool.h"

#include "foundation/scene/object_common.h"
#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/base/text.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/scrolling/ui_drag_scroll_view.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

/// One test against the clip area then serves the whole node.
void ShareVisibility(UIWidget& root) {
    std::vector<Handle<UIWidget>> followers;
    for (UIWidget* widget : root.GetSceneObject().GetComponentsInChildren<UIWidget>(Inactive::Include)) {
        if (widget == &root) continue;
        widget->ignorCaculateVisible = true;
        followers.emplace_back(widget);
    }
    // Holds handles, since a child may go before the root does; an empty one is passed over.
    root.onVisibleChange.Add([followers = std::move(followers)](bool visible) {
        for (UIWidget* widget : followers) {
            if (widget) widget->SetVisibleByPanel(visible);
        }
    });
}

}  // namespace

void ChildNode::Place(int index, Vector2 center, Vector2 size) const {
    if (!obj) return;
    obj->GetTransform().SetLocalPosition({center, 0});
    obj->SetName(std::to_string(index));
    if (widget) widget->SetDimensions(ToInt(size.x), ToInt(size.y));
}

std::vector<ChildNodePool::kvPaire> ChildNodePool::ParseDic(std::string_view dic) {
    std::vector<kvPaire> pairs;
    for (const std::string& piece : Split(dic, ':')) {
        if (piece.empty()) continue;
        const std::vector<std::string> parts = Split(piece, '|');
        // A stray ':' gives an empty piece, which was passed over above. "Icon" and "Icon|" end
        // here, while a third part, as in "Icon|UISprite|x", is ignored.
        if (parts.size() < 2 || parts[1].empty()) throw Error("\"{0}\" is not of the form \"child|class\"", piece);
        pairs.push_back({parts[0], parts[1]});
    }
    return pairs;
}

void ChildNodePool::CheckTemplate(const SceneObject* templateObj) {
    if (!templateObj) throw Error("The list has no template");
    if (!templateObj->GetComponent<UIWidget>()) throw Error("The template \"{0}\" has no widget", templateObj->Name());
}

ChildNode& ChildNodePool::GetFreeNode(Transform& parent) {
    // A waiting node may have lost its object. Its record stays in the deque, so create indices
    // are not used twice.
    std::erase_if(mFreeCellItemList, [](const ChildNode* node) { return !node->obj; });
    if (mFreeCellItemList.empty()) return MakeNode(parent);
    ChildNode& node = *mFreeCellItemList.front();
    mFreeCellItemList.erase(mFreeCellItemList.begin());
    node.obj->SetActive(true);
    return node;
}

void ChildNodePool::GiveBack(ChildNode& node, Vector2 parking_place) {
    if (!node.obj) return;
    mFreeCellItemList.push_back(&node);
    node.obj->SetName("FreeCell");
    node.obj->GetTransform().SetLocalPosition({parking_place, 0});
    node.obj->SetActive(false);
}

ChildNode& ChildNodePool::MakeNode(Transform& parent) {
    CheckTemplate(templateObj);
    SceneObject* object = templateObj->Clone(&parent);
    ChildNode& node = mNodes.emplace_back(object, object->GetComponent<UIWidget>());
    node.createIndex = static_cast<int>(mNodes.size()) - 1;
    // No more nodes can be free than exist, so with this room GiveBack need not allocate.
    mFreeCellItemList.reserve(mNodes.size());
    for (const auto& [child_name, class_name] : Dic) {
        if (const SceneObject* child = ObjectCommon::GetChild(object, child_name)) {
            node.table.emplace_back(child->GetComponent(class_name));
        }
    }
    object->GetOrAddComponent<UIDragScrollView>();
    VelaTools::AddWidgetCollider(object);
    ShareVisibility(*node.widget);
    object->SetActive(true);
    return node;
}

}  // namespace vyr
