#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

class UIWidget;

/// A copy of a list's template, which shows one cell after another.
struct ChildNode {
    Handle<SceneObject> obj;
    /// On `obj`; it takes the cell's size.
    Handle<UIWidget> widget;
    /// The components that the script asked for. A missing one is empty, and one whose child is missing is left out.
    std::vector<Handle<Component>> table;
    /// How many nodes the list had made before it.
    int createIndex = 0;

    /// Puts it on a cell, and names it by the cell's index.
    void Place(int index, Vector2 center, Vector2 size) const;
};

/// Makes the nodes of one list, and keeps those that are free. They last as long as it does.
class ChildNodePool {
public:
    /// The name of a child of the template, and the class of a component on it.
    struct kvPaire {
        std::string key;
        std::string value;
    };

    /// Reads "Icon|UISprite:Name|UILabel". Throws `Error` for a piece without a class.
    static std::vector<kvPaire> ParseDic(std::string_view dic);
    /// Throws `Error` unless there is a template with a widget on its root.
    static void CheckTemplate(const SceneObject* templateObj);

    Handle<SceneObject> templateObj;
    std::vector<kvPaire> Dic;

    /// The node that has been free for longest, or a new one under `parent`. It is active.
    ChildNode& GetFreeNode(Transform& parent);
    /// Hides the node at that place, until it is taken again.
    void GiveBack(ChildNode& node, Vector2 parking_place);

private:
    ChildNode& MakeNode(Transform& parent);

    std::deque<ChildNode> mNodes;
    /// Never long; unlike a deque, it goes round without allocating.
    std::vector<ChildNode*> mFreeCellItemList;
};

}  // namespace vyr
