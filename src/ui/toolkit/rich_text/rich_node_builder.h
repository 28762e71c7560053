#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit/rich_text/ui_rich_node.h"

namespace vyr {

/// Turns markup into measured nodes.
///
/// The markup may be another player's, so what one text can cost is bounded: it ends after `kMaxNodes` nodes, or about
/// `kMaxCharacters` characters, of which large ones, tiles and long stacks of tags take several each.
class RichNodeBuilder {
public:
    static constexpr size_t kMaxNodes = 4096;
    static constexpr int kMaxCharacters = 32768;

    struct Result {
        RichNodeList nodes;
        /// Those of the images and backgrounds, each once.
        std::vector<std::string> atlases;
        bool has_position = false;
    };

    /// `pixel_size` is the units to a screen pixel where the text will be shown.
    static Result Build(std::string_view markup, float pixel_size);

private:
    explicit RichNodeBuilder(float pixel_size) : mPixelSize(pixel_size) {}

    bool IsFull() const { return mResult.nodes.size() >= kMaxNodes || mCharactersLeft <= 0; }
    void TypeSetText(std::string_view text, MiniHtmlParser::AtomSpan tags);
    void TypeSetImage(MiniHtmlParser::AtomSpan tags);
    /// Adds `text`, which has no line break, as one node or as several in alternating fonts.
    void CalculateTextWidth(const UIRichText& style, std::string_view text);
    void AddNewTextNode(const UIRichText& style, std::string_view text, const TextFormat& format);
    void AddNode(std::shared_ptr<UIRichNode> node, const std::string& atlas = {});

    float mPixelSize;
    double mCharactersLeft = kMaxCharacters;
    Result mResult;
};

}  // namespace vyr
