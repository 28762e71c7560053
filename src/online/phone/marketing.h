#pragma once

#include "foundation/common/singleton.h"

namespace vyr {

// Each operation is one call of the host, whose failure reaches the caller as an `Error`.

class ReYunTrackHelper : public Singleton<ReYunTrackHelper> {
public:
    /// Starts the tracking for the game's channel.
    void InitReYunTrack();
};

class GoogleAds : public Singleton<GoogleAds> {
public:
    void OpenGoogleAds();
};

}  // namespace vyr
