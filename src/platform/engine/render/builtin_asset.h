#pragma once

#include "platform/engine/object/asset.h"

namespace vyr {

/// The asset that the lambda `make` returns: made on first use, and again if someone has destroyed it.
template <class Make>
auto& BuiltinAsset(Make make) {
    static auto& asset = *new decltype(make())();
    if (!asset) asset = make();
    return *asset;
}

}  // namespace vyr
