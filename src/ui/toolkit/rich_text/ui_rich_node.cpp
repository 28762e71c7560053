// What the tags and their attributes mean.

#include "ui/toolkit/rich_text/ui_rich_node.h"

#include <algorithm>

#include "platform/base/file.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

using Atom = MiniHtmlParser::Atom;

/// Each piece of a wrapped run carries a copy of its values.
constexpr size_t kMaxValueLength = 4096;
/// Leaves room for the steps that a node's widgets add to it.
constexpr int kMaxDepth = 1'000'000'000;

// Each gives nothing for a malformed value.

std::optional<int> ReadValue(std::string_view text, const int&) {
    // The second parameter of these overloads is never read; it lets `Read` choose one by the type
    // of the field.
    return ParseInt(text);
}

std::optional<float> ReadValue(std::string_view text, const float&) {
    return ParseFloat(text);
}

std::optional<std::string> ReadValue(std::string_view text, const std::string&) {
    // A value that is too long is refused whole, not cut, so the field keeps what it had.
    return text.size() <= kMaxValueLength ? std::optional(std::string(text)) : std::nullopt;
}

std::optional<bool> ReadValue(std::string_view text, const bool&) {
    // Case is ignored here, but not in the alignment and fill type names below. Other spellings,
    // such as "1", give nothing.
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return {};
}

/// Any one character, then "rrggbb", then anything.
std::optional<Color> ReadValue(std::string_view text, const Color&) {
    constexpr size_t kDigits = 6;
    // The leading character goes whatever it is: "#ff8000" leaves "ff8000", while a bare "ff8000"
    // leaves just "f8000".
    if (!text.empty()) PopCharacter(text);
    const auto color = TextMarks::ParseColor(text.substr(0, kDigits));
    return color ? std::optional(ToColor(*color)) : std::nullopt;
}

std::optional<UIVAlign> ReadValue(std::string_view text, const UIVAlign&) {
    if (text == "top") return UIVAlign::UIAlign_AtTop;
    if (text == "center") return UIVAlign::UIAlign_AtCenter;
    if (text == "bottom") return UIVAlign::UIAlign_AtBottom;
    return {};
}

std::optional<UIBasicSprite::Type> ReadValue(std::string_view text, const UIBasicSprite::Type&) {
    if (text == "simple") return UIBasicSprite::Type::Simple;
    if (text == "sliced") return UIBasicSprite::Type::Sliced;
    if (text == "tiled") return UIBasicSprite::Type::Tiled;
    if (text == "filled") return UIBasicSprite::Type::Filled;
    return {};
}

/// Sets `field` from the last well-formed attribute of that key.
template <class T>
void Read(const Atom& tag, std::string_view key, T& field) {
    for (const MiniHtmlParser::Attr& attribute : tag.attr_list) {
        if (attribute.key != key) continue;
        // A malformed value leaves the field alone, so a size of "20" followed by a size of "x"
        // stays 20.
        if (auto value = ReadValue(attribute.value, field)) field = std::move(*value);
    }
}

/// The name of a font or an atlas becomes part of a path, which other players' chat must not lead elsewhere.
void ReadResourceName(const Atom& tag, std::string_view key, std::string& field) {
    // Read into a copy, so that a refused name leaves the field as the outer tags set it.
    std::string name = field;
    Read(tag, key, name);
    // An empty name is let through, which allows an inner tag to switch off an outer bitmap font
    // or background.
    if (name.empty() || StaysInside(name)) field = std::move(name);
}

