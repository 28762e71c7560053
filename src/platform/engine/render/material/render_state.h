/*
 * Holds the blending, depth, culling, write mask and depth offset settings of a draw as one value,
 * which compares field by field and whose defaults suit an opaque surface.
 */
#pragma once

#include <cstdint>

namespace vyr {

enum class BlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    DstColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
};
enum class DepthTest : uint8_t { Less, Equal, LEqual, Greater, NotEqual, GEqual, Always };
enum class CullMode : uint8_t { Off, Back, Front };

/// How a pass's pixels meet those that are there.
struct RenderState {
    struct Blend {
        // One and Zero give source * 1 + destination * 0, so the new pixel replaces the old one.
        BlendFactor source = BlendFactor::One;
        BlendFactor destination = BlendFactor::Zero;
        bool operator==(const Blend&) const = default;
    };

    Blend color_blend;
    Blend alpha_blend;
    DepthTest depth_test = DepthTest::LEqual;
    bool depth_write = true;
    CullMode cull = CullMode::Back;
    bool write_color = true;
    bool write_alpha = true;
    float offset_factor = 0;
    float offset_units = 0;

    bool operator==(const RenderState&) const = default;
};

}  // namespace vyr
