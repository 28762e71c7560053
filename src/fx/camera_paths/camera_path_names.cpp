/*
 * Turns text from records and scripts into enumeration values. Each public function hands its own
 * list of spellings to one shared template, which takes either a position in that list or an exact
 * spelling. The position is cast straight to the enumeration, so a list has to keep the order of
 * its enumeration's values.
 */
#include "fx/camera_paths/camera_path_names.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

/// `names` are in the enumeration's order.
template <class Enum>
Enum Parse(std::string_view text, std::string_view kind, std::initializer_list<std::string_view> names) {
    // A number wins over a spelling. A spelling that is not in the list yields the list's length,
    // which the range check rejects: of five names, "loop" and "1" both give 1, while "Loop" gives
    // 5 and throws.
    const auto number = ParseInt64(text).value_or(std::ranges::find(names, text) - names.begin());
    if (number < 0 || number >= std::ssize(names)) throw Error("\"{0}\" is no {1} of a camera path", text, kind);
    return static_cast<Enum>(number);
}

}  // namespace

PathInterpolation ParsePathInterpolation(std::string_view text) {
    return Parse<PathInterpolation>(text, "interpolation", {"Linear", "SmoothStep", "CatmullRom", "Hermite", "Bezier"});
}

PathAnimationMode ParsePathAnimationMode(std::string_view text) {
    return Parse<PathAnimationMode>(text, "animation mode", {"once", "loop", "reverse", "reverseLoop", "pingPong"});
}

PathOrientationMode ParsePathOrientationMode(std::string_view text) {
    return Parse<PathOrientationMode>(text, "orientation mode",
                                      {"custom", "target", "mouselook", "followpath", "reverseFollowpath",
                                       "followTransform", "twoDimentions", "fixedOrientation", "none"});
}

PathPointMode ParsePathPointMode(std::string_view text) {
    return Parse<PathPointMode>(text, "point mode", {"Free", "FixedToPoint", "FixedToPercent"});
}

PathEventType ParsePathEventType(std::string_view text) {
    return Parse<PathEventType>(text, "event type", {"Broadcast", "Call"});
}

PathArgumentType ParsePathArgumentType(std::string_view text) {
    return Parse<PathArgumentType>(text, "argument type", {"None", "Float", "Int", "String"});
}

}  // namespace vyr
