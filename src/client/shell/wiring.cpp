#include "client/shell/wiring.h"

#include "client/core/config/client_info.h"
#include "client/core/core_hooks.h"
#include "client/core/quality/smooth_module.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/foundation_hooks.h"
#include "foundation/log/ylog.h"
#include "platform/host/host_hooks.h"

namespace vyr {
namespace {

// One function for each layer that is called. It sets the hooks of all the layers below that lead to it.

void WireFoundation() {
    HostHooks::Get().log = [](const std::string& line) { YLog::Log(line); };
}

void WireCore() {
    FoundationHooks& foundation = FoundationHooks::Get();
    foundation.lua_traceback = [] { return LuaScriptMgr::Instance().Traceback(); };
    foundation.resource_server = [](bool backup) {
        return ResourceServer{backup ? ClientInfo::resRootBak : ClientInfo::resRoot, ClientInfo::bOpenUrlRewrite};
    };
    foundation.error_url = [] { return ClientInfo::error_url; };
    foundation.smooth_level = [] { return SmoothModule::Instance().GetSmoothLevel(); };
}

}  // namespace

void WireLayers() {
    WireFoundation();
    WireCore();
}

}  // namespace vyr
