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

}  // namespace vyr
