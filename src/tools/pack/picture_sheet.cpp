/*
 * Places pictures in rows on a sheet, trying ever larger sheets until one holds them all, then
 * draws each with a border of `kMargin` pixels. Places count from the top, while the sheet's pixel
 * rows count from the bottom, and `Draw` converts between them.
 */
#include "tools/pack/picture_sheet.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "platform/base/error.h"

namespace vyr::pack {
namespace {

constexpr int kMargin = 1;
constexpr int kMinSide = 16;
constexpr int kMaxSide = 4096;

using Places = std::vector<PictureSheet::Place>;

/// In rows, the tallest pictures first. Nothing when they do not fit.
std::optional<Places> Arrange(const std::vector<Image>& pictures, int width, int height) {
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t i) { return pictures[i].Height(); });

    Places places(pictures.size());
    int x = 0, row_top = 0, row_bottom = 0;
    for (const size_t i : order) {
        const int cell_width = pictures[i].Width() + 2 * kMargin;
        // Two 14 by 14 pictures make cells of 16. On a 16 by 16 sheet the second starts a row that
        // ends at 32, so it fails; on 32 by 16 it lands at (17, 1).
        if (x + cell_width > width) x = 0, row_top = row_bottom;
        row_bottom = std::max(row_bottom, row_top + pictures[i].Height() + 2 * kMargin);
        if (cell_width > width || row_bottom > height) return {};
        places[i] = {x + kMargin, row_top + kMargin};
        x += cell_width;
    }
    return places;
}

/// A transparent pixel takes the colour of a neighbour that shows, since filtering mixes the two.
Color32 BledPixel(const Image& picture, int x, int y) {
    const Color32 own = picture.Pixel(x, y);
    for (int i = 0; own.a == 0 && i < 9; ++i) {
        const Color32 other = picture.Pixel(x + i % 3 - 1, y + i / 3 - 1);
        if (other.a > 0) return {other.r, other.g, other.b, 0};
    }
    return own;
}

void Draw(Image& sheet, const Image& picture, PictureSheet::Place place, bool extrude) {
    // With a sheet 16 high, a place at y 1 and a picture 4 high, this is 11: rows 11 to 14, with
    // the margin in row 15.
    const int bottom = sheet.Height() - place.y - picture.Height();
    for (int y = -kMargin; y < picture.Height() + kMargin; ++y) {
        for (int x = -kMargin; x < picture.Width() + kMargin; ++x) {
            const int from_x = extrude ? std::clamp(x, 0, picture.Width() - 1) : x;
            const int from_y = extrude ? std::clamp(y, 0, picture.Height() - 1) : y;
            sheet.SetPixel(place.x + x, bottom + y, BledPixel(picture, from_x, from_y));
        }
    }
}

}  // namespace

PictureSheet PictureSheet::Pack(const std::vector<Image>& pictures, bool extrude) {
    // Tries 16 by 16, 32 by 16, 32 by 32 and so on up to 4096 by 4096. No pictures give an empty
    // 16 by 16 sheet.
    for (int width = kMinSide, height = kMinSide; width <= kMaxSide; (height < width ? height : width) *= 2) {
        auto places = Arrange(pictures, width, height);
        if (!places) continue;
        PictureSheet sheet{Image(width, height), std::move(*places)};
        for (size_t i = 0; i < pictures.size(); ++i) Draw(sheet.image, pictures[i], sheet.places[i], extrude);
        return sheet;
    }
    throw Error("the pictures do not fit into {0} x {0} pixels", kMaxSide);
}

}  // namespace vyr::pack
