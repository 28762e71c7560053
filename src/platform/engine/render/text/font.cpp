/*
 * Serves glyphs by packing character, size and style into one atlas key and drawing what is absent
 * with the font's own face or the default one. `RequestCharacters` has to come before `FindGlyph`,
 * which only looks up. Sizes are clamped both in the key and on the way to the face, so the two
 * agree.
 */
#include "platform/engine/render/text/font.h"

#include "platform/base/immortal.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/builtin_asset.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/text/glyph_atlas.h"

namespace vyr {
namespace {

struct TextureRebuilt : Event<Font&> {};

int Limited(int size) {
    return Clamp(size, 1, Font::kMaxSize);
}

GlyphAtlas::Key KeyOf(char32_t character, int size, FontStyle style) {
    // The character starts at bit 32, the size at bit 2, and the style fills the lowest two bits:
    // size 16 in Bold gives 16 * 4 + 1 = 65 in the lower half.
    return uint64_t{character} << 32 | Limited(size) << 2 | (static_cast<int>(style) & 3);
}

}  // namespace

VYR_DESCRIBE(Font) {}

Font::Font(std::shared_ptr<Typeface> face) : mFace(std::move(face)), mAtlas(std::make_unique<GlyphAtlas>()) {}
Font::~Font() = default;

void Font::OnDestroy() {
    // The outlines stay until the destructor: a handler of a rebuild may destroy the font in the middle of a layout.
    mMaterial = nullptr;
    DestroyNow(&mAtlas->GetTexture());
}

Ref<Font> Font::FromBytes(Bytes file) {
    return MakeAsset<Font>(std::make_shared<Typeface>(std::move(file)));
}

Font* Font::Default() {
    if (!Typeface::Default()) return nullptr;
    return &BuiltinAsset([] {
        const auto font = MakeAsset<Font>(Typeface::Default());
        font->SetName("Default");
        return font;
    });
}

Event<Font&>& Font::OnTextureRebuilt() {
    return Immortal<TextureRebuilt>();
}

Typeface& Font::FaceFor(char32_t character) const {
    // Control characters stay with the font's own face, whose `Load` refuses them, so they become
    // blanks without advance.
    if (character < U' ' || mFace->Has(character)) return *mFace;
    const auto& fallback = Typeface::Default();
    return fallback && fallback->Has(character) ? *fallback : *mFace;
}

void Font::RequestCharacters(std::string_view text, int size, FontStyle style) {
    bool rebuilt = false;
    while (!text.empty()) {
        const char32_t character = PopCharacter(text);
        const GlyphAtlas::Key key = KeyOf(character, size, style);
        // Touching marks a present glyph as wanted now, so a rebuild caused by a later character
        // of this text keeps it.
        if (!mAtlas->Touch(key)) rebuilt |= mAtlas->Add(key, FaceFor(character).Draw(character, Limited(size), style));
    }
    // Raised once, after the whole text is in. It stays the last step, since a handler may destroy
    // the font.
    if (rebuilt) OnTextureRebuilt()(*this);
}

const Glyph* Font::FindGlyph(char32_t character, int size, FontStyle style) const {
    return mAtlas->Find(KeyOf(character, size, style));
}

int Font::Advance(char32_t character, int size, FontStyle style) const {
    const Glyph* glyph = FindGlyph(character, size, style);
    return glyph ? glyph->advance : FaceFor(character).Advance(character, Limited(size), style);
}

bool Font::HasCharacter(char32_t character) const {
    return FaceFor(character).Has(character);
}

int Font::Ascent(int size) const {
    return mFace->Ascent(Limited(size));
}

int Font::LineHeight(int size) const {
    return mFace->LineHeight(Limited(size));
}

Texture2D& Font::GetTexture() {
    return mAtlas->GetTexture();
}

Material& Font::GetMaterial() {
    if (!mMaterial) {
        mMaterial = MakeAsset<Material>(&Shader::Text());
        mMaterial->SetName("Font Material");
    }
    // Set on every call, because the atlas makes a new texture if the old one was destroyed.
    mMaterial->SetMainTexture(&GetTexture());
    return *mMaterial;
}

size_t Font::MemorySize() const {
    return sizeof(Font) + mFace->FileSize();
}

}  // namespace vyr
