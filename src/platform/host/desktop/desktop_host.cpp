/*
 * Answers a host call by the name of its method. A fixed answer in the settings wins, and the
 * method itself then does not run; otherwise the name is looked up in one table, which is built
 * when a call first needs it and kept from then on.
 */
#include "platform/host/desktop/desktop_host.h"

#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/base/settings.h"
#include "platform/host/desktop/host_methods.h"

namespace vyr {
namespace {

// `Add` does not replace an entry, so if two topics used the same name, the one added first would
// answer.
struct AllMethods : HostMethods {
    AllMethods() {
        AddDeviceMethods(*this);
        AddDesktopMethods(*this);
        AddServiceMethods(*this);
        AddSdkMethods(*this);
    }
};

}  // namespace

HostValue HostMethods::Invoke(const HostCall& call) const {
    const auto method = mMethods.find(call.method);
    if (method == mMethods.end()) throw Error("The host has no method \"{0}\"", call.method);
    return method->second(call);
}

HostValue DesktopHost::Invoke(const HostCall& call) {
    const auto& answers = Settings::Current().host.answers;
    if (const auto fixed = answers.find(call.method); fixed != answers.end()) return fixed->second;
    return Immortal<AllMethods>().Invoke(call);
}

}  // namespace vyr
