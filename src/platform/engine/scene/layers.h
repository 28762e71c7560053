#pragma once

#include <cstdint>
#include <string_view>

namespace vyr {

/// One bit for each layer.
using LayerMask = uint32_t;

/// The fixed table of layers by which cameras, lights and ray casts choose objects.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr LayerMask kAll = ~LayerMask{0};

    /// -1 for an unknown name.
    static int Find(std::string_view name);
    /// Empty for a layer without a name.
    static std::string_view Name(int layer);
    /// Defined for any number: -1 gives the last, unnamed layer.
    static constexpr LayerMask Mask(int layer) { return LayerMask{1} << (layer & (kCount - 1)); }
};

}  // namespace vyr
