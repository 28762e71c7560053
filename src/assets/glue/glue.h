/*
 * Declares the functions that add the asset classes and libraries to a Lua state.
 */
#pragma once

namespace vyr {

namespace lua {
class State;
}

void PoolManagerWrap(lua::State& lua);
void ShaderManagerWrap(lua::State& lua);
void Singleton_ShaderManagerWrap(lua::State& lua);
void SyncResLoaderWrap(lua::State& lua);
void AsyncResLoaderWrap(lua::State& lua);

}  // namespace vyr
