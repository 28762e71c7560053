#pragma once

namespace vyr::lua {
class State;
}

namespace vyr {

// Level packs.
void LevelPackManagerWrap(lua::State& lua);
void LevelZipManagerWrap(lua::State& lua);
void Singleton_LevelPackManagerWrap(lua::State& lua);
void Singleton_LevelZipManagerWrap(lua::State& lua);

}  // namespace vyr
