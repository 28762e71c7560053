/*
 * Hands out labels and sprites as children of an owner widget and reuses them between layouts.
 * ClearWidget blanks and parks the surviving children and marks them free; the Create methods then
 * take a free child of the right type through getEmptyWidget and style it for their node. A child
 * comes back with its old state, so whatever one node can change has to be set again for the next.
 * Each entry stores its depth relative to the owner, which lets SetDepth move the children without
 * a new layout.
 */
#include "ui/toolkit/rich_text/rich_widget_pool.h"

#include "platform/base/format.h"
#include "platform/base/number.h"
#include "ui/toolkit/rich_text/rich_clicks.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

const Vector3 kParkingPlace{-10000, -1000, 0};

// Steps above a node's own depth.
constexpr int kBackgroundStep = 0;
constexpr int kImageStep = 1;
constexpr int kTextStep = 2;

// A node without a depth of its own gets the bare step, and since kDefaultDepth is -1, so does one
// that asks for -1. At depth 5 a background lands on 5, an image on 6 and text on 7, which keeps a
// text in front of its own background.
int DepthOffset(const UIRichNode& node, int step) {
    return node.depth == UIRichNode::kDefaultDepth ? step : node.depth + step;
}

// Added as doubles, because the sum of two large ints could overflow.
int DepthAbove(int depth, int offset) {
    return ToInt(static_cast<double>(depth) + offset);
}

/// `text` in the label's own markup for the node's style.
std::string MarkedUp(const UIRichText& node, std::string_view text) {
    const bool both = node.fontStyle == FontStyle::BoldAndItalic;
    const std::pair<bool, char> marks[] = {{both || node.fontStyle == FontStyle::Italic, 'i'},
                                           {both || node.fontStyle == FontStyle::Bold, 'b'},
                                           {node.underLine, 'u'},
                                           {node.stroke, 's'}};
    std::string marked(text);
    // Each turn wraps the result of the turns before, so later marks end up outside: bold,
    // underlined "ab" becomes "[u][b]ab[/b][/u]".
    for (const auto& [is_on, letter] : marks) {
        if (is_on) marked = std::string{'[', letter, ']'} + marked + std::string{'[', '/', letter, ']'};
    }
    return marked;
}

/// Leaves nothing of an earlier animation.
void ShowFrames(UIExFrameASprite& sprite, std::span<const std::string> frames) {
    sprite.mSprites.clear();
    sprite.ResetToBegin();
    // An empty list gives an empty name, which is how ClearWidget blanks a sprite.
    sprite.SetSpriteName(frames.empty() ? "" : frames.front());
    for (size_t i = 1; i < frames.size(); ++i) sprite.AddSprite(frames[i]);
}

}  // namespace

UIWidget& RichWidgetPool::getEmptyWidget(UIWidget& owner, WidgetType type, int depth) {
    // A reference, so the search resumes where the last one for this type stopped. Children in use
    // stay so until ClearWidget, hence none that was skipped needs another look. With label,
    // sprite, label in the list, the second request for a label passes 0 and 1 and takes 2.
    size_t& next = mSearched[static_cast<size_t>(type)];
    while (next < mWidgetList.size() && (mWidgetList[next].used || mWidgetList[next].widgetType != type)) ++next;
    if (next == mWidgetList.size()) {
        SceneObject* parent = &owner.GetSceneObject();
        if (type == WidgetType::label) {
            mWidgetList.push_back({UILabel::CreateSilence(parent, "", UIRichText().fontSize, ""), type});
        } else {
            UIExFrameASprite* sprite = UIExFrameASprite::Create(type == WidgetType::sprite ? "img" : "bg", parent);
            sprite->PerfectAfterLoad = false;
            mWidgetList.push_back({sprite, type});
        }
    }
    // Taken only now, since adding a child may move the entries. After an addition `next` is the
    // index of the new one.
    RichWidget& child = mWidgetList[next];
    child.used = true;
    child.depth = depth;
    child.widget->SetDepth(DepthAbove(owner.Depth(), depth));
    return *child.widget;
}

