/*
 * Registers the model effect manager, its singleton base and the transparency effect with Lua, so
 * that scripts can start the ray scan and set the main role.
 */
#include "foundation/glue/singleton_glue.h"
#include "fx/glue/glue.h"
#include "fx/model_effects/model_transparent_effect.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

void ModelEffectManagerWrap(lua::State& lua) {
    // The `Base` string must match the name that the singleton wrapper registers.
    lua.Class<ModelEffectManager>("ModelEffectManager")
        .Base("Singleton_ModelEffectManager")
        .Function("GetInstance", &ModelEffectManager::Instance)
        .Method("StartRayScan(camera, mainRole)", &ModelEffectManager::StartRayScan);
}

void Singleton_ModelEffectManagerWrap(lua::State& lua) {
    SingletonWrap<ModelEffectManager>(lua, "Singleton_ModelEffectManager");
}

void ModelTransparentEffectWrap(lua::State& lua) {
    lua.Class<ModelTransparentEffect>("ModelTransparentEffect")
        .Method("SetMainRole(mainRole)", &ModelTransparentEffect::SetMainRole);
}

}  // namespace vyr
