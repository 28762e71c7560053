/*
 * Declares the functions that register the effect, sound, screen, camera path and model classes
 * with Lua, each given the state to register in.
 */
#pragma once

namespace vyr {

namespace lua {
// Only references to the state are used here, so this declaration is enough; a file that registers
// something needs the full type.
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

// Sound, screen effects and camera paths.
void soundManagerWrap(lua::State& lua);
void Singleton_soundManagerWrap(lua::State& lua);
void ImageEffectManagerWrap(lua::State& lua);
void BlurScreenWrap(lua::State& lua);
void CamerapathControllerWrap(lua::State& lua);

// Model effects.
void ModelEffectManagerWrap(lua::State& lua);
void Singleton_ModelEffectManagerWrap(lua::State& lua);
void ModelTransparentEffectWrap(lua::State& lua);

}  // namespace vyr
