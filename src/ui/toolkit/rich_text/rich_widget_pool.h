#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "ui/toolkit/rich_text/ui_rich_node.h"

namespace vyr {

/// The children through which a rich label draws. Each layout releases them all, and takes again those that it needs.
class RichWidgetPool {
public:
    enum class WidgetType { label, sprite, bgSprite };

    struct RichWidget {
        Handle<UIWidget> widget;
        WidgetType widgetType = WidgetType::label;
        bool used = false;
        /// Above the owner's.
        int depth = 0;

        void VisitFields(auto&& visit) { visit("widget", widget), visit("widgetType", widgetType); }
    };

    /// Shows `txt`, a part of the node's text, in the node's style and at its natural size.
    UIWidget& CreateLabelNode(UIWidget& owner, const UIRichText& txtNode, std::string_view txt);
    UIWidget& CreateSpriteNode(UIWidget& owner, const UIRichImage& imgNode);
    /// Puts the node's background behind `label`, which shows a part of it.
    void CreateBackground(UIWidget& owner, const UIRichText& txtNode, UIWidget& label);
    /// Empties and parks every child, and takes its handlers away. Colliders stay.
    void ClearWidget();
    /// Moves the children in use to where they belong when the owner has that depth.
    void SetDepth(int owner_depth);

    /// A clone of the owner takes over the copies of the children, which would otherwise show their text for good.
    void VisitFields(auto&& visit) { visit("widgets", mWidgetList); }

private:
    /// The first child of that type that is not in use, or a new one, at that many steps above the owner.
    UIWidget& getEmptyWidget(UIWidget& owner, WidgetType type, int depth);

    std::vector<RichWidget> mWidgetList;
    /// For each type: no child before this one is free.
    std::array<size_t, 3> mSearched{};
};

}  // namespace vyr
