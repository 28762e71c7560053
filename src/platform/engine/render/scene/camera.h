#pragma once

#include <array>
#include <memory>

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/layers.h"

namespace vyr {

class CameraRenderer;
class RenderTexture;
class Shader;

/// What a camera clears before it draws.
enum class ClearMode { Color = 2, Depth = 3, Nothing = 4 };

/// Looks along its +Z axis; the scale of its transform does not count. Running cameras draw each frame, in rising
/// order of depth. See "render_events.h" for what they tell the components beside them.
///
/// Fields: "clearMode", "backgroundColor", "cullingMask", "depth", "rect", "orthographic", "orthographicSize",
/// "fieldOfView", "nearClipPlane", "farClipPlane", "layerCullDistances", "targetTexture".
class Camera final : public Component {
    VYR_CLASS(Camera, Component);

public:
    Camera();
    ~Camera() override;

    /// The first running camera on an object tagged "MainCamera", or null.
    static Camera* Main();
    /// The live list of running cameras, in the order in which they were enabled.
    static const std::vector<Camera*>& All();

    /// Draws now, running or not. Opens the display. Throws `Error` from inside its own rendering.
    void Render();
    /// Takes all its settings, and its place in the world.
    void CopyFrom(const Camera& other);

    ClearMode GetClearMode() const { return mSettings.clear_mode; }
    void SetClearMode(ClearMode mode) { mSettings.clear_mode = mode; }
    Color BackgroundColor() const { return mSettings.background; }
    void SetBackgroundColor(Color color) { mSettings.background = color; }
    LayerMask CullingMask() const { return mSettings.culling_mask; }
    void SetCullingMask(LayerMask mask) { mSettings.culling_mask = mask; }
    float Depth() const { return mSettings.depth; }
    void SetDepth(float depth) { mSettings.depth = std::isnan(depth) ? 0 : depth; }
    /// For each layer, how far ahead its objects are still drawn; 0 is as far as the far plane.
    std::vector<float> LayerCullDistances() const;
    /// Layers left out get 0.
    void SetLayerCullDistances(const std::vector<float>& distances);
    float LayerCullDistance(int layer) const { return mSettings.cull_distances[layer & (Layers::kCount - 1)]; }
    /// Draws everything with this shader and each material's own values; null stops that.
    Shader* ReplacementShader() const;
    void SetReplacementShader(Shader* shader);

    /// Null is the screen.
    RenderTexture* TargetTexture() const;
    void SetTargetTexture(RenderTexture* texture);
    /// Whether its target texture has been destroyed. It then draws nothing, until it is given another or null.
    bool HasLostTarget() const { return mSettings.target.Id() != 0 && mSettings.target == nullptr; }
    /// The part of the target that it draws in, from 0 to 1.
    Rect Viewport() const { return mSettings.viewport; }
    void SetViewport(Rect viewport) { mSettings.viewport = viewport; }
    /// The same in whole pixels, within the target.
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }

    bool Orthographic() const { return mSettings.orthographic; }
    void SetOrthographic(bool orthographic) { mSettings.orthographic = orthographic; }
    /// Half the height of the view.
    float OrthographicSize() const { return mSettings.orthographic_size; }
    void SetOrthographicSize(float size) { mSettings.orthographic_size = size; }
    /// Vertical.
    float FieldOfView() const { return mSettings.field_of_view; }
    void SetFieldOfView(float degrees) { mSettings.field_of_view = degrees; }
    float NearClipPlane() const { return mSettings.near_plane; }
    void SetNearClipPlane(float distance) { mSettings.near_plane = distance; }
    float FarClipPlane() const { return mSettings.far_plane; }
    void SetFarClipPlane(float distance) { mSettings.far_plane = distance; }
    /// Width over height: that of its pixels unless set.
    float Aspect() const;
    void SetAspect(float aspect) { mSettings.aspect = aspect; }
    void ResetAspect() { mSettings.aspect = 0; }

    /// From the world to the camera's own axes.
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // Screen points are pixels of the target and viewport points run from 0 to 1, both from the bottom left.
    // Their z is the distance in front of the camera.
    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    // Rays start on the near plane.
    Ray ViewportPointToRay(Vector2 point) const;
    Ray ScreenPointToRay(Vector2 point) const { return ViewportPointToRay(ScreenToViewportPoint({point, 0})); }

private:
    friend class FrameRenderer;

    struct Settings {
        ClearMode clear_mode = ClearMode::Color;
        Color background{0.19f, 0.3f, 0.47f, 0};
        LayerMask culling_mask = Layers::kAll;
        float depth = 0;
        Rect viewport{0, 0, 1, 1};
        bool orthographic = false;
        float orthographic_size = 5;
        float field_of_view = 60;
        float near_plane = 0.3f;
        float far_plane = 1000;
        float aspect = 0;
        std::array<float, Layers::kCount> cull_distances{};
        Ref<RenderTexture> target;
        Ref<Shader> replacement;
    };

    /// Half the width and height of the view, `distance` ahead.
    Vector2 HalfView(float distance) const;
    void OnEnable() override;
    void OnDisable() override;

    Settings mSettings;
    std::unique_ptr<CameraRenderer> mRenderer;
};

}  // namespace vyr
