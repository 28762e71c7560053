/*
 * Requests merely set a flag, which the per-frame check turns into a coroutine that unloads,
 * waits, trims the heap and restarts the delay. A low-memory warning starts the same coroutine
 * without looking at the flag or the delay.
 */
#include "client/core/runtime/memory_policy.h"

#include <malloc.h>

#include "client/core/runtime/client_runtime.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "platform/base/number.h"
#include "platform/engine/assets/resources.h"
#include "platform/engine/frame/time.h"
#include "platform/host/engine3d_helper.h"

namespace vyr {

void MemoryPolicy::UnloadUnusedAssets(int32_t weight) {
    if (ClientRuntime::IsLoadingScene) return;
    mNeedUnloadUnusedAssets = true;
    mNeedUnloadUnusedAssetsWeight += weight;
}

void MemoryPolicy::CheckUnloadUnusedAssets() {
    const float now = Time::RealTime();
    if (now - mLastGcTime < mGCDelayTime) return;
    // The delay restarts even when nothing is wanted: at 300 seconds, a request made 1 second
    // after this check waits about 299 more.
    mLastGcTime = now;
    if (mNeedUnloadUnusedAssets) DoUnloadUnusedAssets();
}

void MemoryPolicy::DoUnloadUnusedAssets() {
    Util::StartCoroutineFunc(IUnloadUnusedAssets());
}

Task MemoryPolicy::IUnloadUnusedAssets() {
    // Cleared before the wait, so that a request made while the unload is running survives for a
    // later check.
    mNeedUnloadUnusedAssets = false;
    mNeedUnloadUnusedAssetsWeight = 0;
    const std::shared_ptr<Operation> unload = Resources::UnloadUnusedAssets();
    co_await WaitFor(unload);
    // The memory of what was unloaded is freed at the end of that frame.
    co_await NextFrame();
    DoGCCollect();
    mLastGcTime = Time::RealTime();
}

void MemoryPolicy::DoGCCollect() {
    malloc_trim(0);
}

void MemoryPolicy::GetMemWarning() {
    if (mGetMemWarning) return;
    YLog::LogWarning("KeyPath: GetMemWarning, do UnloadUnusedAssets and GC, Memory : {0}",
                     ToInt(Engine3DHelper::getNativeHeapAllocateSize()));
    DoUnloadUnusedAssets();
    LuaScriptMgr::Instance().LuaGC();
    mGetMemWarning = true;
}

}  // namespace vyr
