/*
 * Lays marked-up text out as lines of child widgets. SetText only marks the text as changed;
 * OnUpdate then has the nodes built, requests their atlases, and lays out when these have arrived
 * or the deadline has passed. A layout empties the pool, collects sized children into lines, and
 * then places them line by line from the top. Placing has to wait until the lines are complete,
 * because alignment needs the final width and height of a line. Clicks find their script callback
 * by the event id of the node.
 */
#include "ui/toolkit/rich_text/ui_richlabel.h"

#include "assets/toolkit_hooks/res_common.h"
#include "platform/base/number.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/lua/convert/objects.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/rich_text/rich_clicks.h"
#include "ui/toolkit/rich_text/rich_node_builder.h"
#include "ui/toolkit/sprites/ui_atlas.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

using NodeType = UIRichNode::UIRichType;

// How far a line of height 0 moves the next one down. It is not part of the total height that the
// layout callback gets.
constexpr int kEmptyLineHeight = 18;

// Needs at least one frame in the image. Without the atlas or the sprite, the image keeps the size
// it has.
void TakeSpriteSize(UIRichImage& image) {
    if (image.atlasName.empty()) return;
    const UIAtlas* atlas = ResCommon::instance().getAtlas(nullptr, image.atlasName, {});
    const UISpriteData* sprite = atlas ? atlas->GetSprite(image.spriteList.front()) : nullptr;
    if (!sprite) return;
    // Even sizes keep the halves whole when CreateNodeWidget centres a child. At a pixel size of
    // 1, a sprite 30 wide with 1 of padding becomes 32.
    const auto units = [&](int pixels) { return VelaMath::RoundUpToEven(RoundToInt(atlas->PixelSize() * pixels)); };
    image.width = units(sprite->width + sprite->paddingLeft + sprite->paddingRight);
    image.height = units(sprite->height + sprite->paddingTop + sprite->paddingBottom);
}

/// How many of the characters with these widths fit into `room`.
size_t GetValidTextCount(std::span<const float> widths, int room) {
    size_t count = 0;
    // Stops at the first character that would go over: widths of 8, 8 and 8 in a room of 20 give
    // 2, since 24 is too much.
    for (float used = 0; count < widths.size() && (used += widths[count]) <= room;) ++count;
    return count;
}

// Returns the front part and leaves the remainder in `text`. A character may take several bytes,
// so the length is found from what is left. The result points into the same string, which must
// outlive it.
std::string_view PopCharacters(std::string_view& text, size_t count) {
    const std::string_view whole = text;
    while (count-- > 0) PopCharacter(text);
    return whole.substr(0, whole.size() - text.size());
}

// How much of the spare room lies to the left of a line, and above a child. Whole units keep images sharp.

int Indent(UIHAlign align, int spare) {
    // The default alignment counts as left here, and as top in `Drop`.
    return align == UIHAlign::UIAlign_AtRight ? spare : align == UIHAlign::UIAlign_AtCenter ? spare / 2 : 0;
}

int Drop(UIVAlign align, int spare) {
    return align == UIVAlign::UIAlign_AtBottom ? spare : align == UIVAlign::UIAlign_AtCenter ? spare / 2 : 0;
}

}  // namespace

VYR_DESCRIBE(UIRichlabel) {
    type.Property("text", &UIRichlabel::Text, &UIRichlabel::SetText)
        .Field("lineInterval", &UIRichlabel::mLineInterval)
        .Field("align", &UIRichlabel::mAlign)
        .Field("pool", &UIRichlabel::mPool);
}

UIRichlabel* UIRichlabel::Create(SceneObject* parent, const std::string& text, int width, int height) {
    // Worked out before the label exists, so that the label does not count itself.
    const int depth = VelaTools::CalculateNextDepth(parent);
    auto* label = CreateUiObject("Richlabel", parent).AddComponent<UIRichlabel>();
    label->SetDepth(depth);
    label->SetDimensions(width, height);
    label->SetText(text);
    return label;
}

