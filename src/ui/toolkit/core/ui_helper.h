#pragma once

#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/format.h"
#include "platform/base/immortal.h"
#include "platform/base/math.h"
#include "platform/engine/object/handle.h"
#include "platform/lua/reference.h"

namespace vyr {

class Camera;
class SceneObject;

/// How the toolkit reaches the game's services. The UI resource manager sets the hooks; until then they do nothing.
class UIHelper {
public:
    /// Takes the finished line.
    using LogHook = Event<const std::string&>;
    using CallHook = std::function<std::vector<lua::Value>(const lua::Function&, const std::vector<lua::Value>&)>;

    // References, because scripts can put their own functions here, and those must not be released at exit.
    static Event<const std::string&>& doLuaString;
    /// May be empty.
    static CallHook& callLuaFunction;
    static LogHook& log;
    static LogHook& logError;
    static LogHook& logWarning;
    static LogHook& logDebug;
    static LogHook& ifLog;

    /// The camera of the 2D UI.
    static inline Handle<Camera> uiCamera;
    static inline int version = 38074;
    /// Logs the characters that a bitmap font lacks.
    static bool& openInterceptChar;

    // Kept for the scripts.
    static bool& openUIProfiler;
    static inline bool createContent = false;
    static inline bool openDetailProfiler = false;
    static inline bool openPanelProfiler = false;
    static inline bool openUIRectProfiler = false;
    static inline bool openUIRichLabelProfiler = false;
    static inline Handle<SceneObject> uiRoot;

    static void Log(std::string_view pattern, const auto&... args) { Write(log, pattern, args...); }
    static void LogWarning(std::string_view pattern, const auto&... args) { Write(logWarning, pattern, args...); }
    static void LogError(std::string_view pattern, const auto&... args) { Write(logError, pattern, args...); }
    static void LogDebug(std::string_view pattern, const auto&... args) { Write(logDebug, pattern, args...); }
    static void IfLog(std::string_view pattern, const auto&... args) { Write(ifLog, pattern, args...); }
    static void ErrorShowWindow(std::string_view errString) { Log(errString); }

    /// The debug switch of the event camera beside `uiCamera`; false, and not settable, without one.
    static bool DebugCamera();
    static void SetDebugCamera(bool debug);
    /// In screen pixels.
    static Vector2 GetLastTouchPosition();
    /// "A()->B()" when A called B and B calls this. Functions whose names cannot be found are left out.
    static std::string GetStackTraceModelName();
    static void PrintLuaStack();

    // Profiler sampling is switched off.
    static void BeginSample(std::string_view /*content*/, std::string_view /*name*/) {}
    static void EndSample() {}

private:
    static void Write(const LogHook& hook, std::string_view pattern, const auto&... args) {
        if (hook) hook(Format(pattern, args...));
    }
};

}  // namespace vyr
