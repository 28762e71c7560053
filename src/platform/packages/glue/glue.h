/*
 * Declares the functions that bind camera paths and touch gestures to Lua.
 */
#pragma once

#include "platform/lua/reference.h"

namespace vyr {

void CameraPathWrap(lua::State& lua);
void CameraPathAnimatorWrap(lua::State& lua);

void TouchGesturesWrap(lua::State& lua);

}  // namespace vyr
