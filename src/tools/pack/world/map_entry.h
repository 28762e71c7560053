#pragma once

#include <initializer_list>
#include <string>

#include "platform/base/json.h"
#include "platform/base/math.h"

namespace vyr::pack {

struct Pose {
    /// Of something that has the pose `local` within this one.
    Pose operator*(const Pose& local) const;
    Vector3 ToWorld(Vector3 point) const { return position + rotation * (scale * point); }

    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1};
};

// All of these throw for a value of the wrong kind.

/// Throws `Error` unless it is an object with no other keys than these.
void CheckKeys(const Json& entry, std::initializer_list<std::string_view> keys);
/// A list of exactly `count` numbers, at most 4.
Vector4 ReadNumbers(const Json& list, size_t count);
/// From an entry's "position", "rotation" and "scale", which is three numbers or one.
Pose ReadPose(const Json& entry);
/// The list under that key; an empty one when there is none.
const Json::array_t& ListAt(const Json& entry, const std::string& key);
/// A name such as "village/pine", taken apart.
std::pair<std::string, std::string> SplitName(const std::string& name);

}  // namespace vyr::pack
