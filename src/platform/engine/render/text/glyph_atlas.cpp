/*
 * Packs glyphs into one square texture and keeps their coverage in main memory, so that a new
 * layout needs no outlines. `Add` stores an entry and tries to place it; failing that, `Rebuild`
 * drops what this frame has not wanted, may double the side, and has `LayOut` place the rest
 * afresh.
 */
#include "platform/engine/render/text/glyph_atlas.h"

#include <algorithm>

#include "platform/engine/frame/time.h"

namespace vyr {
namespace {

constexpr int kMaxSide = 4096;
/// Up to this size growing is cheaper than making everyone ask for their characters again and again.
constexpr int kEagerSide = 1024;
/// Keeps filtering from reaching into a neighbour.
constexpr int kGap = 1;
/// Shelves come in heights that are multiples of this.
constexpr int kShelfStep = 4;

}  // namespace

Texture2D& GlyphAtlas::GetTexture() {
    if (!mTexture) {
        mTexture = MakeAsset<Texture2D>(1, 1, TextureFormat::Alpha8);
        mTexture->SetName("Font Texture");
        mTexture->SetWrap(TextureWrap::Clamp);
        // Replaces the 1 x 1 image and draws again the entries that outlived a destroyed texture.
        LayOut();
    }
    return *mTexture;
}

const Glyph* GlyphAtlas::Find(Key key) const {
    const auto found = mEntries.find(key);
    return found == mEntries.end() ? nullptr : &found->second.glyph;
}

bool GlyphAtlas::Touch(Key key) {
    const auto found = mEntries.find(key);
    if (found == mEntries.end()) return false;
    found->second.last_wanted = Time::FrameCount();
    return true;
}

bool GlyphAtlas::Add(Key key, Typeface::Drawn drawn) {
    GetTexture();
    Entry& entry = mEntries[key] = {std::move(drawn), Time::FrameCount()};
    // After an overflow no more rebuilds are tried in this frame: everything wanted in it would be
    // kept, and the layout would fail again.
    if (Place(entry) || mOverflowFrame == Time::FrameCount()) return false;
    Rebuild();
    return true;
}

bool GlyphAtlas::Place(Entry& entry) {
    const Image& coverage = entry.coverage;
    entry.glyph.uv = {};
    if (coverage.IsEmpty()) return true;

    const int width = coverage.Width() + kGap;
    // Rounds up to a shelf height: 13 rows and the gap make 14, which becomes 16. Only shelves of
    // exactly that height are considered.
    const int height = (coverage.Height() + kGap + kShelfStep - 1) / kShelfStep * kShelfStep;
    auto shelf = std::ranges::find_if(
        mShelves, [&](const Shelf& each) { return each.height == height && each.used_width + width <= mSide; });
    if (shelf == mShelves.end()) {
        const int y = mShelves.empty() ? kGap : mShelves.back().y + mShelves.back().height;
        if (y + height > mSide || kGap + width > mSide) return false;
        shelf = mShelves.insert(mShelves.end(), {y, height, kGap});
    }

    mTexture->Paste(coverage, shelf->used_width, shelf->y);
    mTexture->Apply();
    const float texel = 1.0f / mSide;
    entry.glyph.uv = {shelf->used_width * texel, shelf->y * texel, coverage.Width() * texel, coverage.Height() * texel};
    shelf->used_width += width;
    return true;
}

void GlyphAtlas::Rebuild() {
    std::erase_if(mEntries, [](const auto& item) { return item.second.last_wanted != Time::FrameCount(); });
    size_t area = 0;
    for (const auto& [key, entry] : mEntries) area += entry.coverage.Pixels().size();
    // Crowded means more than a third full, at side 256 from 21846 pixels on. Below `kEagerSide`
    // the side doubles in either case.
    const bool crowded = area * 3 > static_cast<size_t>(mSide) * mSide;
    if (mSide < (crowded ? kMaxSide : kEagerSide)) mSide *= 2;

    while (!LayOut()) {
        if (mSide == kMaxSide) {
            // What did fit stays placed; the others keep an empty `uv`.
            mOverflowFrame = Time::FrameCount();
            return;
        }
        mSide *= 2;
    }
}

bool GlyphAtlas::LayOut() {
    mTexture->SetImage(Image(mSide, mSide, TextureFormat::Alpha8));
    mShelves.clear();
    bool all_fit = true;
    // `&=` does not stop at the first failure, so smaller glyphs still get their place.
    for (auto& [key, entry] : mEntries) all_fit &= Place(entry);
    return all_fit;
}

}  // namespace vyr