UIWidget& RichWidgetPool::CreateLabelNode(UIWidget& owner, const UIRichText& txtNode, std::string_view txt) {
    auto& label = static_cast<UILabel&>(getEmptyWidget(owner, WidgetType::label, DepthOffset(txtNode, kTextStep)));
    label.SetFontName(txtNode.useBitmap ? txtNode.bitmapFontName : txtNode.dynamicFontName);
    // As a new label would when it starts.
    if (!label.TrueTypeFont() && !label.BitmapFont()) label.SetTrueTypeFont(UILabel::DefaultFont());
    label.SetFontSize(txtNode.fontSize);
    label.SetUseShaderBold(txtNode.useBitmap && txtNode.useShaderBold);
    label.SetColor(txtNode.color);
    label.SetEffectStyle(txtNode.effectStyle);
    label.SetEffectColor(txtNode.effectColor);
    label.SetEffectDistance(Vector2(txtNode.effectSize));
    label.SilenceSetText(MarkedUp(txtNode, txt));
    // Has to follow the font, size and text, from which the natural size results.
    label.MakePixelPerfect();
    // A run must have its width in the line; a label that measured nothing yet measures once more.
    if (label.Width() == 0) label.MakePixelPerfect();
    return label;
}

UIWidget& RichWidgetPool::CreateSpriteNode(UIWidget& owner, const UIRichImage& imgNode) {
    auto& sprite =
        static_cast<UIExFrameASprite&>(getEmptyWidget(owner, WidgetType::sprite, DepthOffset(imgNode, kImageStep)));
    sprite.SetAtlasName(imgNode.atlasName);
    ShowFrames(sprite, imgNode.spriteList);
    sprite.SetDimensions(imgNode.width, imgNode.height);
    sprite.SetIntervalSec(imgNode.interval);
    sprite.SetType(imgNode.fillType);
    sprite.ignoreBatch = imgNode.ignoreBatch;
    return sprite;
}

void RichWidgetPool::CreateBackground(UIWidget& owner, const UIRichText& txtNode, UIWidget& label) {
    auto& sprite = static_cast<UIExFrameASprite&>(
        getEmptyWidget(owner, WidgetType::bgSprite, DepthOffset(txtNode, kBackgroundStep)));
    sprite.SetAtlasName(txtNode.bgAtlas);
    sprite.SetSpriteName(txtNode.bgSprite);
    sprite.SetType(UIBasicSprite::Type::Sliced);
    // The label must have its final size by now. With no size in the node, a label of 120 by 18
    // gets a background of 120 by 18, so each piece of a wrapped run is covered on its own.
    sprite.SetDimensions(txtNode.bgWidth > 0 ? txtNode.bgWidth : label.Width(),
                         txtNode.bgHeight > 0 ? txtNode.bgHeight : label.Height());
    VelaTools::Adopt(&label.GetSceneObject(), &sprite.GetSceneObject());
}

void RichWidgetPool::ClearWidget() {
    // Click callbacks are handed the children, and may have destroyed them.
    std::erase_if(mWidgetList, [](const RichWidget& child) {
        // The static casts here and in the Create methods rely on each entry holding a live widget
        // of its stated type.
        return child.widgetType == WidgetType::label ? !Cast<UILabel>(child.widget.Get())
                                                     : !Cast<UIExFrameASprite>(child.widget.Get());
    });
    // Erasing shifts the indices and every child is about to become free, so the searches must
    // start over.
    mSearched = {};
    for (RichWidget& child : mWidgetList) {
        child.used = false;
        child.widget->GetTransform().SetLocalPosition(kParkingPlace);
        if (child.widgetType == WidgetType::label) {
            static_cast<UILabel&>(*child.widget).SetText("");
        } else {
            ShowFrames(static_cast<UIExFrameASprite&>(*child.widget), {});
        }
        // Otherwise a child reused for a plain node would still answer clicks for the earlier one.
        MakeUnclickable(child.widget->GetSceneObject());
    }
}

void RichWidgetPool::SetDepth(int owner_depth) {
    for (const RichWidget& child : mWidgetList) {
        // A child may have been destroyed since the layout. Free ones are skipped, as they get a
        // depth when they are taken.
        if (child.used && child.widget) child.widget->SetDepth(DepthAbove(owner_depth, child.depth));
    }
}

}  // namespace vyr
