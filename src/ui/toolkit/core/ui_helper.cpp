/*
 * Holds the storage behind the toolkit's static hooks and passes camera, touch and script requests
 * on to the classes that answer them. It also reads the native call stack and turns it into a
 * chain of bare function names, with FunctionName resolving one address at a time.
 */
#include "ui/toolkit/core/ui_helper.h"

#include <array>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include "client/core/config/service_config.h"
#include "client/core/script/lua_script_mgr.h"
#include "platform/base/text.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/events/ui_camera.h"

namespace vyr {
namespace {

/// A function whose name is any part of this is left out of a call chain.
constexpr std::string_view kSkippedCallers = "ResponseWrite,ResponseWriteError,";
// In a deeper stack the outermost callers are missing from the chain.
constexpr int kMaxCallers = 64;

struct Hooks {
    Event<const std::string&> do_lua_string;
    UIHelper::CallHook call_lua_function;
    UIHelper::LogHook log, error, warning, debug, if_log;
};

/// The bare name of the function at `address`; empty when it is not known.
std::string FunctionName(void* address) {
    Dl_info info;
    // dladdr can succeed with only the library known, and then the symbol name is null.
    if (!dladdr(address, &info) || !info.dli_sname) return {};
    // The demangler allocates with malloc, hence std::free. It gives null for a plain C name,
    // which is then used as it stands.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, nullptr), std::free);
    std::string_view name = readable ? readable.get() : info.dli_sname;
    // "void vyr::Show<int>(int)" is cut to "void vyr::Show" and then, after the last colon or
    // space, to "Show". Without either, npos + 1 is 0 and the whole name stays.
    name = name.substr(0, name.find_first_of("(<["));
    return std::string(name.substr(name.find_last_of(": ") + 1));
}

// Looks the component up on each call, so a change of uiCamera takes effect at once.
UICamera* EventCamera() {
    return UIHelper::uiCamera ? UIHelper::uiCamera->GetSceneObject().GetComponent<UICamera>() : nullptr;
}

}  // namespace

// These hooks all refer into one Hooks object, so assigning through a reference replaces the
// shared hook itself.
Event<const std::string&>& UIHelper::doLuaString = Immortal<Hooks>().do_lua_string;
UIHelper::CallHook& UIHelper::callLuaFunction = Immortal<Hooks>().call_lua_function;
UIHelper::LogHook& UIHelper::log = Immortal<Hooks>().log;
UIHelper::LogHook& UIHelper::logError = Immortal<Hooks>().error;
UIHelper::LogHook& UIHelper::logWarning = Immortal<Hooks>().warning;
UIHelper::LogHook& UIHelper::logDebug = Immortal<Hooks>().debug;
UIHelper::LogHook& UIHelper::ifLog = Immortal<Hooks>().if_log;
bool& UIHelper::openInterceptChar = UIHelperConfig::openInterceptChar;
bool& UIHelper::openUIProfiler = UIHelperConfig::openUIProfiler;

bool UIHelper::DebugCamera() {
    return EventCamera() && EventCamera()->debug;
}

void UIHelper::SetDebugCamera(bool debug) {
    if (UICamera* camera = EventCamera()) camera->debug = debug;
}

Vector2 UIHelper::GetLastTouchPosition() {
    return UICamera::LastEventPosition();
}

std::string UIHelper::GetStackTraceModelName() {
    std::array<void*, kMaxCallers> frames;
    std::string chain;
    for (void* frame : std::span(frames).first(backtrace(frames.data(), kMaxCallers))) {
        const std::string name = FunctionName(frame);
        if (name == __func__) {
            // The innermost frames come first, so what was gathered up to this function is dropped
            // and only its callers remain.
            chain.clear();
        } else if (!Contains(kSkippedCallers, name)) {
            // Later frames are callers of earlier ones and go in front. An unresolved frame has an
            // empty name, which counts as part of kSkippedCallers and so never gets here.
            chain = name + (chain.empty() ? "()" : "()->") + chain;
        }
    }
    return chain;
}

void UIHelper::PrintLuaStack() {
    LuaScriptMgr::Instance().DoString("loginfo(debug.traceback())");
}

}  // namespace vyr
