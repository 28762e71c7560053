#pragma once

namespace vyr {

namespace lua {
class State;
}

void BitWrap(lua::State& lua);
void LuaHelperWrap(lua::State& lua);
void StaticCommondWrap(lua::State& lua);
/// Adds to `Util` the members that concern the script packages.
void UtilScriptPathsWrap(lua::State& lua);

void HardWareQualityWrap(lua::State& lua);
/// In the module "HardWareQuality".
void HardWareQuality_QualityInfoWrap(lua::State& lua);
void SmoothModuleWrap(lua::State& lua);
void Singleton_SmoothModuleWrap(lua::State& lua);

/// In the module "CookieManagerSpace".
void CookieManagerSpace_CookieManagerWrap(lua::State& lua);
void Singleton_CookieManagerSpace_CookieManagerWrap(lua::State& lua);

}  // namespace vyr
