#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/ordered_map.h"
#include "ui/framework/windows/static_window.h"

namespace vyr {

/// Takes windows from their requests through their show groups to their removal.
///
/// Every lifecycle call runs a script that may show or close any window. So the tables are brought up to date before
/// each call, records are held by value across it, and what follows it checks that its window is still there.
class WindowRegistry {
public:
    using Window = std::shared_ptr<StaticWindow>;

    /// A request for a window that is loading or exists only changes that one.
    void Request(const Window& request);
    /// `object` becomes the window of the request that waits for the layout. Several get a copy each.
    void LoadWindowCallBack(SceneObject* object, const std::string& layout, SceneObject& root);
    /// Reveals the group if all its members are ready.
    void AllResourceReadyCallback(int32_t group);
    void RemoveWindow(int32_t index);
    GameUIPanelBase* GetWindow(int32_t index) const;

private:
    Window Find(int32_t index) const;
    void InitWindow(SceneObject& object, const Window& window, SceneObject& root);
    void ShowWindowPanel(const Window& window, bool active);
    void Remove(const Window& window);
    void JoinGroup(const Window& window);
    /// The others may be revealed inside this call.
    void LeaveGroup(const Window& window);

    /// Those that have been created, by index.
    std::unordered_map<int32_t, Window> mUIStaticWindows;
    OrderedMap<int32_t, Window> mLoadingWindow;
    /// The groups that wait to be revealed. None is empty.
    std::unordered_map<int32_t, std::vector<Window>> mWindowGroupShowList;
    /// The newest group's.
    int32_t WindowGroupKey = 0;
};

}  // namespace vyr
