#pragma once

namespace vyr {

namespace lua {
class State;
}

// Entity models.
void ModelDataWrap(lua::State& lua);
/// With the two enumerations of clip callbacks, in the module "ModelData".
void ModelData_AnimCBObjectWrap(lua::State& lua);
void ModelDataManagerWrap(lua::State& lua);
void Singleton_ModelDataManagerWrap(lua::State& lua);
void ModelRotateHelpWrap(lua::State& lua);

// Looks, portraits and the shadow.
void VisualPropertyInfoWrap(lua::State& lua);
void AvatarManagerWrap(lua::State& lua);
void Singleton_AvatarManagerWrap(lua::State& lua);
void MyAvatarWrap(lua::State& lua);
void CharacterShadowWrap(lua::State& lua);

}  // namespace vyr
