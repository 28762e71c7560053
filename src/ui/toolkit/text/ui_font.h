#pragma once

#include <unordered_map>
#include <vector>

#include "platform/engine/object/asset.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Material;

/// One character of a bitmap font, in pixels.
struct BMGlyph {
    /// The character's code.
    int index = 0;
    /// From the top left corner of the texture.
    int x = 0, y = 0, width = 0, height = 0;
    /// From the pen to the picture's left side, and from the top of the line down to its top.
    int offsetX = 0, offsetY = 0;
    int advance = 0;
    /// 0 for a picture in colour; 1 to 4 for a shape in the texture's red, green, blue or alpha channel.
    int fontChannel = 0;
    /// Pairs: a character, and what is added to the advance when this one follows it.
    std::vector<int> kerning;

    int GetKerning(char32_t previous) const;

    void VisitFields(auto&& visit) {
        visit("index", index), visit("x", x), visit("y", y), visit("width", width), visit("height", height);
        visit("offsetX", offsetX), visit("offsetY", offsetY), visit("advance", advance);
        visit("fontChannel", fontChannel), visit("kerning", kerning);
    }
};

/// A bitmap font. Fields: "material", "defaultSize", "glyphs".
class UIFont final : public Component {
    VYR_CLASS(UIFont, Component);

public:
    /// The height of a line: the size at which its pictures are not scaled.
    int DefaultSize() const { return mDefaultSize; }
    void SetDefaultSize(int size) { mDefaultSize = size > 1 ? size : 1; }
    Material* GetMaterial() const;
    void SetMaterial(Material* material);
    const std::vector<BMGlyph>& Glyphs() const { return mGlyphs; }
    void SetGlyphs(std::vector<BMGlyph> glyphs);
    /// Null when the font lacks the character.
    const BMGlyph* GetGlyph(char32_t character) const;

    UIFont();
    ~UIFont() override;

private:
    Ref<Material> mMaterial;
    int mDefaultSize = 16;
    std::vector<BMGlyph> mGlyphs;
    std::unordered_map<char32_t, size_t> mGlyphIndices;
};

}  // namespace vyr
