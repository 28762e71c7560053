#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/text/typeface.h"
#include "platform/engine/render/texture/texture_2d.h"

namespace vyr {

/// A font's texture and the glyphs in it, packed on shelves.
class GlyphAtlas {
public:
    using Key = uint64_t;

    GlyphAtlas() { GetTexture(); }

    /// Made again, with its glyphs, if someone has destroyed it.
    Texture2D& GetTexture();
    const Glyph* Find(Key key) const;
    /// Notes that the glyph is wanted in this frame; false when it is not there.
    bool Touch(Key key);
    /// True when the texture had to be laid out anew. A glyph for which even the largest texture has no room stays
    /// blank until the next time.
    bool Add(Key key, Typeface::Drawn drawn);

private:
    struct Entry : Typeface::Drawn {
        int last_wanted = 0;
    };
    struct Shelf {
        int y, height, used_width;
    };

    bool Place(Entry& entry);
    /// Drops the glyphs of earlier frames, and grows until the others leave room to spare.
    void Rebuild();
    /// Draws all glyphs into a fresh texture; false when some do not fit.
    bool LayOut();

    Ref<Texture2D> mTexture;
    int mSide = 256;
    std::unordered_map<Key, Entry> mEntries;
    std::vector<Shelf> mShelves;
    int mOverflowFrame = -1;  ///< The last frame whose glyphs did not fit at all.
};

}  // namespace vyr
