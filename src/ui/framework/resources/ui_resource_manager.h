#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/core/config/service_config.h"
#include "foundation/common/void_delegate.h"
#include "platform/engine/scene/component.h"
#include "ui/framework/resources/release_table.h"

namespace vyr {

class StaticWindow;
class UIAtlas;
class UIExFrameASprite;
class UILabel;
class UIPanelData;
class UITexture;

/// Owns what windows and widgets load by name: atlases, icons and window templates. It answers the toolkit's hooks.
///
/// Nothing is unloaded when its last user lets go. Atlases are counted by the objects that use them, the rest expire
/// some time after their last use, and a pass releases what is due. A bundle that fails to load never calls back.
class UIResourceManager final : public Component, public UIResourceManagerConfig {
    VYR_CLASS(UIResourceManager, Component);

public:
    /// Creates it when there is none.
    static UIResourceManager& instance();
    /// Makes the manager on the object "UI_Resource" and installs the toolkit's hooks, unless it exists.
    static void CreateInstance();

    /// The least time in seconds between two release passes that are not forced.
    static inline float AtlasRemoveRepeatrate = 1;
    /// Above 0, unused atlases stay while no more than this many atlas and icon bundles are loaded.
    int32_t AtlasMaxCache = 0;
    // The comma-separated dependencies of the window that is about to be loaded, for `readSettingByLua`.
    std::string loadPanelRefAtlas;
    std::string loadPanelRefIcon;

    /// Seconds for which the pools of vertex lists keep an idle buffer.
    float BetterListTimeout() const { return mBetterListTimeout; }
    void SetBetterListTimeout(float seconds);

    // Counting and releasing.

    /// Counts `object` as a referrer; without one, records the resource as unused from now on.
    void AddResRefMap(SceneObject* object, const std::string& name, ResourceType type, float delay);
    /// Drops the reference of `object`, to whichever resource it is.
    void ReduceResRefCount(SceneObject* object);
    /// One release pass. Forced, it runs at once and takes every unused atlas and icon, due or not. Either way it keeps
    /// to `AtlasMaxCache` and destroys at most one window template, an expired one.
    void TryUnloadUIResouce(bool force);
    void RemoveResData(const std::string& name, ResourceType type);
    /// After a resource update: lets go of everything and reads the panel settings again. Throws `Error` when no copy
    /// of those can be read.
    void Reload();
    const ReleaseTable::Referrers& GetResObjRefMap() const;
    const ReleaseTable::Records& GetRemoveResInfoMap() const;

    // Atlases and icons.

    /// A loaded atlas, with `object` counted as its referrer, and no call of `callback`. Otherwise null, and `callback`
    /// once the atlas is in.
    UIAtlas* GetAtlas(SceneObject* object, const std::string& name, voidDelegate callback);
    /// Calls back when all are loaded, perhaps inside this call. `absolute` entries are bundle paths instead of names.
    void GetAtlases(const std::vector<std::string>& list, voidDelegate callback, bool absolute);
    /// Loads an atlas and keeps it until `Reload`.
    void PreLoadAtlas(const std::string& name);
    /// Does nothing.
    void ReleaseCachAtlas() {}
    /// Puts the icon on the widget if it is at hand. Only when its bundle must first be loaded is `callback` called,
    /// and the widget then asks again.
    void GetIcon(UITexture& widget, const std::string& name, const std::string& folder, voidDelegate callback);
    void LoadIcon(const std::string& folder, voidDelegate callback);

    // The widgets that are handed over in one frame get their resources in one batch, and so appear together.
    void PushSpriteIntoResInitList(UIExFrameASprite& sprite);
    void PushTextureIntoResInitList(UITexture& texture);
    /// The label is transparent until the batch is in.
    void PushLabelIntoResInitList(UILabel& label);
    /// Starts the batch of those handed over so far. It runs by itself after each frame's updates.
    void LoadAtlas();

    // Windows.

    /// Hands the window manager a copy of the window's layout, and tells the window when its dependencies are in.
    /// Either may happen inside this call.
    void LoadWindow(std::shared_ptr<StaticWindow> window);
    /// Reads "PanelSetting.txt"; the packaged copy when the downloaded one is broken. Throws `Error` if that fails too.
    void ReloadSettingJson();
    /// Null until the settings have been read.
    const UIPanelData* panelData() const;

    UIResourceManager();
    ~UIResourceManager() override;

private:
    struct Stores;

    /// Releases up to `limit` of the unused atlases, or of the other resources, that are due at `now`.
    void ReleaseDue(bool atlases, float now, int limit);
    // The paths of the bundles that a window depends on.
    std::vector<std::string> getWindowRefResourceByJson(const std::string& layout);
    std::vector<std::string> getWindowRefResourceByLua() const;

    void OnCreate() override;
    void OnUpdate() override { TryUnloadUIResouce(false); }
    void OnLateUpdate() override { LoadAtlas(); }

    static inline Handle<UIResourceManager> sInstance;

    std::unique_ptr<Stores> mStores;
    float mLastTickTime = 0;
    float mBetterListTimeout = 30;
};

}  // namespace vyr
