/*
 * Reads the parts that entries of a map have in common, such as poses, lists and names in two
 * parts, and combines poses. Input is checked strictly, and a wrong kind of value throws instead
 * of being replaced by a default.
 */
#include "tools/pack/world/map_entry.h"

#include <algorithm>

#include "platform/base/error.h"

namespace vyr::pack {

// Within a pose at (10, 0, 0) of scale 2 and no rotation, a local position of (1, 0, 0) becomes
// (12, 0, 0).
Pose Pose::operator*(const Pose& local) const {
    return {ToWorld(local.position), rotation * local.rotation, scale * local.scale};
}

void CheckKeys(const Json& entry, std::initializer_list<std::string_view> keys) {
    if (!entry.is_object()) throw Error("expected an object, not {0}", WriteJson(entry));
    for (const auto& [key, value] : entry.items()) {
        // A misspelt key fails here instead of being ignored. Keys that are missing are not
        // reported.
        if (std::ranges::count(keys, key) == 0) throw Error("unknown key \"{0}\"", key);
    }
}

Vector4 ReadNumbers(const Json& list, size_t count) {
    if (!list.is_array() || list.size() != count) throw Error("expected {0} numbers, not {1}", count, WriteJson(list));
    Vector4 numbers;
    for (size_t i = 0; i < count; ++i) numbers[static_cast<int>(i)] = list[i].get<float>();
    return numbers;
}

Pose ReadPose(const Json& entry) {
    Pose pose;
    if (const auto position = entry.find("position"); position != entry.end())
        pose.position = ReadNumbers(*position, 3);
    if (const auto scale = entry.find("scale"); scale != entry.end()) {
        pose.scale = scale->is_number() ? Vector3(scale->get<float>()) : Vector3(ReadNumbers(*scale, 3));
    }
    if (const auto rotation = entry.find("rotation"); rotation != entry.end()) {
        // Four numbers are a quaternion and three are Euler angles; any other count throws in
        // `ReadNumbers`.
        const bool is_quaternion = rotation->size() == 4;
        const Vector4 v = ReadNumbers(*rotation, is_quaternion ? 4 : 3);
        // The list has w last, but the constructor takes it first. Normalizing makes up for
        // rounded numbers.
        pose.rotation = is_quaternion ? Normalized(Quaternion(v.w, v.x, v.y, v.z)) : FromEuler(v);
    }
    return pose;
}

const Json::array_t& ListAt(const Json& entry, const std::string& key) {
    // Static, so that the returned reference stays valid. In the other case it leads into `entry`,
    // which must outlive it.
    static const Json::array_t kNone;
    const auto found = entry.find(key);
    if (found == entry.end()) return kNone;
    if (!found->is_array()) throw Error("\"{0}\" is not a list", key);
    return found->get_ref<const Json::array_t&>();
}

std::pair<std::string, std::string> SplitName(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) throw Error("\"{0}\" lacks its folder, as in \"village/pine\"", name);
    // Split at the first slash only: "village/pine/old" gives "village" and "pine/old".
    return {name.substr(0, slash), name.substr(slash + 1)};
}

}  // namespace vyr::pack
