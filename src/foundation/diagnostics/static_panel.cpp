/*
 * Turns frame counts into frame-rate samples and draws the recent ones as a curve that moves left
 * as new ones arrive. Updates add points in pixels to fpsPointList; after a camera has rendered,
 * the list is trimmed and drawn as fractions of the screen. Sampling goes on while drawing is
 * switched off.
 */
#include "foundation/diagnostics/static_panel.h"

#include "foundation/diagnostics/stat_helper.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr float f_UpdateInterval = 0.5f;
constexpr size_t kMaxPoints = 30;
constexpr float kStepPixels = 10;
constexpr Color kCurveColor{1, 0, 0, 1};
constexpr Color coordinate_color{0.5f, 0.5f, 0.5f, 1};

const Vector2 kReferenceLines[] = {
    {0.2f, 0.2f},  {0.2f, 0.9f},   // The axis.
    {0.2f, 0.8f},  {0.8f, 0.8f},   // 60 frames a second.
    {0.2f, 0.65f}, {0.8f, 0.65f},  // 45
    {0.2f, 0.5f},  {0.8f, 0.5f},   // 30
    {0.2f, 0.35f}, {0.8f, 0.35f},  // 15
};

int CurveEndX() {
    return Screen::Width() * 2 / 3;
}

}  // namespace

VYR_DESCRIBE(StaticPanel) {}

StaticPanel* StaticPanel::CreateInstance() {
    const Camera* camera = Camera::Main();
    if (camera && !camera->GetSceneObject().GetComponent<StaticPanel>())
        mInst = camera->GetSceneObject().AddComponent<StaticPanel>();
    return mInst;
}

void StaticPanel::Destroy() {
    DestroyNow(mInst);
}

void StaticPanel::CreateLineMaterial() {
    if (!lineMaterial) lineMaterial = MakeAsset<Material>(&Shader::VertexColor());
}

void StaticPanel::OnStart() {
    pos2 = Vector2(CurveEndX(), Screen::Height() * 80 / 100);
}

void StaticPanel::OnUpdate() {
    time_click += Time::DeltaTime();
    ++i_Frames;
    const double now = Time::PreciseRealTime();
    const auto elapsed = static_cast<float>(now - f_LastInterval);
    if (elapsed < f_UpdateInterval) return;
    f_LastInterval = now;
    const float fps = static_cast<float>(std::exchange(i_Frames, 0)) / elapsed;
    // The rate is measured in real time, so 30 frames in 0.5 s give 60, but a sample also needs
    // more than half a second of game time. This second test normally drops the first measurement,
    // whose elapsed time counts from zero.
    if (time_click > f_UpdateInterval) AddSample(fps);
}

// A sample starts at the previous height and ends at the new one, at (fps + 20) percent of the
// screen: 60 gives 0.8, level with the 60 line in kReferenceLines.
void StaticPanel::AddSample(float fps) {
    fpsPointList.emplace_back(pos2.x - kStepPixels, pos2.y);
    pos2 = Vector2(CurveEndX(), (fps + 20) * Screen::Size().y / 100);
    fpsPointList.push_back(pos2);
    time_click = 0;
}

void StaticPanel::OnPostRender(Camera&) {
    if (!StatHelper::Instance().enableFpsPanel) return;
    // Points leave in twos because a sample adds two; removing one would split a pair.
    if (fpsPointList.size() > kMaxPoints) fpsPointList.erase(fpsPointList.begin(), fpsPointList.begin() + 2);
    CreateLineMaterial();
    Graphics::DrawLines(*lineMaterial, kReferenceLines, coordinate_color);
    DrawCurve();
}

void StaticPanel::DrawCurve() {
    std::vector<Vector2> ends;
    for (size_t i = 0; i + 1 < fpsPointList.size(); ++i) {
        // Both ends of a segment move by the same amount. With four points the shifts are 30, 20
        // and 10 pixels, which joins the segments end to end.
        const Vector2 shift(static_cast<float>(fpsPointList.size() - i - 1) * kStepPixels, 0);
        for (const Vector2& point : {fpsPointList[i], fpsPointList[i + 1]})
            ends.push_back((point - shift) / Screen::Size());
    }
    Graphics::DrawLines(*lineMaterial, ends, kCurveColor);
}

}  // namespace vyr
