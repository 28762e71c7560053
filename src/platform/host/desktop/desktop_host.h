#pragma once

#include "platform/host/host_channel.h"

namespace vyr {

/// The host on a desktop. It answers for the device, its storage, the clipboard, packaged files and HTTP for real.
/// It accepts the calls to a phone's SDKs, and reports failure to whoever waits for one of them.
class DesktopHost final : public HostActivity {
public:
    HostValue Invoke(const HostCall& call) override;
};

}  // namespace vyr
