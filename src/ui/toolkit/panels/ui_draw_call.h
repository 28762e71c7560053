#pragma once

#include <climits>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/render/scene/render_events.h"
#include "platform/engine/scene/component.h"
#include "ui/toolkit/core/better_list.h"

namespace vyr {

class Material;
class Mesh;
class MeshRenderer;
class Shader;
class Texture;
class UIPanel;

/// Draws a run of one panel's widgets as one mesh, on an object of its own. Those that are given up are parked for
/// reuse.
class UIDrawCall final : public Component, public RendererListener {
    VYR_CLASS(UIDrawCall, Component);

public:
    /// Shaders take the clip areas of this many nested panels; those further out only cull.
    static constexpr int kMaxClipCount = 4;
    static constexpr int kVertexLimit = 65000;

    // When more than `shrinkPoint` are parked, all but `lowPoint` are destroyed.
    static inline int shrinkPoint = 15;
    static inline int lowPoint = 6;
    /// Real seconds between the checks of `UpdateDc`.
    static inline float shrinkTime = 5;
    static inline const Bounds meshBounds{{}, {50, 50, 0.5f}};

    static UIDrawCall& Create(UIPanel& panel, Material* material, Texture* texture, Shader* shader);
    static UIDrawCall& Create(std::string_view name, UIPanel& panel, Material* material, Texture* texture,
                              Shader* shader);
    /// Parks it.
    static void Destroy(UIDrawCall* draw_call);
    /// The periodic check of the parked ones; to be called once a frame.
    static void UpdateDc();
    static void ShrinkDc();
    /// Parks all that are in use. Their panels make new ones.
    static void ClearAll();
    static void ReleaseAll();
    static void ReleaseInactive();
    /// Has those that draw with a copy of `material` take its new shader and values.
    static void MaterialChanged(const Material& material);
    static int Count(const UIPanel* panel);
    static const std::vector<UIDrawCall*>& ActiveList();
    static const std::vector<UIDrawCall*>& InactiveList();

    // Filled by the panel, and emptied by `UpdateGeometry`.
    BetterListVector3 verts;
    BetterListVector2 uvs;
    BetterListColor32 cols;

    int widgetCount = 0;
    int depthStart = INT_MAX;
    int depthEnd = INT_MIN;
    bool isDirty = false;
    bool alwaysOnScreen = false;
    /// The panel has placed it.
    bool hasSetTrans = false;
    /// Gives the mesh `meshBounds` instead of measuring it.
    bool ignoreRebuildBoundingbox = false;
    /// Before each drawing, with the material that is used.
    Event<Material*> onRender;
    /// With the new queue, before it is stored.
    Event<int> onRenderQueueChanged;

    /// Null while it is parked.
    UIPanel* Panel() const { return mPanel; }
    Material* BaseMaterial() const;
    Texture* MainTexture() const;
    Shader* GetShader() const;
    void SetLook(Material* material, Texture* texture, Shader* shader);
    void SetMainTexture(Texture* texture);
    /// The copy of the base material that is drawn with; null when no shader could be found.
    Material* DynamicMaterial() const;

    int RenderQueue() const { return mRenderQueue; }
    void SetRenderQueue(int queue);
    int SortingOrder() const;
    void SetSortingOrder(int order);
    bool IsActive() const { return mActive; }
    void SetActive(bool active);
    /// Until it is reused.
    void DisableMeshRenderer();
    bool RendererEnable() const { return mRendererEnable; }
    MeshRenderer& GetRenderer() const { return *mRenderer; }
    int Triangles() const { return mTriangles; }

    /// Moves the three lists into the mesh.
    void UpdateGeometry(int widget_count);

    UIDrawCall();
    ~UIDrawCall() override;

private:
    void UpdateMaterials();
    /// The variant of the shader for the panel's clipping.
    Shader* FindClippedShader();
    void RebuildMaterial();
    void WriteClipping(Material& material);
    void RefreshRenderer();
    void Park();
    void OnWillRender(Camera& camera) override;
    void OnCreate() override;
    void OnDestroy() override;

    UIPanel* mPanel = nullptr;  ///< A panel gives its draw calls up before it goes.
    Handle<MeshRenderer> mRenderer;
    Ref<Mesh> mMesh;
    Ref<Material> mBaseMaterial;
    Ref<Texture> mTexture;
    Ref<Shader> mShader;
    Ref<Material> mDynamicMaterial;
    int mRenderQueue = 3000;
    int mTriangles = 0;
    int mClipCount = 0;
    bool mTextureClip = false;
    bool mLegacyShader = false;
    bool mRebuildMaterial = true;
    bool mReportedTilt = false;
    bool mActive = true;
    bool mRendererEnable = true;
};

}  // namespace vyr
