#pragma once

namespace vyr {

class Camera;
class RenderTexture;

// A component hears of rendering by also deriving, publicly, from one of these. Only running components are told, in
// the order in which they stand on their object, and each call is guarded.

/// Beside a `Camera`.
class CameraListener {
public:
    /// Before the camera culls: it may still be changed.
    virtual void OnPreRender(Camera&) {}
    /// After the scene and before the image effects, with the camera's target active. Only when pixels were drawn.
    virtual void OnPostRender(Camera&) {}

protected:
    ~CameraListener() = default;
};

/// Beside a `Camera`: processes its finished picture. Each effect gets the result of the one before.
class ImageEffect {
public:
    /// Must fill `destination`. An effect that throws is passed over.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;

protected:
    ~ImageEffect() = default;
};

/// Beside a `Renderer`.
class RendererListener {
public:
    /// Once for each camera that sees the renderer, before its materials and geometry are read.
    virtual void OnWillRender(Camera&) {}
    virtual void OnBecameVisible() {}
    /// After the first frame in which no camera saw it, or when the renderer is disabled.
    virtual void OnBecameInvisible() {}

protected:
    ~RendererListener() = default;
};

}  // namespace vyr
