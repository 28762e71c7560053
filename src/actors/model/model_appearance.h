#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class Component;
class Material;
class ModelData;
class Transform;

/// Whether a model is shown, and the edits of its materials. `ModelData` states the contracts.
class ModelAppearance {
public:
    using Materials = std::vector<Ref<Material>>;

    explicit ModelAppearance(ModelData& model) : mModel(model) {}

    /// A new object takes the hidden state over, and is remembered in its pose.
    void OnObjectBuilt();
    void ForgetRawMats() { mRawMats.reset(); }
    /// Shows the object, and puts it back in the pose it was built in with the materials that it was given, for its
    /// next model: every copy that this model made its own is destroyed.
    void Restore();
    void Reset();

    void SetHideObject(bool hide);
    void SetAutoUpdateMaterial() { mIsAutoUpateMaterial = true; }
    void UpdateMaterial();

    void TrySaveRawMats();
    void SetNormalEffect();
    /// Applies `edit` to the model's own copy of each material.
    void EditMaterials(const std::function<void(Material&)>& edit);
    void ChangeMaterialAlpha(float value);
    Material* GetPartElementMat(const std::string& keyName);
    std::optional<Materials> GetAllElementMat();
    Component* AddComponent(const std::string& name, bool removeOld);

private:
    struct BonePose {
        Handle<Transform> bone;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    /// True when a renderer was switched; false when it took the whole object.
    bool ShowObject(bool show);
    void RestorePose();

    ModelData& mModel;
    bool mIsHided = false;
    /// It outlasts a reset.
    bool mIsAutoUpateMaterial = false;
    /// What the skin was given, saved at the first edit. Never a copy of its own.
    std::optional<Materials> mRawMats;
    /// The skin's bones as the object was built, before any clip moved them.
    std::vector<BonePose> mBuiltPose;
};

}  // namespace vyr
