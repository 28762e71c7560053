#pragma once

#include "foundation/diagnostics/stat_helper.h"
#include "foundation/log/ylog.h"

// What the sources of the builders and the models have in common.

namespace vyr {

// The assets that model bundles hold under fixed names.
inline constexpr std::string_view kSkeletonAsset = "characterbase";
inline constexpr std::string_view kMeshHolderAsset = "meshHolder";

/// A debug line that is written only while model debugging is on.
template <class... Args>
void LogModelDebug(std::string_view pattern, const Args&... args) {
    if (StatHelper::GetOpenLogModelDebug()) YLog::LogDebug(pattern, args...);
}

}  // namespace vyr
