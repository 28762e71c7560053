#pragma once

namespace vyr {

namespace lua {
class State;
}

// Particle effects.
void FxStickModeWrap(lua::State& lua);
void AttachFxBuildInfoWrap(lua::State& lua);
void AttachedFXWrap(lua::State& lua);
void SceneFxWrap(lua::State& lua);
void CSceneFxManagerWrap(lua::State& lua);
void Singleton_CSceneFxManagerWrap(lua::State& lua);
void FxManagerWrap(lua::State& lua);
void Singleton_FxManagerWrap(lua::State& lua);
void FxManager_EffectMatDependInfoWrap(lua::State& lua);
void CameraFacingBillboardWrap(lua::State& lua);

// Model effects.
void ModelEffectManagerWrap(lua::State& lua);
void Singleton_ModelEffectManagerWrap(lua::State& lua);
void ModelTransparentEffectWrap(lua::State& lua);

}  // namespace vyr
