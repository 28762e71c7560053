#pragma once

#include <cstdint>
#include <span>

#include "tools/pack/converter.h"

namespace vyr::pack {

/// The bytes of a ".pak" file that holds `files` under their paths. `seed` is the client's script-package seed.
/// Throws `Error` for a path or a size that the client would refuse.
Bytes WriteScriptPackage(std::span<const PackedFile> files, uint32_t seed);

}  // namespace vyr::pack
