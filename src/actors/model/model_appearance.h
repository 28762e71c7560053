#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object/asset.h"

namespace vyr {

class Component;
class Material;
class ModelData;

/// Whether a model is shown, and the edits of its materials. `ModelData` states the contracts.
class ModelAppearance {
public:
    using Materials = std::vector<Ref<Material>>;

    explicit ModelAppearance(ModelData& model) : mModel(model) {}

    /// A new object takes the hidden state over.
    void OnObjectBuilt();
    void ForgetRawMats() { mRawMats.reset(); }
    /// Shows the object and gives it its shared materials back, for its next model.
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
    /// True when a renderer was switched; false when it took the whole object.
    bool ShowObject(bool show);

    ModelData& mModel;
    bool mIsHided = false;
    /// It outlasts a reset.
    bool mIsAutoUpateMaterial = false;
    /// What the skin was drawn with before the first edit.
    std::optional<Materials> mRawMats;
};

}  // namespace vyr
