#pragma once

#include <memory>

#include "platform/engine/render/text/font.h"
#include "platform/engine/render/texture/image.h"

struct FT_FaceRec_;

namespace vyr {

/// The outlines of a font file. Sizes must lie within 1..`Font::kMaxSize`. Main thread only.
class Typeface {
public:
    /// A glyph without its `uv`, and its coverage in Alpha8: empty for a blank or a damaged outline.
    struct Drawn {
        Glyph glyph;
        Image coverage;
    };

    /// Throws `Error` for a file that is no scalable font.
    explicit Typeface(Bytes file);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    /// Null when the default font is not installed.
    static const std::shared_ptr<Typeface>& Default();

    bool Has(char32_t character) const;
    int Advance(char32_t character, int size, FontStyle style);
    Drawn Draw(char32_t character, int size, FontStyle style);
    int Ascent(int size) const;
    int LineHeight(int size) const;
    size_t FileSize() const { return mFile.size(); }

private:
    /// Puts the styled outline into the face's glyph slot.
    bool Load(char32_t character, int size, FontStyle style);

    const Bytes mFile;
    FT_FaceRec_* mFace = nullptr;
    int mSize = 0;
};

}  // namespace vyr
