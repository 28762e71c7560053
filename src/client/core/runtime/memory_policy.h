#pragma once

#include <cstdint>

#include "platform/engine/frame/task.h"

namespace vyr {

/// Decides when the assets that nothing refers to are unloaded. Any number of requests costs one unload, at most once
/// in each delay period.
class MemoryPolicy {
public:
    /// The least number of seconds between two checks that may act.
    static inline double mGCDelayTime = 300;
    static inline bool mNeedUnloadUnusedAssets = true;
    /// The sum of the requests' weights since the last unload began. Like the threshold, it decides nothing.
    static inline int32_t mNeedUnloadUnusedAssetsWeight = 0;
    static inline int32_t mNeedUnloadUnusedAssetsThreshold = 100000;
    /// The real time of the last check that passed the delay, or of the end of the last unload.
    static inline float mLastGcTime = 0;

    /// Asks for an unload. Ignored while a scene loads.
    static void UnloadUnusedAssets(int32_t weight);
    /// Once a frame: starts the unload when one is wanted and the delay has passed.
    static void CheckUnloadUnusedAssets();
    /// Starts the unload at once.
    static void DoUnloadUnusedAssets();
    static Task IUnloadUnusedAssets();
    /// Gives the heap's free pages back to the system. Objects themselves are freed as their last owner lets go.
    static void DoGCCollect();

    /// The host's low-memory warning: unloads and collects Lua's garbage, once in each scene.
    static void GetMemWarning();
    /// A new scene begins.
    static void Reset() { mGetMemWarning = false; }

    static void SetGCDelayTime(double seconds) { mGCDelayTime = seconds; }
    static void SetGCWeightThreshold(int32_t threshold) { mNeedUnloadUnusedAssetsThreshold = threshold; }

private:
    static inline bool mGetMemWarning = false;
};

}  // namespace vyr