void UIRichlabel::SetText(const std::string& text) {
    // `mText` has its break tags already replaced, so a text that contains them differs from it
    // even when set again, and is rebuilt.
    if (text == mText) return;
    mText = ReplaceAll(text, "<br>", "\n");
    mDirty = true;
}

void UIRichlabel::SetDepth(int depth) {
    mPool.SetDepth(depth);
    UIWidget::SetDepth(depth);
}

// From text to nodes

void UIRichlabel::OnUpdate() {
    // A panel may step a widget again, and a layout callback that changes the label must not keep it doing so.
    if (mLayoutFrame == Time::FrameCount()) return;
    // Comes before the layout, so that a text whose atlases are ready at once appears in this same
    // pass.
    if (mDirty) Init();
    if (mAtlasDeadline && Time::PreciseRealTime() >= *mAtlasDeadline) OnAtlasesLoaded();
    if (mNeedReLayout && IsAlive()) ReLayout();
}

void UIRichlabel::Init() {
    mDirty = false;
    const UIRoot* root = Root();
    RichNodeBuilder::Result built = RichNodeBuilder::Build(std::string(mText), root ? root->PixelSizeAdjustment() : 1);
    mRichNodeList = std::move(built.nodes);
    mRelayoutByUser |= built.has_position;
    // Set before the request, because the callback may come at once and clears it. The other way
    // round, the deadline would outlive the answer and cause a second layout.
    mAtlasDeadline = Time::PreciseRealTime() + kAtlasPatience;
    ResCommon::instance().getAtlases(built.atlases, [self = Handle(this), number = ++mTextNumber] {
        // The handle is empty once the label is gone. If text 2 was built while the atlases of
        // text 1 were loading, the late answer carries 1 and is dropped.
        if (self && self->mTextNumber == number) self->OnAtlasesLoaded();
    });
}

// Can run twice for one text: at the deadline, and again when the atlases arrive after all. The
// second run sizes the images that were still without a size and lays out anew.
void UIRichlabel::OnAtlasesLoaded() {
    mAtlasDeadline.reset();
    for (const auto& node : mRichNodeList) {
        if (node->richType == NodeType::RichTypeImage && (node->width == 0 || node->height == 0)) {
            TakeSpriteSize(static_cast<UIRichImage&>(*node));
        }
    }
    mNeedReLayout = true;
}

// From nodes to lines

void UIRichlabel::ReLayout() {
    // Cleared first, so that a change made by the layout callback asks for another layout in a
    // later frame.
    mNeedReLayout = false;
    mLayoutFrame = Time::FrameCount();
    // Comes before the check for an empty list, since an empty text must still remove the old one
    // from view.
    mPool.ClearWidget();
    if (mRichNodeList.empty()) return;
    GenerateLine();

    // Moved out, so that no bare widget pointers stay in the member after the layout.
    const std::vector<UIRichLine> lines = std::exchange(mLineList, {});
    Vector2 corner = LocalBox().At({0, 1});
    int widest = 0, total_height = 0;
    for (const UIRichLine& line : lines) {
        CreateNodeWidget(line, corner);
        corner.y -= static_cast<float>(mLineInterval) + (line.Height > 0 ? line.Height : kEmptyLineHeight);
        widest = std::max(widest, line.Width);
        total_height += line.Height;
    }
    // Last, because the script may change or destroy the label; nothing of it is used afterwards.
    if (const lua::Function callback = layoutCallback) callback(this, widest, total_height, lines.size());
}

void UIRichlabel::GenerateLine() {
    // There must be a line from the start, since `Room` and `AddNode` use the last one.
    mLineList.assign(1, {});
    mPlacedCount = 0;
    for (const auto& node : mRichNodeList) {
        if (node->richType == NodeType::RichTypeNewLine) NewLine();
        if (node->richType == NodeType::RichTypeImage) AddImage(node);
        if (node->richType == NodeType::RichTypeText && !AddText(node)) return;
    }
}

