#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object/handle.h"
#include "platform/lua/reference.h"

namespace vyr {

class GameUIPanelBase;
class SceneObject;
class UIExFrameASprite;
class UITexture;

/// One window, from its request to its removal.
class StaticWindow {
public:
    static constexpr int32_t kNoGroup = -1;

    /// Reads the request from a window's table. Throws `Error` when "panel_index" or "panel_time_out" is no number.
    StaticWindow(const lua::Table& table, bool active);

    /// Nothing for a value that is no string, a number included.
    static std::optional<std::string> ReadText(const lua::Table& table, const char* key);
    /// Hands its table's "ref_atlas" and "ref_icon" to the resource manager, which reads them as it loads a window.
    void OfferDependencies() const;

    /// Its atlases and icons are in.
    void PanelResourceReadyCallback();
    bool IsReady() const { return LayoutReady && PanelResourceReady; }

    /// Makes `object`, a copy of the layout, this window's own, under `root`.
    void Attach(SceneObject& object, SceneObject& root);
    /// Makes it transparent, and keeps its widgets from asking for resources by themselves.
    void Conceal();
    /// Makes it opaque, gives its widgets their resources and sends "__OnDisplay".
    void InitWindowResource();
    /// Whether it has been created, and since then neither removed nor destroyed.
    bool Exists() const { return PanelBase && OBJ; }

    /// Nothing when the table gives no text.
    std::optional<std::string> LayoutName;
    int32_t PanelIndex = -1;
    /// False for a request to close it.
    bool Active = true;
    /// For how many seconds the layout's template is kept.
    float TimeOut = 0;
    /// The real time of the request.
    float ShowTime = -1;
    int32_t WindowGroup = kNoGroup;
    bool LayoutReady = false;
    bool PanelResourceReady = false;
    /// Its closing calls are running, or have run.
    bool Closing = false;
    /// A show asked for while its closing calls ran. It is made once they are done.
    std::shared_ptr<StaticWindow> ShowAfterClose;
    Handle<GameUIPanelBase> PanelBase;
    Handle<SceneObject> OBJ;

private:
    /// Until the component takes it over.
    lua::Table LuaTable;
    // The active ones at its creation, until it is revealed.
    std::vector<Handle<UIExFrameASprite>> sprites;
    std::vector<Handle<UITexture>> textures;
};

}  // namespace vyr