void ApplySharedTag(const Atom& tag, UIRichNode& node) {
    if (tag.atom_name == "event") {
        Read(tag, "id", node.eventID);
        Read(tag, "param", node.param);
        Read(tag, "scroll", node.canScroll);
        Read(tag, "scale", node.scale);
    } else if (tag.atom_name == "position") {
        // The tag alone takes the node out of its line. A coordinate that is absent or malformed
        // keeps its value from an outer tag, or else 0.
        node.hasPosition = true;
        Read(tag, "x", node.position.x);
        Read(tag, "y", node.position.y);
    } else if (tag.atom_name == "depth") {
        // Unlike in `Read`, the first attribute counts here. If it is malformed the depth stays,
        // and 2000000000 is cut to kMaxDepth.
        const auto first = std::ranges::find(tag.attr_list, "value", &MiniHtmlParser::Attr::key);
        if (first == tag.attr_list.end()) return;
        node.depth = Clamp(ParseInt(first->value).value_or(node.depth), -kMaxDepth, kMaxDepth);
    }
}

// Normal plus bold is bold, and bold plus bold stays bold. Bold plus italic gives both, and adding
// either to both changes nothing.
FontStyle Combined(FontStyle style, FontStyle added) {
    return style == FontStyle::Normal || style == added ? added : FontStyle::BoldAndItalic;
}

void ApplyTextTag(const Atom& tag, UIRichText& node) {
    const std::string_view name = tag.atom_name;
    if (name == "font") {
        Read(tag, "color", node.color);
        Read(tag, "size", node.fontSize);
        ReadResourceName(tag, "name", node.dynamicFontName);
        ReadResourceName(tag, "bitmap", node.bitmapFontName);
        Read(tag, "shaderBold", node.useShaderBold);
        Read(tag, "align", node.align);
    } else if (name == "b" || name == "i") {
        node.fontStyle = Combined(node.fontStyle, name == "b" ? FontStyle::Bold : FontStyle::Italic);
    } else if (name == "u") {
        node.underLine = true;
    } else if (name == "s") {
        node.stroke = true;
    } else if (name == "shadow" || name == "stroke") {
        // Shadow and stroke share one effect, so the inner tag decides the style. Colour and size
        // carry over: a stroke without a colour inside a red shadow is a red outline.
        node.effectStyle = name == "shadow" ? UILabel::Effect::Shadow : UILabel::Effect::Outline;
        Read(tag, "color", node.effectColor);
        Read(tag, "size", node.effectSize);
    } else if (name == "bg") {
        ReadResourceName(tag, "atlas", node.bgAtlas);
        Read(tag, "sprite", node.bgSprite);
        Read(tag, "width", node.bgWidth);
        Read(tag, "height", node.bgHeight);
    } else {
        ApplySharedTag(tag, node);
    }
}

void ApplyImageTag(const Atom& tag, UIRichImage& node) {
    // Text tags around an image, such as a font, end up in ApplySharedTag, which passes over them.
    if (tag.atom_name != "sprite") return ApplySharedTag(tag, node);
    ReadResourceName(tag, "atlas", node.atlasName);
    Read(tag, "width", node.width);
    Read(tag, "height", node.height);
    Read(tag, "interval", node.interval);
    Read(tag, "align", node.align);
    Read(tag, "type", node.fillType);
    Read(tag, "ignoreBatch", node.ignoreBatch);
    // Repeated attributes add up here instead of replacing each other: sprites "a" and "b" make an
    // animation of two frames, in that order.
    for (const auto& [key, value] : tag.attr_list) {
        if (key == "sprite") node.spriteList.emplace_back(value);
    }
}

}  // namespace

void UIRichText::InitAttr(MiniHtmlParser::AtomSpan atomList) {
    for (const Atom* tag : atomList) ApplyTextTag(*tag, *this);
    // Clamped once all tags are applied, because only the final size counts. The run is as high as
    // its font size: 24 gives a height of 24.
    height = fontSize = Clamp(fontSize, 0, UILabel::kMaxFontSize);
}

void UIRichImage::InitAttr(MiniHtmlParser::AtomSpan atomList) {
    for (const Atom* tag : atomList) ApplyImageTag(*tag, *this);
    // A negative size becomes 0, which asks for the size of the first sprite. A width of -5 with a
    // height of 40 therefore has both replaced once the atlas is there.
    width = Clamp(width, 0, UIWidget::kMaxSize);
    height = Clamp(height, 0, UIWidget::kMaxSize);
}

}  // namespace vyr
