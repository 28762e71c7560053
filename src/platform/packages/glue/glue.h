#pragma once

#include "platform/lua/reference.h"

namespace vyr {

void TouchGesturesWrap(lua::State& lua);

}  // namespace vyr
