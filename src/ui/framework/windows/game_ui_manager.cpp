/*
 * Builds the UI's object tree, with a 2D root and on demand a 3D one, sets up their cameras and
 * scaling, and passes window and pool calls on to the registry and the pools. CreateInstance must
 * come first: it makes the template parent and the root, then Init fills in the fields that
 * AdptScreen and the window calls rely on. Widgets from the pools also reach the toolkit, through
 * hooks that look the manager up on each call.
 */
#include "ui/framework/windows/game_ui_manager.h"

#include "assets/toolkit_hooks/res_common.h"
#include "foundation/common/util.h"
#include "foundation/scene/object_common.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/scene/camera.h"
#include "ui/framework/windows/widget_pools.h"
#include "ui/framework/windows/window_registry.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/panels/ui_draw_call.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

// The roots lie far from the world and from each other, since their cameras tell things apart by place alone.
constexpr Vector3 kGuiPosition{-2000, -2000, 0};
constexpr Vector3 kRoot3DPosition{1000, 1000, 0};
constexpr int kRootPanelDepth = 2;
constexpr int kRoot3DPanelDepth = 1;
constexpr float kCameraDepth = 100;
constexpr float kCamera3DDepth = 90;
constexpr float kCamera3DFarPlane = 100;

float ScreenAspect() {
    return Screen::Size().x / Screen::Size().y;
}

/// Whether the screen is wider than the manual size, so that its height is what limits the UI.
bool IsScreenWide() {
    // The cast keeps the division from truncating. For a manual size of 1280 by 720, the bound is
    // about 1.78 and not 1.
    return ScreenAspect() > static_cast<float>(GameUIManager::kManualWidth) / GameUIManager::kManualHeight;
}

// The root ends up exactly at the position of its parent; a caller that wants it elsewhere moves
// it afterwards.
SceneObject& CreateRoot(SceneObject& gui, bool is_3d, int panel_depth) {
    UIPanel& panel = *VelaTools::CreateUI(is_3d, Layers::Find(is_3d ? "UI_3D" : "UI"));
    panel.GetTransform().SetParent(&gui.GetTransform(), Keep::Local);
    panel.GetTransform().SetLocalPosition({});
    panel.SetDepth(panel_depth);
    return panel.GetSceneObject();
}

/// A hook that takes from a pool of whichever manager there is.
template <class Widget>
auto PoolHook(Widget* (GameUIManager::*take)()) {
    // Only the method pointer is captured, so the hook stays usable when the manager goes or is
    // replaced. Without a manager it gives null.
    return [take] { return GameUIManager::instance() ? (GameUIManager::instance()->*take)() : nullptr; };
}

}  // namespace

VYR_DESCRIBE(GameUIManager) {}

GameUIManager::GameUIManager()
    : mPools(std::make_unique<WidgetPools>()), mWindows(std::make_unique<WindowRegistry>()) {}
// Defined here, where the types behind the two unique_ptr members are complete.
GameUIManager::~GameUIManager() = default;

// Roots and cameras

void GameUIManager::CreateInstance() {
    YLog::Log("GameUIManager Init");
    if (sInstance) return;
    SceneObject* gui = SceneObject::Find("GUI");
    if (!gui) gui = SceneObject::Create("GUI");
    gui->KeepAcrossScenes();
    gui->GetTransform().SetLocalPosition(kGuiPosition);
    Transform& templates = SceneObject::Create("Template")->GetTransform();
    templates.SetParent(&gui->GetTransform());
    // A root that is already in the scene is used as it stands, without the depth and parent that
    // CreateRoot would give it.
    SceneObject* root = SceneObject::Find("UI Root");
    if (!root) root = &CreateRoot(*gui, /*is_3d=*/false, kRootPanelDepth);

    sInstance = gui->AddComponent<GameUIManager>();
    sInstance->uiTemplate = &templates;
    sInstance->Init(*root);
    // Has to follow Init, which finds the UIRoot component that this call adjusts.
    sInstance->AdptScreen();
}

// For callers that cannot go on without a root: they get an Error in place of a null pointer.
SceneObject& GameUIManager::RequireRoot() {
    if (!sInstance || !sInstance->uiRoot) throw Error("There is no UI root");
    return *sInstance->uiRoot;
}

void GameUIManager::Init(SceneObject& root) {
    ResCommon& hooks = ResCommon::instance();
    hooks.getButtonFromPool = PoolHook(&GameUIManager::GetButtonFromPool);
    hooks.getSpriteFromPool = PoolHook(&GameUIManager::GetSpriteFromPool);
    hooks.getLabelFromPool = PoolHook(&GameUIManager::GetLabelFromPool);

    uiRoot = &root;
    uiRootComponent = root.GetComponent<UIRoot>();
    uiPoolRoot = &CreateUiObject("UIPoolRoot", &root);
    uiPoolRoot->AddComponent<UIPanel>();

    uiCamera = ObjectCommon::GetChild(&root, "Camera");
    // Without a child named "Camera", the hooks and the pool root are in place but the camera
    // fields stay unset.
    if (!uiCamera) return;
    uiCamera->SetTag("GuiCamera");
    mUICamera = uiCamera->GetComponent<UICamera>();
    UIHelper::uiCamera = camera = uiCamera->GetOrAddComponent<Camera>();
    camera->SetClearMode(ClearMode::Depth);
    camera->SetDepth(kCameraDepth);
    camera->SetCullingMask(Layers::kAll);
}

