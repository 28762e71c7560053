/*
 * Declares the functions that each bind one world class or singleton base to a Lua state, with a
 * forward declaration in place of the Lua headers.
 */
#pragma once

namespace vyr {

namespace lua {
class State;
}

void AoiWrap(lua::State& lua);
void Singleton_AoiWrap(lua::State& lua);
void AStarPointWrap(lua::State& lua);
void GearsManagerWrap(lua::State& lua);
void Singleton_GearsManagerWrap(lua::State& lua);
void GlobalWindManagerWrap(lua::State& lua);
void RainManageWrap(lua::State& lua);
void MapInstanceWrap(lua::State& lua);
void Singleton_MapInstanceWrap(lua::State& lua);
void TerrainHelperWrap(lua::State& lua);
void SceneShotcutWrap(lua::State& lua);
void Singleton_SceneShotcutWrap(lua::State& lua);

}  // namespace vyr
