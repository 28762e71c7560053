#pragma once

namespace vyr {

/// Sets every hook through which a layer calls one above it. Call it once, before the first frame.
void WireLayers();

}  // namespace vyr
