#pragma once

#include <string_view>

// The glue of the engine's types. The glue list has 26 positions for it, numbered below; small classes share one.

namespace vyr {

namespace lua {
class State;
}

/// The module in which the glue list registers all of these.
inline constexpr std::string_view kEngineModule = "Engine";

void SceneObjectWrap(lua::State& lua);  // 179
void TimeWrap(lua::State& lua);         // 180
void SystemInfoWrap(lua::State& lua);   // 181
void ComponentWrap(lua::State& lua);    // 182
void ObjectWrap(lua::State& lua);       // 183, with Asset
void TransformWrap(lua::State& lua);    // 184, with Space
void ResourcesWrap(lua::State& lua);    // 185, with AssetBundle and ObjectTemplate
void TextAssetWrap(lua::State& lua);    // 186
void ScenesWrap(lua::State& lua);       // 187, with Layers and Operation
void ApplicationWrap(lua::State& lua);  // 188, with NetworkReachability and Random

void KeyframeWrap(lua::State& lua);        // 189
void AnimationCurveWrap(lua::State& lua);  // 190, with WrapMode and what `PlaybackWrap` has
/// Clips and their players, particle systems and sound sources.
void PlaybackWrap(lua::State& lua);

void RenderSettingsWrap(lua::State& lua);  // 191, with QualitySettings
void LightWrap(lua::State& lua);           // 192

void PhysicsWrap(lua::State& lua);    // 193, with RaycastHit
void RigidBodyWrap(lua::State& lua);  // 194, with ForceMode

void CameraWrap(lua::State& lua);  // 195, with Renderer, MeshRenderer and Mesh
void FontWrap(lua::State& lua);    // 196
void ScreenWrap(lua::State& lua);  // 197, with Input
void InputWrap(lua::State& lua);
void ShaderWrap(lua::State& lua);    // 198
void MaterialWrap(lua::State& lua);  // 199

void ColliderWrap(lua::State& lua);     // 200, with CharacterController
void BoxColliderWrap(lua::State& lua);  // 201

void TextureBaseWrap(lua::State& lua);  // 202, with RenderTexture
void Texture2DWrap(lua::State& lua);    // 203

void Matrix4x4Wrap(lua::State& lua);  // 204, with Rect, Bounds and Ray

}  // namespace vyr
