#pragma once

#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Camera;
class Material;
class Mesh;

/// What a renderer gives a camera to draw. It must stay as it is until that camera is done.
struct Geometry {
    /// Null draws nothing.
    Mesh* mesh = nullptr;
    Matrix4x4 to_world;
    /// For a skin: one matrix for each bind pose, from the mesh's space to the space that `to_world` starts from.
    /// Every shader is skinned by them, on the graphics device. Bone indices beyond them use the first.
    std::span<const Matrix4x4> bones;
    /// 1, 2 or 4; 0 leaves it to `QualitySettings`.
    int bones_per_vertex = 0;
    /// Unless negative: `mesh` is a static batch, of which only this sub-mesh is the renderer's.
    int batch_part = -1;
};

/// Base of everything that cameras draw. Material n draws sub-mesh n; further materials draw the last one again.
/// See "render_events.h" for what it tells the components beside it.
///
/// A derived class gives its bounds and geometry, and calls the base's `OnEnable` and `OnDisable` from its own.
/// Fields: "materials", "sortingOrder", "lightmapIndex", "lightmapScaleOffset".
class Renderer : public Component {
    VYR_CLASS(Renderer, Component);

public:
    /// The live list of running renderers, in no order.
    static const std::vector<Renderer*>& All();

    /// The first material, or null.
    Material* SharedMaterial() const;
    /// Replaces the first material.
    void SetSharedMaterial(Material* material);
    const std::vector<Ref<Material>>& SharedMaterials() const { return mMaterials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { mMaterials = std::move(materials); }
    /// The first material, or all, for changing this renderer alone: a private copy, named with " (Instance)", takes
    /// the place of each that is not one yet. Null stays null.
    Material* OwnMaterial();
    const std::vector<Ref<Material>>& OwnMaterials();
    /// The materials, with each private copy of this renderer's in the place of the material it was made from: what the
    /// renderer was given, whatever it has made its own since.
    std::vector<Ref<Material>> GivenMaterials() const;
    /// Goes back to `GivenMaterials`, and destroys the private copies, so that the next owner of the object draws it as
    /// it was given and no handle to a copy outlives the owner that made it.
    void DropOwnMaterials();

    /// Among the opaque, and among the transparent, lower orders are drawn first, whatever their queues.
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }

    /// Into `RenderSettings::lightmaps`; there is no light map unless the table has a texture there.
    int LightmapIndex() const { return mLightmapIndex; }
    void SetLightmapIndex(int index) { mLightmapIndex = index; }
    /// Scale in xy, offset in zw.
    Vector4 LightmapScaleOffset() const { return mLightmapScaleOffset; }
    void SetLightmapScaleOffset(Vector4 value) { mLightmapScaleOffset = value; }

    /// Whether any camera saw it in the last frame drawn, or has seen it since.
    bool IsVisible() const { return mVisible; }
    virtual Bounds WorldBounds() const = 0;

protected:
    Renderer() = default;

    /// Called for each camera that draws it, after all will-render callbacks. It must not call out.
    virtual Geometry PrepareGeometry(const Camera& camera) = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRenderer;
    friend class FrameRenderer;

    void MakePrivate(Ref<Material>& material);
    void SetVisible(bool visible);

    std::vector<Ref<Material>> mMaterials;
    Vector4 mLightmapScaleOffset{1, 1, 0, 0};
    int mLightmapIndex = -1;
    int mSortingOrder = 0;
    int mPlaceInList = -1;
    bool mVisible = false;
    bool mSeenThisFrame = false;
};

}  // namespace vyr
