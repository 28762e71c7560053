/*
 * Each update closes part of the gap to the target, and the last step lands exactly on it. Begin
 * arms the component and returns it, OnUpdate works out the step, and MovePanel applies it to the
 * object and its panel together.
 */
#include "ui/toolkit/scrolling/spring_panel.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

constexpr float kArrivalDistance = 0.25f;

}  // namespace

VYR_DESCRIBE(SpringPanel) {
    type.Field("strength", &SpringPanel::strength).Field("offset", &SpringPanel::offset);
}

SpringPanel* SpringPanel::Begin(SceneObject& go, Vector3 pos, float strength) {
    SpringPanel* spring = go.GetOrAddComponent<SpringPanel>();
    spring->SetTarget(pos);
    spring->strength = strength;
    // Listeners belong to a single move, so a caller has to subscribe after Begin, not before.
    spring->onFinished.Clear();
    spring->SetEnabled(true);
    return spring;
}

void SpringPanel::MovePanel(SceneObject& go, Vector3 position) {
    const Vector2 moved = position - go.GetTransform().LocalPosition();
    go.GetTransform().SetLocalPosition(position);
    if (UIPanel* panel = go.GetComponent<UIPanel>()) panel->SetClipOffset(panel->ClipOffset() - moved);
}

void SpringPanel::SetTarget(Vector3 target) {
    mTarget = target + offset;
    mHasTarget = true;
}

void SpringPanel::OnUpdate() {
    if (!mHasTarget) return SetEnabled(false);
    // Exponential decay keeps the pace independent of the frame rate: at strength 10, one frame of
    // 0.1 s leaves about 37 of 100 units, as do two of 0.05 s.
    const Vector3 left = (mTarget - GetTransform().LocalPosition()) * std::exp(-strength * Time::UnscaledDeltaTime());
    if (Length(left) > kArrivalDistance) return MovePanel(GetSceneObject(), mTarget - left);

    // Disabled first: whoever hears of the move may send the spring on.
    SetEnabled(false);
    MovePanel(GetSceneObject(), mTarget);
    if (IsAlive() && !Enabled()) onFinished();
}

}  // namespace vyr
