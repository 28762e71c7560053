#pragma once

#include <memory>
#include <string_view>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/base/text.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class GlyphAtlas;
class Material;
class Texture2D;
class Typeface;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// One character at one size and style, in pixels from the pen's place on the baseline, with Y up.
struct Glyph {
    int advance = 0;
    /// Empty for a blank.
    Rect box;
    /// Where `box` lies in the font's texture, upright.
    Rect uv;
};

/// A scalable font that draws characters into its texture as they are asked for. Characters that it lacks come from
/// the default font. Sizes are pixels to the em, kept within 1..`kMaxSize`.
class Font final : public Asset {
    VYR_CLASS(Font, Asset);

public:
    static constexpr int kMaxSize = 500;

    /// From a TrueType or OpenType file, or the first font of a collection. Throws `Error` for a damaged one.
    static Ref<Font> FromBytes(Bytes file);
    /// The system's font with Latin and Chinese characters; null when it is not installed.
    static Font* Default();
    explicit Font(std::shared_ptr<Typeface> face);
    ~Font() override;

    /// Raised from inside `RequestCharacters` when the texture was full and has been laid out anew: every `uv` has
    /// changed, and only the characters requested during this frame are left. Handlers may request more.
    static Event<Font&>& OnTextureRebuilt();

    /// Puts the characters into the texture. Allocates nothing for those that are there.
    void RequestCharacters(std::string_view text, int size, FontStyle style = FontStyle::Normal);
    /// Null unless the character is in the texture. Good until the next request.
    const Glyph* FindGlyph(char32_t character, int size, FontStyle style = FontStyle::Normal) const;
    /// The advance that the glyph has or would have; the texture is left alone.
    int Advance(char32_t character, int size, FontStyle style = FontStyle::Normal) const;
    /// Whether it or the default font has the character.
    bool HasCharacter(char32_t character) const;
    /// From the baseline up to the top of a line.
    int Ascent(int size) const;
    int LineHeight(int size) const;

    /// Alpha8. It stays the same object when it is rebuilt, and may grow.
    Texture2D& GetTexture();
    /// Has the texture, and `Shader::Text` until it is given another.
    Material& GetMaterial();
    size_t MemorySize() const override;

private:
    Typeface& FaceFor(char32_t character) const;
    void OnDestroy() override;

    std::shared_ptr<Typeface> mFace;
    std::unique_ptr<GlyphAtlas> mAtlas;
    Ref<Material> mMaterial;
};

}  // namespace vyr
