#pragma once

#include <string_view>

#include "platform/packages/camera_path/camera_path_animator.h"

// How records and scripts spell the enumerations of a camera path. A name must match exactly; a value's number, in
// decimal, serves too. Anything else throws `Error`.

namespace vyr {

PathInterpolation ParsePathInterpolation(std::string_view text);
PathAnimationMode ParsePathAnimationMode(std::string_view text);
PathOrientationMode ParsePathOrientationMode(std::string_view text);
PathPointMode ParsePathPointMode(std::string_view text);
PathEventType ParsePathEventType(std::string_view text);
PathArgumentType ParsePathArgumentType(std::string_view text);

}  // namespace vyr
