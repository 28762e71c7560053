#pragma once

#include <functional>
#include <map>

#include "platform/host/host_channel.h"

namespace vyr {

/// The desktop host's methods by name. Each topic adds its own.
class HostMethods {
public:
    /// `method` takes the `HostCall` or nothing, and returns what a `HostValue` can hold or nothing.
    template <class F>
    void Add(std::string_view name, F method) {
        mMethods.emplace(name, [method](const HostCall& call) -> HostValue {
            if constexpr (std::is_invocable_v<F>) {
                return Result(method);
            } else {
                return Result([&] { return method(call); });
            }
        });
    }

    /// Throws `Error` for an unknown method.
    HostValue Invoke(const HostCall& call) const;

private:
    template <class F>
    static HostValue Result(const F& method) {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            method();
            return {};
        } else {
            return method();
        }
    }

    std::map<std::string_view, std::function<HostValue(const HostCall&)>> mMethods;
};

/// Identity, memory, storage and network.
void AddDeviceMethods(HostMethods& methods);
/// The screen, dialogs, the clipboard and the browser.
void AddDesktopMethods(HostMethods& methods);
/// HTTP and pictures.
void AddServiceMethods(HostMethods& methods);
/// What a phone's SDKs would do.
void AddSdkMethods(HostMethods& methods);

}  // namespace vyr