void UIRichlabel::AddImage(const std::shared_ptr<UIRichNode>& node) {
    // With 70 of 100 units taken, an image 40 wide moves to the next line. One 120 wide is left
    // out, though its line break stays and the layout goes on.
    if (!Fits(node->width)) {
        NewLine();
        if (node->width > Width()) return;
    }
    AddNode(mPool.CreateSpriteNode(*this, static_cast<const UIRichImage&>(*node)), node);
}

bool UIRichlabel::AddText(const std::shared_ptr<UIRichNode>& node) {
    const auto& run = static_cast<const UIRichText&>(*node);
    // A run that could not be measured cannot be cut either.
    if (!Fits(run.width) && run.textSizeList.empty()) NewLine();
    if (Fits(run.width)) {
        AddNode(mPool.CreateLabelNode(*this, run, run.text), node);
        return true;
    }

    std::string_view rest = run.text;
    // `rest` and `widths` describe the same characters and must advance together. In a label 20
    // wide, three characters of 8 give a piece of two, then a new line with the third.
    for (std::span<const float> widths = run.textSizeList; !widths.empty();) {
        // Wrapping can turn one node into very many children, so the limit on nodes is applied to
        // the pieces too.
        if (mPlacedCount >= RichNodeBuilder::kMaxNodes) return false;
        if (const size_t count = GetValidTextCount(widths, Room())) {
            AddNode(mPool.CreateLabelNode(*this, run, PopCharacters(rest, count)), node);
            widths = widths.subspan(count);
        } else {
            NewLine();
            // A character wider than the whole label would open new lines for ever. Past this
            // check, the next turn places at least one.
            if (widths.front() > Width()) return false;
        }
    }
    return true;
}

void UIRichlabel::AddNode(UIWidget& widget, const std::shared_ptr<UIRichNode>& node) {
    UIRichLine& line = mLineList.back();
    line.mNodeInfo.push_back({&widget, node});
    // The child's real width counts, not the measured one, so the next child starts where this one
    // ends.
    line.Width += widget.Width();
    line.Height = std::max(line.Height, widget.Height());
    ++mPlacedCount;
}

// Placing and clicking

void UIRichlabel::CreateNodeWidget(const UIRichLine& line, Vector2 corner) {
    float x = corner.x + Indent(mAlign, Width() - line.Width);
    for (const auto& [widget, node] : line.mNodeInfo) {
        const Vector2 size(widget->Width(), widget->Height());
        const float top = corner.y - Drop(node->align, line.Height - widget->Height());
        // Positions are those of a child's centre: with its top left at (-50, 20), a child of 40
        // by 18 goes to (-30, 11).
        widget->GetTransform().SetLocalPosition(node->hasPosition ? node->position
                                                                  : Vector3(x + size.x / 2, top - size.y / 2, 0));
        // Also for a child with its own position, which leaves its gap in the line.
        x += size.x;

        if (node->richType == NodeType::RichTypeText) {
            const auto& run = static_cast<const UIRichText&>(*node);
            if (run.HasBackground()) mPool.CreateBackground(*this, run, *widget);
        }
        if (node->eventID < 0) continue;
        SceneObject& child = widget->GetSceneObject();
        // The handler shares ownership of the node, so id and parameter remain valid after a new
        // text has replaced the list. It holds the label and the child only by handle.
        MakeClickable(child, *node, [self = Handle(this), object = Handle(&child), clicked = node] {
            if (self) self->NodeClickCallback(clicked->eventID, object, clicked->param);
        });
    }
}

void UIRichlabel::NodeClickCallback(int id, SceneObject* o, const std::string& param) {
    const auto found = mCallbackList.find(id);
    // A copy, since the script may replace itself.
    if (const lua::Function callback = found != mCallbackList.end() ? found->second : nullptr) callback(o, param);
}

}  // namespace vyr
