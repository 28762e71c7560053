/*
 * Turns the events of one huge widget into calls of script functions, finds terrain under points
 * of the screen, and maps keys to developer actions. The widget's listeners look the singleton up
 * at each event and hold no pointer to it. Both ground queries cast their rays through
 * `PickTerrain` and report through `m_isCanReach`, which scripts read afterwards.
 */
#include "ui/framework/input/input_event_manager.h"

#include "client/core/config/common_const.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/diagnostics/performance_module.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/log/ylog.h"
#include "platform/base/number.h"
#include "platform/engine/input/input.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/host/host_channel.h"
#include "ui/framework/guard.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/events/ui_event_listener.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

constexpr int kDispatcherDepth = -1000;
constexpr float kPickDistance = 500;
/// The share of the way on the screen from one probe for walkable ground to the next.
constexpr float kProbeStep = 0.05f;
constexpr int kProbeCount = 201;

/// Calls a copy, since the function may replace itself.
void Tell(lua::Function InputEventManager::*field, const auto&... args) {
    // An event whose function is unset is dropped, so scripts need to bind only what they want to
    // hear.
    if (const lua::Function function = InputEventManager::Instance().*field) function(args...);
}

// The lambdas name fields, not functions: each field is read when its event arrives, so scripts
// may set or replace a function long after the widget was built.
void ForwardEvents(UIEventListener& listener) {
    using Manager = InputEventManager;
    listener.onClick = [](SceneObject*) { Tell(&Manager::onClick, UICamera::LastEventPosition()); };
    listener.onPress = [](SceneObject*, bool down) {
        Tell(down ? &Manager::onPress : &Manager::onRelease, UICamera::LastEventPosition());
    };
    listener.onDragStart = [](SceneObject*) { Tell(&Manager::onDragStart); };
    listener.onDrag = [](SceneObject*, Vector2 delta) { Tell(&Manager::onDrag, UICamera::LastEventPosition(), delta); };
    listener.onDragEnd = [](SceneObject*) { Tell(&Manager::onDragEnd); };
}

// Only the terrain layer is in the mask, so other colliders neither count as a hit nor hide the
// ground behind them. Terrain beyond `kPickDistance` is a miss.
std::optional<Vector3> PickTerrain(const Camera& camera, Vector2 screen_point) {
    const auto hit =
        Physics::Raycast(camera.ScreenPointToRay(screen_point), kPickDistance, Layers::Mask(CommonConst::TerrainLayer));
    return hit ? std::optional(hit->point) : std::nullopt;
}

// Walks over the screen in equal steps from `probe` towards the projection of `source`, and
// returns the first terrain point that is not blocked. From x = 300 with the source at x = 100 a
// step is 10: probe 20 lands on the source, and the last, number 201, at x = -1710.
Vector3 PickWalkable(Vector3 source, Vector2 probe) {
    const Camera* camera = Camera::Main();
    if (!camera) throw Error("There is no main camera");
    const Vector2 step = (probe - Vector2(camera->WorldToScreenPoint(source))) * kProbeStep;
    for (int i = 0; i < kProbeCount; ++i) {
        // The step is taken before the pick, so the starting point itself is not tested.
        const auto ground = PickTerrain(*camera, probe -= step);
        if (ground && !UIHooks::Get().is_ground_blocked(*ground)) return *ground;
    }
    return {};
}

// Every panel is marked before the first one is refreshed. The check matters because `front()` on
// an empty list is undefined.
void RebuildAllPanels() {
    for (UIPanel* panel : UIPanel::list()) panel->DirtyPanel();
    if (!UIPanel::list().empty()) UIPanel::list().front()->Refresh();
}

}  // namespace

// The handle is tested on every call, so the widget is built again whenever the handle is found
// empty.
InputEventManager& InputEventManager::GetInstance() {
    if (!SceneEventDispatcher) BuildDispatcher();
    return Instance();
}

void InputEventManager::BuildDispatcher() {
    // A missing root throws here, before the handle is set, so a later `GetInstance` tries again.
    UIWidget& widget = *VelaTools::AddChild<UIWidget>(&GameUIManager::RequireRoot());
    SceneEventDispatcher = &widget;
    SceneObject& object = widget.GetSceneObject();
    object.SetName("SceneEventDispatcher");
    widget.SetDepth(kDispatcherDepth);
    // Twice the screen's pixels, unless the screen is so small that it shows even more units than that.
    const Vector2 size = Screen::Size() * std::max(2.0f, widget.Root() ? widget.Root()->PixelSizeAdjustment() : 1);
    widget.SetDimensions(CeilToInt(size.x), CeilToInt(size.y));
    VelaTools::AddWidgetCollider(&object);
    ForwardEvents(*UIEventListener::Get(object));
}

// Polls the keys once per call. The tests are independent, so several keys can act in the same
// update.
void InputEventManager::OnUpdate(float /*deltaTime*/) {
    if (Input::KeyReleased(KeyCode::Escape)) HostChannel::Call("exitDialog");
    using StatManager::PerformanceModule;
    if (Input::KeyPressed(KeyCode::F2)) PerformanceModule::Instance().ListShader();
    if (Input::KeyPressed(KeyCode::F12)) PerformanceModule::Instance().PrintLog(/*force_flag=*/true);
    if (Input::KeyPressed(KeyCode::F4)) PerformanceModule::Instance().ListTexture();
    if (Input::KeyPressed(KeyCode::F11)) LuaScriptMgr::Instance().ReloadFile("reload");
    if (Input::KeyPressed(KeyCode::F8))
        StatHelper::Instance().setEnableFpsPanel(!StatHelper::Instance().enableFpsPanel);
    if (Input::KeyReleased(KeyCode::F6)) ToggleLuaTestPanel();
    if (Input::KeyReleased(KeyCode::F7)) UICamera::showDrawCall = !UICamera::showDrawCall;
    if (Input::KeyReleased(KeyCode::F3)) RebuildAllPanels();
}

void InputEventManager::ToggleLuaTestPanel() {
    // The flag alone picks the branch. The panel is looked up by name only to remove it.
    showLuaTestPanel = !showLuaTestPanel;
    if (showLuaTestPanel) {
        LuaScriptMgr::Instance().CallLuaFunction("TestLuaScriptInEditor");
    } else {
        Destroy(SceneObject::Find("LuaTestPanel"));
    }
}

Vector3 InputEventManager::getTouchPos() const {
    if (!UICamera::HasCurrentTouch()) throw Error("There is no current touch");
    return {UICamera::LastEventPosition(), 0};
}

Vector3 InputEventManager::GetAcceleration() const {
    return Input::Acceleration();
}

Vector3 InputEventManager::GetHitTerrianPos(Vector3 pos) {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    // The z of `pos` plays no part in the pick.
    const auto ground = PickTerrain(*camera, pos);
    m_isCanReach = ground.has_value();
    // (0, 0, 0) can also be a real point of the terrain, so after a pick it is `m_isCanReach` that
    // tells a hit from a miss.
    return ground.value_or(Vector3());
}

Vector3 InputEventManager::GetNearnestAvailablePos(Vector3 srcPos, Vector3 targetPos) {
    m_isCanReach = false;
    Vector3 ground;
    // `ground` lives outside the lambda, so when `PickWalkable` throws for want of a camera, the
    // failure is logged and the caller still gets (0, 0, 0).
    LogFailureOf(LL_INFO, "GetHitTerrianPos outside error : {0}", [&] { ground = PickWalkable(srcPos, targetPos); });
    return ground;
}

}  // namespace vyr
