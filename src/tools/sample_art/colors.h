/*
 * Names the colours that the models tint their solids with, and gathers them into one palette.
 * Each constant is also listed in SamplePalette, and a new one must be added there as well to be
 * part of it.
 */
#pragma once

#include "tools/art/palette.h"

// The colours of the sample's models.

namespace vyr::art {

inline constexpr Color kSkin = Rgb(0xF6C9A0);
inline constexpr Color kHair = Rgb(0xC8622B);
inline constexpr Color kCloth = Rgb(0x3F7FD6);
inline constexpr Color kCrimson = Rgb(0xD9434A);
inline constexpr Color kLeather = Rgb(0x6B4630);
inline constexpr Color kGold = Rgb(0xF5C443);
inline constexpr Color kSteel = Rgb(0xD5DEE8);
inline constexpr Color kIron = Rgb(0x59616F);
inline constexpr Color kInk = Rgb(0x25232E);
inline constexpr Color kIvory = Rgb(0xFFF8E8);
inline constexpr Color kJelly = Rgb(0x5CD6C8);
inline constexpr Color kFur = Rgb(0x94664B);
inline constexpr Color kPink = Rgb(0xEE9C95);
inline constexpr Color kWood = Rgb(0xB07A45);
inline constexpr Color kLeaf = Rgb(0x72B84A);
inline constexpr Color kSpringLeaf = Rgb(0x9BCF55);
inline constexpr Color kNeedles = Rgb(0x3B8D5A);
inline constexpr Color kStone = Rgb(0xA9ABB0);
inline constexpr Color kDarkStone = Rgb(0x878A94);
inline constexpr Color kMagic = Rgb(0x7FE3FF);

// Built afresh from constants on each call, so the meshes and the picture of the palette agree
// without sharing an object. The order of the list has to be the same for both.
inline Palette SamplePalette() {
    return Palette({kSkin,  kHair, kCloth, kCrimson, kLeather, kGold,       kSteel,   kIron,  kInk,       kIvory,
                    kJelly, kFur,  kPink,  kWood,    kLeaf,    kSpringLeaf, kNeedles, kStone, kDarkStone, kMagic});
}

}  // namespace vyr::art
