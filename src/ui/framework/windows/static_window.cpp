/*
 * Turns a script's window table into a record and carries that record onto the screen. The
 * constructor reads the table, Attach binds a copy of the layout to the record and passes the
 * table on to the panel component, Conceal hides the window and holds its widgets back, and
 * InitWindowResource undoes both. The steps depend on that order, and the last one waits until the
 * layout and the resources of the whole show group are in.
 */
#include "ui/framework/windows/static_window.h"

#include "foundation/common/util.h"
#include "platform/base/number.h"
#include "platform/engine/frame/time.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "ui/framework/resources/widget_batcher.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "ui/framework/windows/game_ui_panel_base.h"
#include "ui/framework/windows/window_registry.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/tweens/tweens.h"

namespace vyr {
namespace {

// Parses the value's text, so a table may give 12 or "12" alike. The throw leaves the constructor,
// so a bad table yields no record that could be registered.
template <class T>
T ReadNumber(const lua::Table& table, const char* key, std::optional<T> (*parse)(std::string_view)) {
    const std::string text = table[key].ToString();
    const std::optional<T> number = parse(text);
    if (!number) throw Error("The window's \"{0}\" cannot be {1}", key, text);
    return *number;
}

template <class Widget>
std::vector<Handle<Widget>> HoldBack(const SceneObject& window) {
    const std::vector<Widget*> widgets = window.GetComponentsInChildren<Widget>();
    for (Widget* widget : widgets) widget->dirty = false;
    return {widgets.begin(), widgets.end()};
}

void TraceReveal(std::string_view step, const std::string& layout) {
    Util::Iflog(Util::debugUILog, "[key:Show Window] [{0,-30}][{1,-30}]time:{2:#0.000}", step, layout,
                Time::RealTime());
}

}  // namespace

StaticWindow::StaticWindow(const lua::Table& table, bool active)
    : LayoutName(ReadText(table, "layout_name")),
      PanelIndex(ReadNumber(table, "panel_index", ParseInt)),
      Active(active),
      TimeOut(ReadNumber(table, "panel_time_out", ParseFloat)),
      ShowTime(Time::RealTime()),
      LuaTable(table) {}

std::optional<std::string> StaticWindow::ReadText(const lua::Table& table, const char* key) {
    const lua::Value value = table[key];
    return value.GetKind() == lua::Value::Kind::String ? value.As<std::string>() : std::nullopt;
}

// Has to run before Attach, which moves LuaTable away. Both fields are overwritten on each call,
// so a table that lacks one of the keys does not inherit the names of the window before it.
void StaticWindow::OfferDependencies() const {
    UIResourceManager& resources = UIResourceManager::instance();
    resources.loadPanelRefAtlas = ReadText(LuaTable, "ref_atlas").value_or("");
    resources.loadPanelRefIcon = ReadText(LuaTable, "ref_icon").value_or("");
}

void StaticWindow::PanelResourceReadyCallback() {
    // Set before the group check, which reads it through IsReady. A window that has left its group
    // carries kNoGroup, which matches no group, and the check then does nothing.
    PanelResourceReady = true;
    if (GameUIManager* manager = GameUIManager::instance()) manager->mWindows->AllResourceReadyCallback(WindowGroup);
}

// LayoutName must hold a value here. The registry sees to that by attaching just the windows whose
// name equals the loaded layout.
void StaticWindow::Attach(SceneObject& object, SceneObject& root) {
    object.SetName(*LayoutName);
    object.SetLayer(root.Layer());
    object.GetTransform().SetParent(&root.GetTransform(), Keep::Local);
    OBJ = &object;
    PanelBase = object.AddComponent<GameUIPanelBase>();
    PanelBase->SetLuaTable(std::exchange(LuaTable, {}));
    PanelBase->PanelName = *LayoutName;
    PanelBase->PanelIndex = PanelIndex;
    PanelBase->ShowTime = ShowTime;
}

void StaticWindow::Conceal() {
    TweenAlpha::Begin(*OBJ, 0, 0);
    sprites = HoldBack<UIExFrameASprite>(*OBJ);
    textures = HoldBack<UITexture>(*OBJ);
}

void StaticWindow::InitWindowResource() {
    TraceReveal("InitWindowResource :", *LayoutName);
    TweenAlpha::Begin(*OBJ, 0, 1);
    // A widget's load callback may destroy any of them, or close the window. An atlas that is not in yet, as one that
    // is no dependency of the window, is asked for here: its sprite takes it, and counts it, once it arrives, unless
    // the sprite is gone by then.
    for (const Handle<UIExFrameASprite>& sprite : std::exchange(sprites, {})) {
        if (sprite && !sprite->Atlas()) SetUpWidget(*sprite);
    }
    for (const Handle<UITexture>& texture : std::exchange(textures, {})) {
        if (texture) SetUpWidget(*texture);
    }
    if (PanelBase) PanelBase->OnDisplay();
    TraceReveal("InitWindowResource End:", *LayoutName);
}

}  // namespace vyr
