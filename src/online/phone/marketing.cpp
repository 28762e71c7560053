#include "online/phone/marketing.h"

#include "client/core/config/client_info.h"
#include "foundation/log/ylog.h"
#include "platform/host/host_channel.h"

namespace vyr {

void ReYunTrackHelper::InitReYunTrack() {
    YLog::Log("ReYunTrack init");
    HostChannel::Call("ReYunTrack_Init", ClientInfo::DitchName);
}

void GoogleAds::OpenGoogleAds() {
    YLog::Log("OpenGoogleAds");
    HostChannel::Call("OpenGoogleAds");
}

}  // namespace vyr
