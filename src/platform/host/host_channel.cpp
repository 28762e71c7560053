/*
 * Routes outgoing calls to the installed activity, or to the desktop host while none is installed,
 * and brings the host's messages back through the frame loop. The installed pointer is the one
 * piece of state here, and it is read anew for each call, so a change takes effect with the next
 * one.
 */
#include "platform/host/host_channel.h"

#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/base/text.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/object/value.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"
#include "platform/host/desktop/desktop_host.h"

namespace vyr {
namespace {

HostActivity* sInstalled = nullptr;

// Overloads for `std::visit`: the exact ones for nothing and text win over the generic one, which
// is left with booleans and numbers.
struct Literal {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const std::string& text) const { return '"' + text + '"'; }
    std::string operator()(auto value) const { return Format("{0}", value); }
};

}  // namespace

void HostCall::ThrowBadArgument(size_t index) const {
    // Counted from 1 for the reader: index 0 is reported as argument 1.
    throw Error("The host method \"{0}\" got a wrong argument {1}", method, index + 1);
}

std::string ToText(const HostCall& call) {
    std::vector<std::string> args;
    for (const HostValue& arg : call.args) args.push_back(std::visit(Literal(), arg));
    return Format("{0}({1})", call.method, Join(args, ", "));
}

void HostChannel::Send(std::string_view object, std::string_view operation, std::string text) {
    // The closure owns copies, because the views may be gone by the time it runs. The receiver is
    // looked up only then too.
    FrameLoop::Post([object = std::string(object), operation = std::string(operation), text = std::move(text)] {
        SceneObject* const receiver = SceneObject::Find(object);
        if (receiver && receiver->SendMessage(operation, Value(text))) return;
        EngineLog::Warning("The host's message {0} has no receiver on \"{1}\"", operation, object);
    });
}

HostActivity* HostChannel::Install(HostActivity* host) {
    return std::exchange(sInstalled, host);
}

HostValue HostChannel::Invoke(const HostCall& call) {
    return sInstalled ? sInstalled->Invoke(call) : Immortal<DesktopHost>().Invoke(call);
}

void HostChannel::ThrowBadResult(std::string_view method) {
    throw Error("The host method \"{0}\" gave another kind of result than was asked for", method);
}

}  // namespace vyr
