#pragma once

#include <vector>

#include "platform/engine/render/gl/painter.h"

namespace vyr {

class Camera;

/// Makes one camera's picture. Its lists keep their memory, so a frame like the last allocates nothing.
class CameraRenderer {
public:
    explicit CameraRenderer(Camera& camera) : mCamera(camera) {}

    /// While the display is closed it stops after the will-render events.
    void Render();
    /// See `Graphics::DrawRenderer`.
    static void DrawAlone(Renderer& renderer, Material& material, const Camera& camera, gl::Surface& target);

private:
    struct Seen {
        Renderer* renderer;
        Bounds bounds;
        float depth;  ///< Of its centre, ahead of the camera.
        Geometry geometry;
    };

    struct Item {
        const Seen* seen;
        Material* material;
        Texture* lightmap;
        Mesh::SubMesh range;
        int queue;
        int slot;  ///< The material's place in its renderer.

        bool IsTransparent() const;
        bool DrawsBefore(const Item& other) const;
        /// Whether one call can draw this and, right after it, `next`.
        bool ContinuesInto(const Item& next) const;
    };

    void Cull();
    void TellSeenRenderers();
    void CollectItems();
    void AddItems(const Seen& seen);
    void Draw();
    void DrawItems(gl::Painter& painter, std::span<const Item> items, const Matrix4x4* projector = nullptr);
    void DrawProjectors(gl::Painter& painter, std::span<const Item> receivers);
    void PostProcess();
    gl::Area PixelArea() const;

    Camera& mCamera;
    std::vector<Seen> mSeen;
    std::vector<Item> mItems;
    std::vector<Item> mProjected;
    bool mRendering = false;
};

}  // namespace vyr
