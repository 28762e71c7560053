/*
 * Keeps UI roots scaled to the screen and builds complete roots with a panel and a camera. The
 * chosen scaling style yields an active height in units, from which come the object's scale, the
 * view size and the units per pixel. A root joins a shared list when enabled and leaves it when
 * disabled, and broadcasts go through that list. `UpdateScale` runs on enable and again in each
 * update, so changed settings or a resized screen take effect without a call.
 */
#include "ui/toolkit/core/ui_root.h"

#include "platform/base/immortal.h"
#include "platform/base/number.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

constexpr float kFieldOfView = 60;
/// How far before and behind the root's plane the 2D camera sees, in halves of the screen's height.
constexpr float kDepthRange = 10;
constexpr int kDefaultHeight = 720;

std::vector<UIRoot*>& Roots() {
    return Immortal<std::vector<UIRoot*>>();
}

void SetUpCamera(SceneObject& object, bool perspective) {
    float depth = -1;
    // The greatest depth is sought before the new camera exists, so that it does not count itself.
    // Starting from -1 gives a first camera depth 0.
    for (const Camera* other : Camera::All()) depth = std::max(depth, other->Depth());
    const bool is_first = Camera::All().empty();

    Camera& camera = *object.AddComponent<Camera>();
    camera.SetDepth(depth + 1);
    // Only a first camera clears the colour; a later one clears depth alone and so keeps the
    // picture beneath it.
    camera.SetClearMode(is_first ? ClearMode::Color : ClearMode::Depth);
    camera.SetBackgroundColor(kBlack);
    // The mask has a single bit, so the layer must lie within 0 to 31.
    camera.SetCullingMask(static_cast<LayerMask>(1u << object.Layer()));
    camera.SetOrthographic(!perspective);
    camera.SetOrthographicSize(1);
    camera.SetFieldOfView(kFieldOfView);
    camera.SetNearClipPlane(perspective ? 0.1f : -kDepthRange);
    camera.SetFarClipPlane(kDepthRange);
    // From there a root of the default height just fills the view.
    const float distance = kDefaultHeight / 2.0f / std::tan(kFieldOfView / 2 * kDegToRad);
    // The distance is in the root's units: 360 / tan(30°) is about 623.5, which the root's scale
    // of 2/720 turns into about 1.73, well between the clip planes.
    if (perspective) object.GetTransform().SetLocalPosition({0, 0, -distance});
}

}  // namespace

VYR_DESCRIBE(UIRoot) {
    type.Field("scalingStyle", &UIRoot::scalingStyle)
        .Field("manualWidth", &UIRoot::manualWidth)
        .Field("manualHeight", &UIRoot::manualHeight)
        .Field("minimumHeight", &UIRoot::minimumHeight)
        .Field("maximumHeight", &UIRoot::maximumHeight)
        .Field("fitWidth", &UIRoot::fitWidth)
        .Field("fitHeight", &UIRoot::fitHeight);
}

const std::vector<UIRoot*>& UIRoot::list() {
    return Roots();
}

void UIRoot::Broadcast(std::string_view message) {
    // The loop runs over a copy because a handler may enable or disable roots, which changes the
    // list.
    for (UIRoot* root : std::vector(Roots())) {
        if (root->IsRunning()) root->GetSceneObject().SendMessageToDescendants(message, {});
    }
}

UIRoot& UIRoot::Create(bool advanced3D, int layer) {
    SceneObject& object = *SceneObject::Create(advanced3D ? "UI Root (3D)" : "UI Root");
    object.SetLayer(layer);
    UIRoot& root = *object.AddComponent<UIRoot>();
    if (advanced3D) {
        root.scalingStyle = Scaling::Constrained;
        root.manualHeight = kDefaultHeight;
        // The scale must follow the new settings before the first update comes round.
        root.UpdateScale();
    }
    object.AddComponent<UIPanel>();
    SetUpCamera(CreateUiObject("Camera", &object), advanced3D);
    return root;
}

int UIRoot::ActiveHeight() const {
    // With limits of 320 and 1536, a screen 1080 high gives 1080 units and one 2160 high gives
    // 1536. The floor of 1 keeps the division in `UpdateScale` finite.
    if (scalingStyle == Scaling::Flexible) return std::max(Clamp(Screen::Height(), minimumHeight, maximumHeight), 1);
    const int by_width = RoundToInt(static_cast<double>(manualWidth) * Screen::Height() / Screen::Width());
    int height = fitWidth ? by_width : manualHeight;
    // For a manual size of 1280 by 720 on a 1920 by 1200 screen, the width asks for 800 units.
    // Fitting both takes 800, so the whole area shows; fitting neither takes 720 and crops the
    // sides.
    if (fitWidth == fitHeight) height = fitWidth ? std::max(by_width, manualHeight) : std::min(by_width, manualHeight);
    return std::max(height, 1);
}

Vector2 UIRoot::ViewSize() const {
    return Screen::Size() * PixelSizeAdjustment();
}

float UIRoot::PixelSizeAdjustment() const {
    return static_cast<float>(ActiveHeight()) / Screen::Height();
}

void UIRoot::UpdateScale() {
    const Vector3 scale(2.0f / ActiveHeight());
    // An unchanged scale is not written, so an idle frame leaves the transform untouched.
    if (GetTransform().LocalScale() != scale) GetTransform().SetLocalScale(scale);
    if (std::exchange(mAppliedAdjustment, PixelSizeAdjustment()) == mAppliedAdjustment) return;
    // Text is drawn at the screen's resolution.
    for (UIWidget* widget : GetSceneObject().GetComponentsInChildren<UIWidget>()) widget->MarkAsChanged();
}

void UIRoot::OnEnable() {
    Roots().push_back(this);
    UpdateScale();
}

void UIRoot::OnDisable() {
    std::erase(Roots(), this);
}

std::string ToText(UIRoot::Scaling style) {
    return style == UIRoot::Scaling::Flexible ? "Flexible" : "Constrained";
}

}  // namespace vyr
