/*
 * Finds the glyphs of a bitmap font by character code, through an index that is rebuilt whenever
 * the glyphs are replaced.
 */
#include "ui/toolkit/text/ui_font.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"

namespace vyr {

int BMGlyph::GetKerning(char32_t previous) const {
    // An odd value at the end has no partner and is skipped. With {65, -1, 86, 2}, a previous 86
    // gives 2.
    for (size_t i = 0; i + 1 < kerning.size(); i += 2) {
        if (static_cast<char32_t>(kerning[i]) == previous) return kerning[i + 1];
    }
    return 0;
}

VYR_DESCRIBE(UIFont) {
    type.Field("material", &UIFont::mMaterial)
        .Property("defaultSize", &UIFont::DefaultSize, &UIFont::SetDefaultSize)
        .Property("glyphs", &UIFont::Glyphs, &UIFont::SetGlyphs);
}

UIFont::UIFont() = default;
UIFont::~UIFont() = default;

Material* UIFont::GetMaterial() const {
    return mMaterial;
}

void UIFont::SetMaterial(Material* material) {
    mMaterial = material;
}

void UIFont::SetGlyphs(std::vector<BMGlyph> glyphs) {
    mGlyphs = std::move(glyphs);
    mGlyphIndices.clear();
    // Of several glyphs with the same code, the first wins.
    for (size_t i = 0; i < mGlyphs.size(); ++i) mGlyphIndices.emplace(mGlyphs[i].index, i);
}

const BMGlyph* UIFont::GetGlyph(char32_t character) const {
    const auto found = mGlyphIndices.find(character);
    return found == mGlyphIndices.end() ? nullptr : &mGlyphs[found->second];
}

}  // namespace vyr
