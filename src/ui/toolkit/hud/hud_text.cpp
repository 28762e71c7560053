/*
 * Plays position, rotation, scale and alpha curves on scene objects and calls a Lua function when
 * they end. `begin` fills the component, records the starting pose and asks for a first sample.
 * Enabled animators sit in one shared list, which `UpdateHudText` walks. For each of them
 * `OnUpdate` chooses between doing nothing, ending and sampling, and `Apply` writes the sample to
 * the transform and the widget.
 */
#include "ui/toolkit/hud/hud_text.h"

#include <array>

#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

struct RunningAnimators {
    /// Each leaves before it goes.
    BetterList<HUDText*> sHUDTextList;
    /// Differs whenever one has left, so that a walk can begin again.
    uint32_t removals = 0;
};

RunningAnimators& Running() {
    return Immortal<RunningAnimators>();
}

/// Writes the axes that have a curve, and tells whether any has.
bool EvaluateAxes(std::array<const AnimationCurve*, 3> curves, float time, Vector3& value) {
    for (int axis = 0; axis < 3; ++axis) {
        // An axis without a curve keeps the number already in `value`, so the caller's vector
        // carries it from one sample to the next.
        if (curves[axis]) value[axis] = curves[axis]->Evaluate(time);
    }
    return curves[0] || curves[1] || curves[2];
}

}  // namespace

VYR_DESCRIBE(HUDText) {
    type.Field("animationName", &HUDText::animationName).Field("animationStartTime", &HUDText::animationStartTime);
}

HUDText* HUDText::begin(SceneObject& obj, float duration, Curve xOffsetCur, Curve yOffsetCur, Curve zOffsetCur,
                        Curve scaleCur, Curve xRotationCur, Curve yRotationCur, Curve zRotationCur, Curve alphaCur,
                        lua::Function cal) {
    HUDText* text = obj.GetOrAddComponent<HUDText>();
    // Forced, since a reused component would otherwise keep the pose of its earlier run. An
    // unforced call from `OnStart` after this changes nothing.
    text->CacheAttr(true);
    text->callBack = text->stoped = false;
    text->luaCallBack = std::move(cal);
    text->duration = duration;
    text->xoffsetCurveList = std::move(xOffsetCur);
    text->yoffsetCurveList = std::move(yOffsetCur);
    text->zoffsetCurveList = std::move(zOffsetCur);
    text->xrotCurveList = std::move(xRotationCur);
    text->yrotCurveList = std::move(yRotationCur);
    text->zrotCurveList = std::move(zRotationCur);
    text->scaleCurveList = std::move(scaleCur);
    text->alphaCurveList = std::move(alphaCur);
    // Returns at once if this component was already advanced in this frame, as when its end
    // function calls `begin` again; the first sample then waits for the next frame.
    text->OnUpdate();
    return text;
}

void HUDText::UpdateHudText() {
    RunningAnimators& running = Running();
    for (int i = 0; i < running.sHUDTextList.size();) {
        const uint32_t removals = running.removals;
        running.sHUDTextList[i++]->OnUpdate();
        // The removal may have shifted entries that are still to come, so the walk starts over.
        // Those already advanced return at once because of their frame mark.
        if (running.removals != removals) i = 0;
    }
}

void HUDText::Restart() {
    CacheAttr(false);
    // Set here too, because the unforced `CacheAttr` returns early once a pose is held.
    startTime = Time::PreciseRealTime();
    callBack = stoped = false;
    GetTransform().SetLocalPosition(oriPos);
    GetTransform().SetLocalScale(oriScale);
    if (widget) widget->SetAlpha(oriAlpha);
    OnUpdate();
}

void HUDText::CacheAttr(bool force) {
    if (std::exchange(cached, true) && !force) return;
    startTime = Time::PreciseRealTime();
    oriPos = GetTransform().LocalPosition();
    oriScale = GetTransform().LocalScale();
    oriRot = GetTransform().LocalEulerAngles();
    widget = GetSceneObject().GetComponent<UIWidget>();
    if (widget) oriAlpha = widget->Alpha();
}

void HUDText::OnUpdate() {
    if (stoped || std::exchange(frame, UIPanel::currentFrame) == UIPanel::currentFrame) return;
    const double now = Time::PreciseRealTime();
    // Both times must be past the end, so the curves are sampled once beyond it first. With a
    // duration of 3 and updates at 2.9, 3.1 and 3.2 seconds, the last sample is at 3.1 and the end
    // comes at 3.2.
    if (now - startTime > duration && lastCurveTime - startTime > duration) {
        // Idle before the call, which may start this animator again with `begin` or `Restart`. A copy: the function
        // may replace itself.
        stoped = true;
        if (const lua::Function on_end = luaCallBack; on_end && !std::exchange(callBack, true)) on_end();
        return;
    }
    lastCurveTime = now;
    Apply(static_cast<float>(now - startTime));
}

void HUDText::Apply(float tm) {
    Transform& transform = GetTransform();
    if (EvaluateAxes({xoffsetCurveList.get(), yoffsetCurveList.get(), zoffsetCurveList.get()}, tm, offset)) {
        transform.SetLocalPosition(oriPos + offset);
    }
    if (EvaluateAxes({xrotCurveList.get(), yrotCurveList.get(), zrotCurveList.get()}, tm, rotOffset)) {
        transform.SetLocalEulerAngles(oriRot + rotOffset);
    }
    // Negative samples become 0; there is no upper limit here.
    if (widget && alphaCurveList) widget->SetAlpha(std::max(0.0f, alphaCurveList->Evaluate(tm)));
    if (scaleCurveList) transform.SetLocalScale(Vector3(scaleCurveList->Evaluate(tm)));
}

void HUDText::OnEnable() {
    Running().sHUDTextList.Add(this);
}

void HUDText::OnDisable() {
    if (Running().sHUDTextList.Remove(this)) ++Running().removals;
}

}  // namespace vyr
