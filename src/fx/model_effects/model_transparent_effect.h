#pragma once

#include <vector>

#include "foundation/common/singleton.h"
#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Beside a camera: makes the scenery on the layer "Transparent" translucent while it hides the main role.
///
/// The line of sight is measured once, and from then on only carried along by the camera. It edits shared materials,
/// so everything that is drawn with one of them changes too.
class ModelTransparentEffect final : public Component {
    VYR_CLASS(ModelTransparentEffect, Component);

public:
    void SetMainRole(SceneObject* mainRole);

private:
    void OnUpdate() override;

    Handle<SceneObject> _mainRole;
    /// From the camera to the role's chest.
    Vector3 _direction;
    /// What the last scan hit.
    std::vector<Handle<SceneObject>> _effectList;
    std::vector<Handle<SceneObject>> _tempList;
};

/// How scripts start that scan.
class ModelEffectManager : public Singleton<ModelEffectManager> {
public:
    /// Each call adds another scanner. Does nothing without a camera.
    void StartRayScan(SceneObject* camera, SceneObject* mainRole);

private:
    Handle<ModelTransparentEffect> _modelTransparentEffect;
};

}  // namespace vyr
