/*
 * Casts a ray from the camera each frame and swaps shader and alpha on what it hits. Two lists
 * carry the state: _tempList gathers the present hits, and _effectList holds those of the scan
 * before. What is only in the older list turns opaque again, and then the lists change places.
 */
#include "fx/model_effects/model_transparent_effect.h"

#include <algorithm>

#include "assets/shading/shader_manager.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr float kAimHeight = 1.5f;

struct Look {
    std::string shader;
    float alpha;
};
const Look kTranslucent{"S5/Scene/Etc/TransparentDiffuse2", 0.3f};
const Look kOpaque{"S5/Scene/Unlit/Texture", 1};

// The colour is read before the shader changes and written after it, so that only its alpha
// differs. Objects without a renderer, material or main colour are passed over.
void Apply(const Look& look, const SceneObject* object) {
    const Renderer* renderer = object ? object->GetComponent<Renderer>() : nullptr;
    Material* material = renderer ? renderer->SharedMaterial() : nullptr;
    if (!material || !material->HasProperty(Material::MainColorId())) return;
    Color color = material->MainColor();
    color.a = look.alpha;
    material->SetShader(ShaderManager::Instance().FindShader(look.shader));
    material->SetMainColor(color);
}

}  // namespace

VYR_DESCRIBE(ModelTransparentEffect) {}

void ModelTransparentEffect::SetMainRole(SceneObject* mainRole) {
    _mainRole = mainRole;
}

void ModelTransparentEffect::OnUpdate() {
    if (!_mainRole) return;
    static const LayerMask layers = Layers::Mask(Layers::Find("Transparent"));
    const Vector3 eye = GetTransform().Position();
    // Zero stands for not yet measured. A camera at (0, 1.5, 0) and a role at (0, 0, 10) give (0,
    // 0, 10), whose length of 10 also ends the ray, so scenery beyond the role is not hit.
    if (_direction == Vector3()) _direction = _mainRole->GetTransform().Position() + kUp * kAimHeight - eye;

    _tempList.clear();
    for (const RaycastHit& hit : Physics::RaycastAll({eye, _direction}, Length(_direction), layers)) {
        _tempList.emplace_back(&hit.collider->GetSceneObject());
    }
    for (const Handle<SceneObject>& object : _effectList) {
        if (std::ranges::find(_tempList, object) == _tempList.end()) Apply(kOpaque, object);
    }
    // Those that were hit before too, since one that was let go may share their material.
    for (const SceneObject* object : _tempList) Apply(kTranslucent, object);
    _effectList.swap(_tempList);
}

void ModelEffectManager::StartRayScan(SceneObject* camera, SceneObject* mainRole) {
    if (!camera) return;
    _modelTransparentEffect = camera->AddComponent<ModelTransparentEffect>();
    _modelTransparentEffect->SetMainRole(mainRole);
}

}  // namespace vyr
