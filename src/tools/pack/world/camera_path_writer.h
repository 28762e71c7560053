#pragma once

#include "platform/base/json_fwd.h"
#include "platform/base/text.h"

namespace vyr::pack {

/// The records for a list of camera paths, as docs/content.md describes it. Throws for a bad one.
Bytes WriteCameraPaths(const Json& paths);

}  // namespace vyr::pack
