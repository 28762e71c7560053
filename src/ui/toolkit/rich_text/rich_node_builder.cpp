/*
 * Turns markup into a flat list of nodes for text, images and line breaks. `Build` takes the
 * segments from the parser; text is cut at line breaks and then wherever it must change between
 * the bitmap and the dynamic font. All steps draw on one allowance, `mCharactersLeft`, and stop
 * when the builder is full, so long or costly markup is cut short rather than refused. `AddNode`
 * is where every node ends up, and it gathers the atlases they need.
 */
#include "ui/toolkit/rich_text/rich_node_builder.h"

#include <algorithm>

#include "platform/base/number.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/text/ui_font.h"

namespace vyr {
namespace {

// Each of these costs as much as one character.
constexpr double kCharacterArea = 32 * 32;
constexpr double kTileArea = 8 * 8;
constexpr double kTagBytes = 256;

double CostOf(MiniHtmlParser::AtomSpan tags) {
    size_t bytes = 0;
    for (const MiniHtmlParser::Atom* tag : tags) {
        bytes += tag->atom_name.size();
        for (const auto& [key, value] : tag->attr_list) bytes += key.size() + value.size();
    }
    // The divisor is a double, so small tags still count: 64 bytes cost a quarter of a character.
    return bytes / kTagBytes;
}

/// Takes off the front of `text` the characters that `font` has, or those that it lacks.
std::string_view PopRun(std::string_view& text, const TextFormat& font, bool present) {
    // `text` moves on only after a character has passed the test, so the first one that fails
    // stays in it for the next run. An advance of 0 counts as a missing character.
    const std::string_view whole = text;
    for (std::string_view rest = text; !rest.empty() && (font.Advance(PopCharacter(rest)) != 0) == present;)
        text = rest;
    return whole.substr(0, whole.size() - text.size());
}

}  // namespace

RichNodeBuilder::Result RichNodeBuilder::Build(std::string_view markup, float pixel_size) {
    // Borrowed for its buffers: a log hook may lead back here.
    MiniHtmlParser& shared = Immortal<MiniHtmlParser>();
    MiniHtmlParser parser = std::move(shared);
    RichNodeBuilder builder(pixel_size);
    for (const MiniHtmlParser::Data& segment : parser.Parse(markup)) {
        if (builder.IsFull()) break;
        const MiniHtmlParser::AtomSpan tags = parser.AtomList(segment);
        segment.data.empty() ? builder.TypeSetImage(tags) : builder.TypeSetText(segment.data, tags);
        // Charged for each segment, since the style is read anew from all the tags around it,
        // however many segments share them.
        builder.mCharactersLeft -= CostOf(tags);
    }
    shared = std::move(parser);
    return std::move(builder.mResult);
}

void RichNodeBuilder::TypeSetText(std::string_view text, MiniHtmlParser::AtomSpan tags) {
    UIRichText style;
    style.InitAttr(tags);
    // A backslash followed by an n, as two characters, counts as a line break too. The copy must
    // outlive the views cut from it below.
    const std::string lines = ReplaceAll(text, "\\n", "\n");
    for (std::string_view rest = lines; !IsFull();) {
        const size_t end = rest.find('\n');
        // Empty lines give no text node, only their break: `a`, two breaks and `b` make four
        // nodes.
        if (const std::string_view line = rest.substr(0, end); !line.empty()) CalculateTextWidth(style, line);
        if (end == rest.npos) break;
        AddNode(std::make_shared<UIRichNewLine>());
        rest.remove_prefix(end + 1);
    }
}

void RichNodeBuilder::TypeSetImage(MiniHtmlParser::AtomSpan tags) {
    const auto image = std::make_shared<UIRichImage>();
    image->InitAttr(tags);
    if (image->spriteList.empty()) return;
    // A tiled image of 160 by 80 costs as much as 200 characters.
    if (image->fillType == UIBasicSprite::Type::Tiled) mCharactersLeft -= image->width / kTileArea * image->height;
    AddNode(image, image->atlasName);
}

void RichNodeBuilder::CalculateTextWidth(const UIRichText& style, std::string_view text) {
    const TextFormat dynamic{.dynamicFont = UILabel::GetDynamicFont(style.dynamicFontName),
                             .fontSize = style.fontSize,
                             .fontStyle = style.fontStyle,
                             .pixelSize = mPixelSize};
    if (style.bitmapFontName.empty()) return AddNewTextNode(style, text, dynamic);

    const TextFormat bitmap{.bitmapFont = UILabel::GetBitmapFont(style.bitmapFontName), .fontSize = style.fontSize};
    if (!dynamic.dynamicFont || !bitmap.bitmapFont) {
        // Not shown, but looking for a font is not free.
        --mCharactersLeft;
        return;
    }
    // With a bitmap font that has only digits, `12a3` becomes `12` in bitmap, `a` in dynamic and
    // `3` in bitmap. Each round takes at least one character, as the first is either present or
    // missing.
    while (!text.empty() && !IsFull()) {
        AddNewTextNode(style, PopRun(text, bitmap, true), bitmap);
        const std::string_view missing = PopRun(text, bitmap, false);
        if (!missing.empty() && UIHelper::openInterceptChar) UIHelper::Log("[key path] InterceptChar {0}", missing);
        AddNewTextNode(style, missing, dynamic);
    }
}

void RichNodeBuilder::AddNewTextNode(const UIRichText& style, std::string_view text, const TextFormat& format) {
    if (text.empty() || IsFull()) return;
    const auto node = std::make_shared<UIRichText>(style);
    node->useBitmap = static_cast<bool>(format.bitmapFont);
    if (node->useBitmap) ++node->depth;

    // Grows with the area of a character, but is never below one: size 64 costs 4, and size 16
    // still costs 1.
    const double cost = std::max(1.0, style.fontSize * style.fontSize / kCharacterArea);
    std::string_view rest = text;
    float width = 0;
    for (; !rest.empty() && mCharactersLeft > 0; mCharactersLeft -= cost) {
        const char32_t character = PopCharacter(rest);
        // Without a font the characters are still paid for, but the node has no sizes and a width
        // of 0.
        if (format.dynamicFont || format.bitmapFont)
            width += node->textSizeList.emplace_back(format.Advance(character));
    }
    // Keeps only what the allowance covered; the cut falls between whole characters.
    node->text = text.substr(0, text.size() - rest.size());
    // Only the sum is rounded, so that the errors of single characters do not add up.
    node->width = RoundToInt(width);
    AddNode(node, node->HasBackground() ? node->bgAtlas : "");
}

void RichNodeBuilder::AddNode(std::shared_ptr<UIRichNode> node, const std::string& atlas) {
    if (!atlas.empty() && std::ranges::count(mResult.atlases, atlas) == 0) mResult.atlases.push_back(atlas);
    mResult.has_position |= node->hasPosition;
    // Moved last, as the line above still reads the node.
    mResult.nodes.push_back(std::move(node));
}

}  // namespace vyr
