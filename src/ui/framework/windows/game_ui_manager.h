#pragma once

#include <memory>
#include <string>

#include "platform/engine/scene/transform.h"

namespace vyr {

class Camera;
class ExUIButton;
class GameUIPanelBase;
class UICamera;
class UIExFrameASprite;
class UILabel;
class UIRoot;
class WidgetPools;
class WindowRegistry;
namespace lua {
class Table;
}

/// The window manager, on the object "GUI". It owns the UI's roots and cameras, and shows and closes the scripts'
/// windows. A window stays transparent until its layout and dependencies are in, and those of its show group too.
class GameUIManager final : public Component {
    VYR_CLASS(GameUIManager, Component);

public:
    /// The size in UI units that every screen shows at least.
    static constexpr int kManualWidth = 1136;
    static constexpr int kManualHeight = 640;

    /// Null before `CreateInstance`.
    static GameUIManager* instance() { return sInstance; }
    /// Its `uiRoot`. Throws `Error` when there is none.
    static SceneObject& RequireRoot();
    /// Builds the 2D root and the manager, unless it exists.
    static void CreateInstance();

    /// A request joins the show group of the one before it when it comes less than this many seconds later.
    static inline float ShowWindowSameTimeLimit = 0.05f;

    Handle<SceneObject> uiRoot;
    Handle<UIRoot> uiRootComponent;
    Handle<SceneObject> uiCamera;
    Handle<Camera> camera;
    Handle<UICamera> mUICamera;
    /// The parent of the window templates.
    Handle<Transform> uiTemplate;
    Handle<SceneObject> uiPoolRoot;

    // Null until `Create3DUI`.
    bool isOpenUiRoot3D = false;
    Handle<SceneObject> uiRoot3D;
    Handle<SceneObject> uiCamera3D;
    Handle<Camera> camera3D;
    Handle<UICamera> mUICamera3D;

    /// How many widgets of each kind are kept ready.
    int32_t UIPoolSize = 20;

    // Kept for the scripts.
    std::string asserUrl;
    int32_t PreloadCachTime = 20;
    bool autoGC = true;

    void Create3DUI();
    /// The height in UI units against which effects are clipped.
    float ActiveHeight() const;

    // Activated, and still under `uiPoolRoot`. Null when the pool is empty.
    ExUIButton* GetButtonFromPool();
    UIExFrameASprite* GetSpriteFromPool();
    UILabel* GetLabelFromPool();

    /// Shows or closes the window that `table` describes. Its lifecycle functions may run inside this call, and may
    /// call it again. Throws `Error`, with nothing changed, when "panel_index" or "panel_time_out" is no number.
    void ShowWindow(const lua::Table& table, bool active);
    /// Null unless the window has been created.
    GameUIPanelBase* GetWindow(int32_t panel_index) const;
    void RemoveWindow(int32_t panel_index);
    /// Takes a fresh copy of a layout for the requests that wait for it, and destroys it when there are none.
    void LoadWindowCallBack(SceneObject* window, const std::string& layout_name);

    GameUIManager();
    ~GameUIManager() override;

private:
    friend class StaticWindow;

    void Init(SceneObject& root);
    void Init3DRoot(SceneObject& root);
    void AdptScreen();
    void OnUpdate() override;

    static inline Handle<GameUIManager> sInstance;

    std::unique_ptr<WidgetPools> mPools;
    std::unique_ptr<WindowRegistry> mWindows;
};

}  // namespace vyr