void GameUIManager::AdptScreen() {
    UIRoot* root = uiRootComponent;
    if (!root) return;
    root->scalingStyle = UIRoot::Scaling::Constrained;
    root->manualWidth = kManualWidth;
    root->manualHeight = kManualHeight;
    // Exactly one of the two fits is on. For a manual size of 1280 by 720, a 2400 by 1080 screen
    // (2.22 against 1.78) fits the height, and a 1024 by 768 screen (1.33) fits the width. Equal
    // ratios fit the width.
    root->fitHeight = IsScreenWide();
    root->fitWidth = !root->fitHeight;
    // Runs after the fields above are set, so that the scale is worked out from the new values.
    root->UpdateScale();
    YLog::Log("Key Path:uiroot.scalingStyle={0} \t fitWidth={1} \t fitHeight:{2}\t", root->scalingStyle, root->fitWidth,
              root->fitHeight);
    YLog::Log("Key Path:uiroot width={0}\tHeight ={1}", root->manualWidth, root->manualHeight);
}

void GameUIManager::Create3DUI() {
    // Set on each call, even when the root exists already and nothing is built.
    isOpenUiRoot3D = true;
    if (uiRoot3D) return;
    SceneObject& root = CreateRoot(GetSceneObject(), /*is_3d=*/true, kRoot3DPanelDepth);
    // A world position, unlike the local one that CreateRoot sets. Taken as local, it would be an
    // offset from the GUI object at (-2000, -2000, 0) and bring the two roots closer together.
    root.GetTransform().SetPosition(kRoot3DPosition);
    Init3DRoot(root);
}

// The root must have a child named "Camera" that carries both a UICamera and a Camera, as neither
// the child nor its components are tested for null.
void GameUIManager::Init3DRoot(SceneObject& root) {
    uiRoot3D = &root;
    uiCamera3D = ObjectCommon::GetChild(&root, "Camera");
    mUICamera3D = uiCamera3D->GetComponent<UICamera>();
    camera3D = uiCamera3D->GetComponent<Camera>();
    camera3D->SetClearMode(ClearMode::Depth);
    // This camera draws only the layer of its root, whereas the 2D camera draws all layers.
    camera3D->SetCullingMask(Layers::Mask(root.Layer()));
    camera3D->SetFarClipPlane(kCamera3DFarPlane);
    camera3D->SetDepth(kCamera3DDepth);
}

float GameUIManager::ActiveHeight() const {
    constexpr float kTabletInches = 7.275f;
    constexpr float kMostMagnified = 1.5f;
    constexpr float kMaxWidth = kManualWidth * kMostMagnified, kMaxHeight = kManualHeight * kMostMagnified;
    // A reported density of 0 means unknown, so such a device is not taken for a tablet.
    const bool is_tablet = Screen::Dpi() != 0 && Util::GetDeviceScreenSize() >= kTabletInches;
    if (IsScreenWide())
        return is_tablet ? std::clamp<float>(Screen::Size().y, kManualHeight, kMaxHeight) : kManualHeight;
    return (is_tablet ? std::clamp<float>(Screen::Size().x, kManualWidth, kMaxWidth) : kMaxWidth) / ScreenAspect();
}

// Pools

void GameUIManager::OnUpdate() {
    UIDrawCall::UpdateDc();
    // The pools are topped up under the pool root, so they wait until Init has made it.
    if (uiPoolRoot) mPools->Update(UIPoolSize, *uiPoolRoot);
}

ExUIButton* GameUIManager::GetButtonFromPool() {
    return mPools->TakeButton();
}

UIExFrameASprite* GameUIManager::GetSpriteFromPool() {
    return mPools->TakeSprite();
}

UILabel* GameUIManager::GetLabelFromPool() {
    return mPools->TakeLabel();
}

// Windows

void GameUIManager::ShowWindow(const lua::Table& table, bool active) {
    if (!table) return;
    // Shared ownership fits UIResourceManager::LoadWindow, which keeps such a pointer in its
    // callback while dependencies load.
    const auto request = std::make_shared<StaticWindow>(table, active);
    request->OfferDependencies();
    mWindows->Request(request);
}

GameUIPanelBase* GameUIManager::GetWindow(int32_t panel_index) const {
    return mWindows->GetWindow(panel_index);
}

void GameUIManager::RemoveWindow(int32_t panel_index) {
    mWindows->RemoveWindow(panel_index);
}

void GameUIManager::LoadWindowCallBack(SceneObject* window, const std::string& layout_name) {
    // WindowTemplates calls this with an inactive clone. The root is dereferenced without a test,
    // so Init must have run and the root must still exist.
    mWindows->LoadWindowCallBack(window, layout_name, *uiRoot);
}

}  // namespace vyr
