/*
 * Keeps the list of running cameras and turns a camera's settings and transform into pixels,
 * matrices, points and rays. HalfView is the common base: the projection, the viewport conversions
 * and the rays take their extents from it, and through Aspect it can depend on PixelRect. None of
 * these results is stored, so settings may change in any order and count from the next call. The
 * drawing itself is left to CameraRenderer.
 */
#include "platform/engine/render/scene/camera.h"

#include <algorithm>

#include "platform/base/immortal.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/material/shader.h"
#include "platform/engine/render/scene/camera_renderer.h"
#include "platform/engine/render/scene/frame_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// Keeps a projection finite whatever the settings.
constexpr float kLeastExtent = 1e-4f;

struct RunningCameras : std::vector<Camera*> {};

}  // namespace

VYR_DESCRIBE(Camera) {
    type.Property("clearMode", &Camera::GetClearMode, &Camera::SetClearMode)
        .Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor)
        .Property("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask)
        .Property("depth", &Camera::Depth, &Camera::SetDepth)
        .Property("rect", &Camera::Viewport, &Camera::SetViewport)
        .Property("orthographic", &Camera::Orthographic, &Camera::SetOrthographic)
        .Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
        .Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
        .Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
        .Property("layerCullDistances", &Camera::LayerCullDistances, &Camera::SetLayerCullDistances)
        .Property("targetTexture", &Camera::TargetTexture, &Camera::SetTargetTexture);
}

Camera::Camera() : mRenderer(std::make_unique<CameraRenderer>(*this)) {}
Camera::~Camera() = default;

void Camera::OnEnable() {
    Immortal<RunningCameras>().push_back(this);
    FrameRenderer::Start();
}

// The list holds plain pointers, so a camera has to leave it before it is destroyed.
void Camera::OnDisable() {
    std::erase(Immortal<RunningCameras>(), this);
}

const std::vector<Camera*>& Camera::All() {
    return Immortal<RunningCameras>();
}

Camera* Camera::Main() {
    for (Camera* camera : All()) {
        if (camera->GetSceneObject().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

void Camera::Render() {
    Display::EnsureOpen();
    mRenderer->Render();
}

// The settings include the target texture and the replacement shader. Scale is left behind, as the
// view does not use it.
void Camera::CopyFrom(const Camera& other) {
    mSettings = other.mSettings;
    GetTransform().SetPosition(other.GetTransform().Position());
    GetTransform().SetRotation(other.GetTransform().Rotation());
}

std::vector<float> Camera::LayerCullDistances() const {
    return {mSettings.cull_distances.begin(), mSettings.cull_distances.end()};
}

void Camera::SetLayerCullDistances(const std::vector<float>& distances) {
    // Clearing first gives 0 to the layers left out; three distances set layers 0 to 2 and reset
    // the rest.
    mSettings.cull_distances = {};
    std::copy_n(distances.begin(), std::min<size_t>(distances.size(), Layers::kCount),
                mSettings.cull_distances.begin());
}

Shader* Camera::ReplacementShader() const {
    return mSettings.replacement;
}

void Camera::SetReplacementShader(Shader* shader) {
    mSettings.replacement = shader;
}

RenderTexture* Camera::TargetTexture() const {
    return mSettings.target;
}

void Camera::SetTargetTexture(RenderTexture* texture) {
    mSettings.target = texture;
}

// A lost target reads as null here, so the screen's size stands in, and code that draws has to ask
// HasLostTarget too. On a screen of 800 by 600, the viewport {0.5, 0, 0.5, 1} gives {400, 0, 400,
// 600}.
Rect Camera::PixelRect() const {
    const RenderTexture* target = TargetTexture();
    const int width = target ? target->Width() : Screen::Width();
    const int height = target ? target->Height() : Screen::Height();
    const Rect part = mSettings.viewport;
    const auto area =
        gl::Area::Within({part.x * width, part.y * height, part.width * width, part.height * height}, width, height);
    return {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
            static_cast<float>(area.height)};
}

float Camera::Aspect() const {
    if (mSettings.aspect > 0) return mSettings.aspect;
    const Rect pixels = PixelRect();
    return std::max(pixels.width, 1.0f) / std::max(pixels.height, 1.0f);
}

// In perspective the view widens with distance: 60 degrees, 10 ahead, give 10 * tan(30 degrees),
// about 5.77. The angle stops short of 180 degrees, where the tangent has no bound, and of 0,
// where the projection would divide by zero.
Vector2 Camera::HalfView(float distance) const {
    const float half_height = Orthographic() ? std::max(OrthographicSize(), kLeastExtent)
                                             : distance * std::tan(Clamp(FieldOfView(), 0.01f, 179.0f) * kDegToRad / 2);
    return {half_height * Aspect(), half_height};
}

// The inverse of the camera's placement without its scale. An unturned camera at (0, 0, -10) takes
// the world's origin to (0, 0, 10), which is 10 ahead.
Matrix4x4 Camera::ViewMatrix() const {
    const Quaternion back = Inverse(GetTransform().Rotation());
    return Compose(back * -GetTransform().Position(), back, Vector3(1));
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // Perspective divides by distance, so its near plane has to lie in front of the camera; an
    // orthographic one may be at 0 or behind.
    const float near = Orthographic() ? NearClipPlane() : std::max(NearClipPlane(), kLeastExtent);
    // A far plane at or before the near one is moved just beyond it.
    const float span = std::max(FarClipPlane() - near, kLeastExtent);
    const float far = near + span;
    const Vector2 half = HalfView(1);

    Matrix4x4 projection;
    projection[0].x = 1 / half.x;
    projection[1].y = 1 / half.y;
    if (Orthographic()) {
        projection[2].z = 2 / span;
        projection[3].z = -(far + near) / span;
    } else {
        // The last 1 puts the distance ahead into w. After the division by w, near lands on -1 and
        // far on 1, as in the orthographic case.
        projection[2] = {0, 0, (far + near) / span, 1};
        projection[3] = {0, 0, -2 * far * near / span, 0};
    }
    return projection;
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 local = GetTransform().InverseTransformDirection(point - GetTransform().Position());
    const Vector2 half = HalfView(local.z);
    // Happens in perspective for a point at distance 0, where the view has no extent to divide by.
    if (half.y == 0) return {};
    return {Vector2(local) / half * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const Vector3 local((Vector2(point) * 2.0f - 1.0f) * HalfView(point.z), point.z);
    return GetTransform().Position() + GetTransform().TransformDirection(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    const Rect pixels = PixelRect();
    return {(point.x - pixels.x) / std::max(pixels.width, 1.0f), (point.y - pixels.y) / std::max(pixels.height, 1.0f),
            point.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    const Rect pixels = PixelRect();
    return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    // Orthographic rays are parallel; perspective ones fan out through the plane one unit ahead.
    const Vector3 heading = Orthographic() ? kForward : Normalized(Vector3((point * 2.0f - 1.0f) * HalfView(1), 1));
    return {ViewportToWorldPoint({point, NearClipPlane()}), GetTransform().TransformDirection(heading)};
}

}  // namespace vyr
