#pragma once

#include "platform/base/event.h"

namespace vyr {

/// The callback without arguments. Its targets are called in the order in which they were added.
using voidDelegate = Event<>;

}  // namespace vyr
