/*
 * Runs the drawing step of a frame: clears the screen when no camera will, renders the running
 * cameras in order, hides the renderers that went unseen, then presents the window. Hiding reads
 * and resets the seen mark of each renderer, so it has to follow the cameras.
 */
#include "platform/engine/render/scene/frame_renderer.h"

#include <algorithm>

#include "platform/base/immortal.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/display/window.h"
#include "platform/engine/render/gl/painter.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/camera_renderer.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// Snapshots that keep their memory from frame to frame.
struct FrameLists {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> unseen;
};

RenderStats sLastFrame;

/// Whether the camera replaces every pixel of the screen.
bool PaintsOverScreen(const Camera* camera) {
    // A viewport such as {0, 0, 0.5, 1} does not count, since half of the screen would keep its
    // old pixels.
    return !camera->TargetTexture() && !camera->HasLostTarget() && camera->GetClearMode() == ClearMode::Color &&
           camera->Viewport() == Rect{0, 0, 1, 1};
}

}  // namespace

void FrameRenderer::Start() {
    // Held in a static, so later calls do not add a second draw step.
    [[maybe_unused]] static const Subscription step = FrameLoop::Add(FramePhase::Draw, DrawFrame);
}

RenderStats FrameRenderer::Stats() {
    return sLastFrame;
}

void FrameRenderer::DrawFrame() {
    RenderTexture::SetActive(nullptr);
    if (Display::IsOpen() && std::ranges::none_of(Camera::All(), PaintsOverScreen)) Graphics::Clear(kBlack);
    RunCameras();
    HideUnseenRenderers();
    RenderTexture::TrimPool();
    sLastFrame = gl::Painter::TakeStats();
    if (Window* window = Window::Current()) window->Present();
}

void FrameRenderer::RunCameras() {
    auto& cameras = Immortal<FrameLists>().cameras;
    // A snapshot, since callbacks during a render may start or stop cameras and so change the live
    // list under the loop.
    cameras = Camera::All();
    // Among equals, pictures that others may show come first.
    std::ranges::sort(cameras, {}, [](const Camera* camera) {
        return std::tuple(camera->Depth(), camera->TargetTexture() == nullptr, camera->Id());
    });
    for (Camera* camera : cameras) {
        if (camera->IsRunning()) Guarded("Camera", [&] { camera->mRenderer->Render(); });
    }
}

void FrameRenderer::HideUnseenRenderers() {
    auto& unseen = Immortal<FrameLists>().unseen;
    unseen.clear();
    for (Renderer* renderer : Renderer::All()) {
        // The exchange stands first so that the mark is reset for invisible renderers too.
        if (!std::exchange(renderer->mSeenThisFrame, false) && renderer->IsVisible()) unseen.push_back(renderer);
    }
    // A second pass, because listeners told here may enable or disable renderers, which reorders
    // `Renderer::All`.
    for (Renderer* renderer : unseen) renderer->SetVisible(false);
}

}  // namespace vyr
