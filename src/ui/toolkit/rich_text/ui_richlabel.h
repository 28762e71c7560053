#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/lua/reference.h"
#include "ui/toolkit/rich_text/rich_widget_pool.h"

namespace vyr {

/// Shows markup as styled runs, images and links, wrapped at the widget's width. It draws through child widgets, and
/// lays a new text out in the next panel pass in which the text's atlases are loaded. Its own size never changes.
///
/// Fields: "text", "lineInterval", "align".
class UIRichlabel final : public UIWidget {
    VYR_CLASS(UIRichlabel, UIWidget);

public:
    /// A load that fails is never reported, so after this many seconds a text is shown without its pictures.
    static constexpr float kAtlasPatience = 3;

    /// Above the other widgets under `parent`, which may be null.
    static UIRichlabel* Create(SceneObject* parent, const std::string& text, int width, int height);

    /// After each layout that had anything to show: the label, the width of the widest line, the sum of the lines'
    /// heights without the gaps, and the number of lines.
    lua::Function layoutCallback;

    const std::string& Text() const { return mText; }
    /// Each "<br>" becomes a line break.
    void SetText(const std::string& text);
    /// The gap between two lines.
    int LineInterval() const { return mLineInterval; }
    void SetLineInterval(int interval) { mLineInterval = interval, mNeedReLayout = true; }
    UIHAlign Align() const { return mAlign; }
    void SetAlign(UIHAlign align) { mAlign = align, mNeedReLayout = true; }
    /// The children go with it.
    void SetDepth(int depth) override;

    /// For clicks on `<event id="..." param="...">`. It gets the child's object and the parameter.
    void AddCallback(int id, lua::Function func) { mCallbackList[id] = std::move(func); }
    void RemoveCallback(int id) { mCallbackList.erase(id); }

private:
    /// A child, and the node that it shows all or a part of.
    struct UIRichNodeInfo {
        UIWidget* widget;
        std::shared_ptr<const UIRichNode> node;
    };
    struct UIRichLine {
        int Width = 0;
        int Height = 0;
        std::vector<UIRichNodeInfo> mNodeInfo;
    };

    void OnUpdate() override;
    void Init();
    void OnAtlasesLoaded();
    void ReLayout();

    void GenerateLine();
    void AddImage(const std::shared_ptr<UIRichNode>& node);
    /// False when the layout ends with it.
    bool AddText(const std::shared_ptr<UIRichNode>& node);
    void AddNode(UIWidget& widget, const std::shared_ptr<UIRichNode>& node);
    void NewLine() { mLineList.emplace_back(); }
    /// What is left of the last line.
    int Room() const { return Width() - mLineList.back().Width; }
    bool Fits(int width) const { return mRelayoutByUser || width <= Room(); }

    /// Puts a line's children in their places; `corner` is the top left of the label's width at that line.
    void CreateNodeWidget(const UIRichLine& line, Vector2 corner);
    void NodeClickCallback(int id, SceneObject* o, const std::string& param);

    std::string mText;
    int mLineInterval = 2;
    UIHAlign mAlign = UIHAlign::UIAlign_AtCenter;
    std::map<int, lua::Function> mCallbackList;

    bool mDirty = false;
    bool mNeedReLayout = false;
    /// Set for good by the first text with a `position` tag: nothing wraps from then on.
    bool mRelayoutByUser = false;
    /// Counts the texts, so that the atlases of an earlier one are not taken for those of this one.
    uint32_t mTextNumber = 0;
    /// The real time at which it stops waiting for atlases.
    std::optional<double> mAtlasDeadline;
    int mLayoutFrame = -1;

    RichNodeList mRichNodeList;
    RichWidgetPool mPool;
    // Only during a layout.
    std::vector<UIRichLine> mLineList;
    size_t mPlacedCount = 0;
};

}  // namespace vyr
