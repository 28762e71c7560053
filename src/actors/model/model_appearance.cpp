/*
 * Switches a model's visibility, edits its materials and adds components to its object. Each build
 * records the bone pose, and the first material edit on a skin saves the materials it was given;
 * Restore uses both to hand the object on unchanged. Restore therefore has to run before Reset,
 * which forgets the pose and the saved materials without applying them. Objects made of plain mesh
 * renderers have no saved materials, and editing them forbids caching instead.
 */
#include "actors/model/model_appearance.h"

#include <algorithm>

#include "actors/model/model_data.h"
#include "actors/spawn/visual_property_info.h"
#include "assets/shading/shader_manager.h"
#include "foundation/log/ylog.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"

namespace vyr {
namespace {

/// The game's classes and the engine's are in one registry, so a module that qualifies the name adds nothing.
const ClassInfo* FindComponentClass(std::string_view name) {
    // Both decorations are cut off: `Engine.BoxCollider` becomes `BoxCollider`, and `Foo,vyrLogic`
    // becomes `Foo`. Without the suffix, `find` gives npos and `substr` keeps the whole name.
    constexpr std::string_view kEngineModule = "Engine.";
    if (name.starts_with(kEngineModule)) name.remove_prefix(kEngineModule.size());
    const ClassInfo* type = ClassInfo::Find(name.substr(0, name.find(",vyrLogic")));
    return type && type->IsAddable() ? type : nullptr;
}

}  // namespace

void ModelAppearance::OnObjectBuilt() {
    // The saved materials belong to the old skin. If they stayed, TrySaveRawMats would save
    // nothing for the new one, and SetNormalEffect would put the old set on it.
    ForgetRawMats();
    mBuiltPose.clear();
    if (const SkinnedMeshRenderer* skin = mModel.GetInstance().Renderer()) {
        for (Transform* bone : skin->Bones()) {
            if (bone) mBuiltPose.push_back({bone, bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale()});
        }
    }
    // An object without a skin is left as it was built unless the model is hidden.
    if (mIsHided || mModel.GetInstance().Renderer()) ShowObject(!mIsHided);
}

void ModelAppearance::Restore() {
    if (mIsHided) ShowObject(true);
    // Puts the saved materials back and destroys the copies. It does nothing if none were saved,
    // which is why the own materials are dropped separately below.
    SetNormalEffect();
    // A copy that a script made through a renderer, without any edit of the model's, is the model's too.
    Instance& instance = mModel.GetInstance();
    if (SkinnedMeshRenderer* skin = instance.Renderer()) skin->DropOwnMaterials();
    for (MeshRenderer* renderer : instance.MeshRenders()) {
        if (renderer) renderer->DropOwnMaterials();
    }
    RestorePose();
}

void ModelAppearance::RestorePose() {
    // Stopped, or the last clip would go on posing the object for its next model.
    if (AnimationPlayer* player = mModel.GetInstance().ObjAnimation()) player->Stop();
    // The exchange empties the list, so a second call moves no bones. A bone whose handle has
    // become null is skipped.
    for (const BonePose& pose : std::exchange(mBuiltPose, {})) {
        if (Transform* bone = pose.bone) bone->SetLocalPose(pose.position, pose.rotation, pose.scale);
    }
}

void ModelAppearance::Reset() {
    mIsHided = false;
    ForgetRawMats();
    mBuiltPose.clear();
}

bool ModelAppearance::ShowObject(bool show) {
    Instance& instance = mModel.GetInstance();
    // A skin, or a single mesh renderer, is switched by itself and the object stays active. With
    // none, or with two or more mesh renderers, the whole object is switched.
    Renderer* only = instance.Renderer();
    if (!only && instance.MeshRenders().size() == 1) only = instance.MeshRenders().front();
    if (only) {
        only->SetEnabled(show);
    } else {
        instance.SetActive(show);
    }
    return only != nullptr;
}

void ModelAppearance::SetHideObject(bool hide) {
    if (mModel.GetInstance().Empty()) {
        return YLog::LogWarning("SetHideObject: Invalid InstanceObj, sceneKey = {0}, {1}", mModel.GetSceneKey(),
                                mModel.GetVisualInfo());
    }
    if (std::exchange(mIsHided, hide) == hide) return;
    // When only a renderer was switched, the object is still active and its effects would go on
    // showing, so they are hidden or shown here as well.
    if (ShowObject(!hide)) mModel.HideAllAttachedFx(hide);
}

void ModelAppearance::UpdateMaterial() {
    const SceneObject* object = mModel.GetInstanceObj();
    // The part count is checked before `front()` is taken from the material names below.
    if (!mIsAutoUpateMaterial || !object || mModel.GetVPI()->partCount() == 0) return;
    const auto* skin = object->GetComponent<SkinnedMeshRenderer>();
    if (!skin) return;
    const std::string wanted = mModel.GetVPI()->materialName().front();
    if (!skin->SharedMaterial() || skin->SharedMaterial()->Name() != wanted) mModel.ChangeMaterial(wanted);
}

void ModelAppearance::TrySaveRawMats() {
    // Only the first call after a build saves anything. Later calls keep that set, so repeated
    // edits still lead back to the same materials.
    if (!mRawMats && mModel.IsSkinRenderValid()) mRawMats = mModel.GetInstance().Renderer()->GivenMaterials();
}

void ModelAppearance::SetNormalEffect() {
    if (!mRawMats || !mModel.IsSkinRenderValid()) return;
    SkinnedMeshRenderer& skin = *mModel.GetInstance().Renderer();
    // Asking for the skin's own materials ensures that no shared one is among those destroyed.
    for (const Ref<Material>& copy : skin.OwnMaterials()) {
        // A material that is also in the saved list is spared, since it is about to be set on the
        // skin again.
        if (std::ranges::find(*mRawMats, copy) == mRawMats->end()) Destroy(copy);
    }
    skin.SetSharedMaterials(*mRawMats);
}

void ModelAppearance::EditMaterials(const std::function<void(Material&)>& edit) {
    if (!mModel.IsInstanceObjValid()) return;
    const auto edit_all = [&](Renderer& renderer) {
        for (Material* material : renderer.OwnMaterials()) {
            if (material) edit(*material);
        }
    };
    if (SkinnedMeshRenderer* skin = mModel.GetInstance().Renderer()) {
        // Must come before the edit, so that SetNormalEffect has something to return to.
        TrySaveRawMats();
        return edit_all(*skin);
    }
    for (MeshRenderer* renderer : mModel.GetInstance().MeshRenders()) {
        if (renderer) edit_all(*renderer);
    }
    mModel.mBuild.ForbidCaching();
}

void ModelAppearance::ChangeMaterialAlpha(float value) {
    const ShaderManager& shaders = ShaderManager::Instance();
    EditMaterials([&](Material& material) {
        // The shader is swapped before the colour property is looked up, and stays swapped even if
        // there is none. Only alpha changes: (1, 0.5, 0, 1) with 0.3 gives (1, 0.5, 0, 0.3). A
        // later alpha of 1 does not bring the first shader back; for a skin, SetNormalEffect does.
        if (shaders.CharacterTexShader == material.GetShader()) material.SetShader(shaders.CharacterTranspartShader);
        if (!material.HasProperty(Material::MainColorId())) return;
        const Color color = material.MainColor();
        material.SetMainColor({color.r, color.g, color.b, value});
    });
}

std::optional<ModelAppearance::Materials> ModelAppearance::GetAllElementMat() {
    if (!mModel.IsSkinRenderValid()) return std::nullopt;
    // Scripts edit what they are given.
    TrySaveRawMats();
    return mModel.GetInstance().Renderer()->OwnMaterials();
}

Material* ModelAppearance::GetPartElementMat(const std::string& keyName) {
    for (Material* material : GetAllElementMat().value_or(Materials())) {
        // The key may be any part of the name, and the first match in the skin's order wins:
        // `body` finds `hero_body_01`. Without a valid skin the result is null.
        if (material && material->Name().find(keyName) != std::string::npos) return material;
    }
    return nullptr;
}

Component* ModelAppearance::AddComponent(const std::string& name, bool removeOld) {
    SceneObject* object = mModel.RequireObject("AddComponent");
    const ClassInfo* type = FindComponentClass(name);
    if (!object || !type) return nullptr;
    // The newest: one that was replaced in this frame is still there too.
    const std::vector<Component*> present = object->GetComponents(*type);
    if (!present.empty()) {
        if (!removeOld) {
            present.back()->SetEnabled(true);
            return present.back();
        }
        Destroy(present.back());
    }
    return object->AddComponent(*type);
}

}  // namespace vyr
