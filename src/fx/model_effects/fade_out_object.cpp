/*
 * Counts a delay down, then lowers the alpha of a skin's materials by an equal share each update.
 * Initialise must run before the fade, since it swaps the shader and takes the starting colour.
 * Finish decides what is destroyed.
 */
#include "fx/model_effects/fade_out_object.h"

#include "assets/shading/shader_manager.h"
#include "fx/model/fx_model.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(FadeOutObject) {
    type.Field("Delay", &FadeOutObject::Delay)
        .Field("FadeOutDuration", &FadeOutObject::FadeOutDuration)
        .Field("autoDestroy", &FadeOutObject::autoDestroy);
}

void FadeOutObject::SetAutoDestroy(bool flag, FxModel* parent) {
    autoDestroy = flag;
    parentModel = Share(parent);
}

void FadeOutObject::SetEnable(bool flag) {
    // Enabled first, because Initialise may switch the component off again.
    SetEnabled(flag);
    if (flag) Initialise();
}

void FadeOutObject::Initialise() {
    if (!TakeMaterials()) return SetEnabled(false);
    FadeOutDuration = std::max(1.0f, FadeOutDuration);
    // With a step of 0.02 and a duration of 2 this is 0.01, so an opaque skin fades in about 100
    // updates.
    deltaAlpha = Time::FixedStep() / FadeOutDuration;
    for (Material* material : materials) {
        if (material) material->SetShader(ShaderManager::Instance().CharacterEtcTranspartShader);
    }
    if (!FirstMaterialHas(Material::MainColorId())) return SetEnabled(false);
    originalColor = materials.front()->MainColor();
    curAlpha = originalColor.a;
}

void FadeOutObject::OnUpdate() {
    // A delay of 0 still costs one update.
    if (Delay >= 0) {
        Delay -= Time::FixedStep();
        return;
    }
    curAlpha -= deltaAlpha;
    if (curAlpha < 0) return Finish();
    SetColors({originalColor.r, originalColor.g, originalColor.b, curAlpha});
}

void FadeOutObject::Finish() {
    SetEnabled(false);
    if (!autoDestroy) return;
    // A parent that has died meanwhile counts as none.
    if (const auto model = std::exchange(parentModel, {}).lock()) {
        model->OnFadedOut();
    } else {
        Destroy(&GetSceneObject());
    }
}

}  // namespace vyr
