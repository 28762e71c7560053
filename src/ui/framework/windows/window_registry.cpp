/*
 * Keeps a window's record in the loading table until its layout arrives, then in the table of
 * created windows until it is removed. Alongside, a show group holds the record until all members
 * are ready, and then the group is revealed at once. Request enters a window, LoadWindowCallBack
 * creates it, AllResourceReadyCallback reveals or closes it, and Remove takes it out. Scripts run
 * inside these steps and can re-enter the registry, so the order of table updates and calls
 * matters throughout.
 */
#include "ui/framework/windows/window_registry.h"

#include <algorithm>

#include "platform/engine/scene/scene_object.h"
#include "ui/framework/guard.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "ui/framework/windows/game_ui_panel_base.h"

namespace vyr {

void WindowRegistry::Request(const Window& request) {
    if (const auto loading = mLoadingWindow.find(request->PanelIndex); loading != mLoadingWindow.end()) {
        // Copied out of the map, because the erase below would end the life of a reference into
        // it.
        const Window window = loading->second;
        if (request->Active) {
            window->Active = true;
            window->TimeOut = request->TimeOut;
        } else {
            // The load goes on, and finds nobody waiting.
            mLoadingWindow.erase(loading);
            LeaveGroup(window);
        }
    } else if (const Window window = Find(request->PanelIndex); window && window->Exists()) {
        if (window->Closing) {
            // The last request wins. A show is made once the close is done, so that the table hears of it last.
            window->ShowAfterClose = request->Active ? request : nullptr;
        } else {
            ShowWindowPanel(window, request->Active);
        }
    } else {
        // Group and loading entry are in place before the load starts, so a callback that came
        // from within LoadWindow would already find them. A close request for an unknown window
        // takes this path too: the window is created inactive and closed when its group is ready.
        JoinGroup(request);
        mLoadingWindow.emplace(request->PanelIndex, request);
        UIResourceManager::instance().LoadWindow(request);
    }
}

WindowRegistry::Window WindowRegistry::Find(int32_t index) const {
    const auto found = mUIStaticWindows.find(index);
    return found == mUIStaticWindows.end() ? nullptr : found->second;
}

GameUIPanelBase* WindowRegistry::GetWindow(int32_t index) const {
    const Window window = Find(index);
    return window ? window->PanelBase.Get() : nullptr;
}

// Creating

void WindowRegistry::LoadWindowCallBack(SceneObject* object, const std::string& layout, SceneObject& root) {
    std::vector<Window> waiting = mLoadingWindow.Values();
    std::erase_if(waiting, [&](const Window& window) { return window->LayoutName != layout; });
    if (waiting.empty() || !object) {
        Destroy(object);
        return YLog::Log("[Key path: err happens!]Instantiate SceneObject Error: Window[{0}] err:{1}", layout,
                         "windowList.Count=0");
    }
    const bool is_shared = waiting.size() > 1;
    // With several takers the original stays a pristine source: were the first to take it, later
    // clones would carry its panel component and its script's changes. The loop clones it after
    // this call, so it relies on Destroy leaving the object usable until then.
    if (is_shared) Destroy(object);
    for (const Window& window : waiting) {
        // The script of an earlier one may have closed it, or had it created.
        const auto loading = mLoadingWindow.find(window->PanelIndex);
        // Comparing the records, and not just the index, also catches a window that was closed and
        // requested anew by an earlier script.
        if (loading == mLoadingWindow.end() || loading->second != window) continue;
        mLoadingWindow.erase(loading);
        InitWindow(is_shared ? *object->Clone() : *object, window, root);
    }
}

void WindowRegistry::InitWindow(SceneObject& object, const Window& window, SceneObject& root) {
    window->Attach(object, root);
    // False means that another record held this index and has just been replaced. Remove compares
    // records before it erases, so the old one cannot take the new one's entry with it.
    if (!mUIStaticWindows.insert_or_assign(window->PanelIndex, window).second) {
        YLog::Log("[Key path: err happens!]Warning...........Show Panel may error {0}", *window->LayoutName);
    }
    object.SetActive(window->Active);
    if (window->Exists()) window->PanelBase->InitGameUIPanelBase();
    if (window->Exists()) window->PanelBase->OnShow();
    // Comes after the scripts' calls, so that widgets they have added or activated are held back
    // as well.
    if (window->Exists()) window->Conceal();
    // Harmless if a script has removed the window by now: its group is then kNoGroup, and the
    // check below finds nothing.
    window->LayoutReady = true;
    AllResourceReadyCallback(window->WindowGroup);
}

// Showing and closing

void WindowRegistry::ShowWindowPanel(const Window& window, bool active) {
    LogFailureOf(LL_ERROR, "GameUIManager Exception: {0}", [&] {
        if (active) {
            // A window that a close request has created is wanted after all.
            window->Active = true;
            window->OBJ->SetActive(true);
            if (window->PanelBase) window->PanelBase->OnShow();
        } else if (!std::exchange(window->Closing, true)) {
            window->PanelBase->OnClose();
            Remove(window);
        }
    });
}

void WindowRegistry::RemoveWindow(int32_t index) {
    const Window window = Find(index);
    if (window && window->PanelBase && !std::exchange(window->Closing, true)) Remove(window);
}

void WindowRegistry::Remove(const Window& window) {
    if (window->Exists() && window->OBJ->ActiveSelf()) window->PanelBase->OnClose();
    if (window->PanelBase) window->PanelBase->OnRemove();
    // The entry stays until "__OnRemove" has run, so a show requested by that script meets Closing
    // and is parked in ShowAfterClose. From here on the index is free, which the renewed Request
    // below needs to start a fresh load.
    if (Find(window->PanelIndex) == window) mUIStaticWindows.erase(window->PanelIndex);
    window->PanelBase = nullptr;
    Destroy(std::exchange(window->OBJ, nullptr));
    LeaveGroup(window);
    UIResourceManager::instance().TryUnloadUIResouce(/*force=*/false);
    if (const Window again = std::exchange(window->ShowAfterClose, nullptr)) {
        // Other requests may have overwritten the resource manager's fields since this one was
        // made, so they are set again right before the load.
        again->OfferDependencies();
        Request(again);
    }
}

// Show groups

void WindowRegistry::JoinGroup(const Window& window) {
    const auto newest = mWindowGroupShowList.find(WindowGroupKey);
    // Measured from the group's last member, not its first. With a limit of 0.05, requests at
    // 1.00, 1.04 and 1.08 share one group although they span 0.08 seconds. Once the newest group
    // has been revealed it is no longer in the map, and the next request opens another.
    const bool joins = newest != mWindowGroupShowList.end() &&
                       window->ShowTime - newest->second.back()->ShowTime < GameUIManager::ShowWindowSameTimeLimit;
    window->WindowGroup = joins ? WindowGroupKey : ++WindowGroupKey;
    mWindowGroupShowList[window->WindowGroup].push_back(window);
}

void WindowRegistry::LeaveGroup(const Window& window) {
    const auto group = mWindowGroupShowList.find(std::exchange(window->WindowGroup, StaticWindow::kNoGroup));
    if (group == mWindowGroupShowList.end()) return;
    std::erase(group->second, window);
    // The leaver may have been the one that the rest waited for. An emptied group passes the check
    // too and is thereby dropped, which keeps `back()` in JoinGroup valid.
    AllResourceReadyCallback(group->first);
}

void WindowRegistry::AllResourceReadyCallback(int32_t group) {
    const auto found = mWindowGroupShowList.find(group);
    if (found == mWindowGroupShowList.end() || !std::ranges::all_of(found->second, &StaticWindow::IsReady)) return;
    // Dropped first: a window that these scripts ask for starts a group of its own.
    const std::vector<Window> members = std::move(mWindowGroupShowList.extract(found).mapped());
    for (const Window& window : members) {
        // The script of an earlier member may have removed this one or begun to close it.
        if (!window->Exists() || window->Closing) continue;
        if (window->Active) {
            window->InitWindowResource();
        } else {
            ShowWindowPanel(window, /*active=*/false);
        }
    }
}

}  // namespace vyr
