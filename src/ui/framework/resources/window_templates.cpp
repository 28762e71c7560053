/*
 * Serves each layout request with a clone of an inactive prototype, loading the bundle only when
 * no prototype is kept. Request either clones at once or starts a batch that ends in
 * LoadWindowEnd, and both routes finish in HandOverCopy, which renews the keep-alive. An entry
 * exists from the first request on, so it can expire before its prototype arrives.
 */
#include "ui/framework/resources/window_templates.h"

#include <algorithm>

#include "assets/loading/www_loader_batch.h"
#include "client/core/runtime/memory_policy.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/framework/guard.h"
#include "ui/framework/resources/ui_load_resource.h"
#include "ui/framework/windows/game_ui_manager.h"

namespace vyr {
namespace {

constexpr int kUnloadWeight = 1;

GameUIManager& WindowManager() {
    GameUIManager* manager = GameUIManager::instance();
    if (!manager) throw Error("There is no window manager");
    return *manager;
}

}  // namespace

void WindowTemplates::Request(const std::string& layout, float keep_alive) {
    const auto [found, is_new] = mWindowTemplate.try_emplace(layout);
    WindowTemplateInfo& entry = found->second;
    // A repeated request during the load keeps the first keep-alive but restarts the clock below.
    // It also starts its own batch, so every request whose load succeeds gets its own copy.
    if (is_new || entry.windowObj) entry.timeOut = keep_alive;
    if (entry.windowObj) return HandOverCopy(layout, entry);

    entry.startTime = Time::RealTime();
    mBundles.AddWWWLoaderQueueToBatch(UILoadResource::LayoutPath(layout), [this, layout](WWWLoaderBatch& batch) {
        LogFailureOf(LL_WARNING, "{0}",
                     [&] { LoadWindowEnd(layout, *batch.dependentLoaderQueue().front().MainLoader); });
    });
}

void WindowTemplates::LoadWindowEnd(const std::string& layout, WWWLoader& loader) {
    // With two loads of one layout under way, the first to finish makes the prototype and the
    // second only clones it.
    if (const auto kept = mWindowTemplate.find(layout); kept != mWindowTemplate.end() && kept->second.windowObj) {
        return HandOverCopy(layout, kept->second);
    }
    const Ref<ObjectTemplate> source = loader.Load<ObjectTemplate>(layout);
    if (!source) throw Error("{0} has no template \"{1}\"", loader.url(), layout);
    SceneObject& prototype = *source->Instantiate(WindowManager().uiTemplate);
    prototype.SetName(layout);
    prototype.SetActive(false);

    // The entry may have expired during the load. It then comes back without a keep-alive.
    WindowTemplateInfo& entry = mWindowTemplate[layout];
    entry.windowObj = &prototype;
    HandOverCopy(layout, entry);
}

void WindowTemplates::HandOverCopy(const std::string& layout, WindowTemplateInfo& entry) {
    entry.startTime = Time::RealTime();
    WindowManager().LoadWindowCallBack(entry.windowObj->Clone(), layout);
}

void WindowTemplates::ReleaseOneExpired(float now) {
    // The comparison is strict: last used at 100 with a keep-alive of 30, an entry stays at 130
    // and goes at 131.
    const auto expired = std::ranges::find_if(
        mWindowTemplate, [now](const auto& named) { return now - named.second.startTime > named.second.timeOut; });
    if (expired == mWindowTemplate.end()) return;
    Destroy(expired->second.windowObj);
    mWindowTemplate.erase(expired);
    MemoryPolicy::UnloadUnusedAssets(kUnloadWeight);
}

void WindowTemplates::Clear() {
    // Loads under way are not cancelled. One that finishes later makes a new entry, whose
    // keep-alive is 0.
    for (const auto& [layout, entry] : mWindowTemplate) Destroy(entry.windowObj);
    mWindowTemplate.clear();
}

}  // namespace vyr
