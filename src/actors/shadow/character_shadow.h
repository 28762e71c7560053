#pragma once

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/layers.h"

namespace vyr {

class Camera;
class Material;
class ModelData;
class Projector;
class RenderTexture;

/// The game's one real-time shadow. A camera draws the silhouette of a model into a texture, and a projector in the
/// same place casts that onto whatever lies beyond the model.
class CharacterShadow final : public Component {
    VYR_CLASS(CharacterShadow, Component);

public:
    /// The same one every time, on an object that survives scene changes.
    static CharacterShadow* CreateProjectShadow();

    /// The light is at `target_offset` from the model, and aims at the point `forward` ahead of it.
    void SetTarget(ModelData* target, Vector3 target_offset, float forward);
    /// The lightness counts only before the first frame, and the texture's size once it is next switched on.
    void SetArg(float ortho_size, float cast_dis, float lightness, int tex_size, float offset_x, float offset_y);
    /// Switching it off forgets the target.
    void SetActive(bool flag);

    // Both read as -1 before the first frame.
    /// The layers that cast the shadow; none until set.
    int ShadowCullingMask() const;
    void SetShadowCullingMask(int mask);
    /// The layers that do not receive it.
    int ProjectIgnoreLayer() const;
    void SetProjectIgnoreLayer(int mask);

    Material& projectorMaterial();

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void ApplyUvOffset();
    void LoadFalloff();
    void CreateShadowMap();
    void Aim();

    static inline Handle<CharacterShadow> sInstance;

    float m_orthoSize = 8;
    float m_castingDistance = 6;
    Vector3 m_targetOffset{5, -10, -2};
    float m_targetForward = 0;
    float m_lightness = 0.5f;
    int m_textureSize = 512;
    Vector2 m_UVOffset{-0.01f, 0.005f};
    LayerMask m_cameraCullingLayer = 0;
    LayerMask m_projectIgnoreLayers = 0;
    /// Models are pooled, so the target is known only by its id. 0 is none.
    int mTargetId = 0;

    // Both are on the child object.
    Handle<Camera> mCamera;
    Handle<Projector> m_projectCom;
    Ref<RenderTexture> m_shadowmap;
    Ref<Material> m_ProjectorMaterial;
};

}  // namespace vyr
