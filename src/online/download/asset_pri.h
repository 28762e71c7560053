#pragma once

namespace vyr {

/// How urgent an asset is. The load scheduler starts the lower value first, the download queue the higher.
enum class AssetPRI {
    DownloadPRI_Necessary = 0,
    DownloadPRI_Superlative = 1,
    DownloadPRI_High = 2,
    DownloadPRI_Common = 3,
    DownloadPRI_Low = 4,
};

}  // namespace vyr
