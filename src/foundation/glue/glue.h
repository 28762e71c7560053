#pragma once

namespace vyr {

namespace lua {
class State;
}

void CompoHelperWrap(lua::State& lua);
void ObjectCommonWrap(lua::State& lua);
void StatHelperWrap(lua::State& lua);
/// Belongs in the module "StatManager".
void StatManager_PerformanceModuleWrap(lua::State& lua);
/// All but the script paths, which the Lua host adds.
void UtilWrap(lua::State& lua);
void YLogWrap(lua::State& lua);

}  // namespace vyr
