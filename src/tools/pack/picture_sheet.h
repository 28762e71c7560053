#pragma once

#include <vector>

#include "platform/engine/render/texture/image.h"

namespace vyr::pack {

/// Many pictures in one.
struct PictureSheet {
    /// From the sheet's top left corner.
    struct Place {
        int x = 0;
        int y = 0;
    };

    /// Packs the pictures into the smallest sheet, with sides that are powers of two, in which it finds room. With
    /// `extrude` each picture's edge is repeated around it, so that stretching it never shows what lies beside it.
    /// Throws `Error` when they do not fit.
    static PictureSheet Pack(const std::vector<Image>& pictures, bool extrude);

    Image image;
    /// In the order of the pictures.
    std::vector<Place> places;
};

}  // namespace vyr::pack
