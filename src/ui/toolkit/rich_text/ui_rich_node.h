#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/rich_text/mini_html_parser.h"
#include "ui/toolkit/sprites/ui_basic_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {

enum class UIHAlign { UIAlign_AtDefault = -1, UIAlign_AtCenter, UIAlign_AtLeft, UIAlign_AtRight };
enum class UIVAlign { UIAlign_AtDefault = -1, UIAlign_AtCenter, UIAlign_AtTop, UIAlign_AtBottom };

/// One piece of a rich text: a run in one style, an image or a line break.
///
/// `InitAttr` applies the tags around a segment, so that inner ones win. It skips tags and attributes that its kind
/// does not know, and values that are malformed.
struct UIRichNode {
    enum class UIRichType { RichTypeNull, RichTypeText, RichTypeImage, RichTypeNewLine };

    static constexpr int kDefaultDepth = -1;

    UIRichType richType = UIRichType::RichTypeNull;
    int width = 0;
    int height = 0;
    /// Within its line.
    UIVAlign align = UIVAlign::UIAlign_AtTop;

    /// From 0 up it can be clicked.
    int eventID = -1;
    /// A drag on it scrolls the view around the label.
    bool canScroll = false;
    /// It shrinks under the finger, and clicks when it has sprung back.
    bool scale = false;
    /// For the click callback.
    std::string param{};

    /// It stands at `position` in the label's space, instead of in its line.
    bool hasPosition = false;
    Vector3 position{};
    /// Above the label's own.
    int depth = kDefaultDepth;
};

struct UIRichText : UIRichNode {
    UIRichText() { richType = UIRichType::RichTypeText; }
    void InitAttr(MiniHtmlParser::AtomSpan atomList);
    bool HasBackground() const { return !bgAtlas.empty() && !bgSprite.empty(); }

    std::string text;
    /// The width of each character of `text`; empty when its font is missing.
    std::vector<float> textSizeList;

    std::string dynamicFontName = UILabel::DefaultFontName;
    /// Characters that this font lacks get runs of their own, in the dynamic font.
    std::string bitmapFontName;
    bool useBitmap = false;
    bool useShaderBold = false;
    int fontSize = 18;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = kWhite;
    /// Struck through.
    bool stroke = false;
    bool underLine = false;

    UILabel::Effect effectStyle = UILabel::Effect::None;
    Color effectColor{0.5f, 0.5f, 0.5f, 1};
    float effectSize = 2;

    std::string bgAtlas;
    std::string bgSprite;
    // The run's own size, unless above 0.
    int bgWidth = -1;
    int bgHeight = -1;
};

/// While its width or height is 0, both are to be taken from its first sprite.
struct UIRichImage : UIRichNode {
    UIRichImage() { richType = UIRichType::RichTypeImage, align = UIVAlign::UIAlign_AtCenter; }
    void InitAttr(MiniHtmlParser::AtomSpan atomList);

    std::string atlasName;
    /// The frames.
    std::vector<std::string> spriteList;
    float interval = 0.333f;
    UIBasicSprite::Type fillType = UIBasicSprite::Type::Simple;
    bool ignoreBatch = false;
};

struct UIRichNewLine : UIRichNode {
    UIRichNewLine() { richType = UIRichType::RichTypeNewLine; }
};

/// Shared, because the children that show a text stay clickable while the next text waits for its atlases.
using RichNodeList = std::vector<std::shared_ptr<UIRichNode>>;

}  // namespace vyr
