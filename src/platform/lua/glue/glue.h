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
void AnimationCurveWrap(lua::State& lua);  // 190, with WrapMode

// 191 RenderSettings, 192 Light

void PhysicsWrap(lua::State& lua);    // 193, with RaycastHit
void RigidBodyWrap(lua::State& lua);  // 194, with ForceMode

// 195 Camera, 196 Font, 197 Screen, 198 Shader, 199 Material

void ColliderWrap(lua::State& lua);     // 200
void BoxColliderWrap(lua::State& lua);  // 201

// 202 Texture, 203 Texture2D

void Matrix4x4Wrap(lua::State& lua);  // 204, with Rect, Bounds and Ray

}  // namespace vyr
