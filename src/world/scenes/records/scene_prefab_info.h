#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ordered_map.h"

// The objects that a scene places. The members' names are the keys of the JSON text.

namespace vyr {

struct SimpleVecto3 {
    double x = 0, y = 0, z = 0;
};

/// A component to add to a placed object, and its values.
struct AttachedScriptInfo {
    std::string scriptName;
    /// From the scene's root, and so normally beginning with the placed object's name.
    std::string SceneObjectPathName;
    OrderedMap<std::string, double> floatProp;
    OrderedMap<std::string, int> intProp;
    OrderedMap<std::string, bool> boolProp;
    OrderedMap<std::string, SimpleVecto3> vector3Prop;
};

struct ScenePrefabInfo {
    /// The type of those that are loaded with their scene; all others come and go with the main role.
    static constexpr std::string_view kGearType = "gear";

    std::string prefabName;
    int hashkey = 0;
    /// The template's folder.
    std::string prefabType;
    double prefabPosition_x = 0, prefabPosition_y = 0, prefabPosition_z = 0;
    double prefabRotation_w = 0, prefabRotation_x = 0, prefabRotation_y = 0, prefabRotation_z = 0;
    double prefabScale_x = 0, prefabScale_y = 0, prefabScale_z = 0;
    std::optional<OrderedMap<std::string, AttachedScriptInfo>> attachedScript;
};
using PrefabList = std::vector<ScenePrefabInfo>;

/// Members that are null or left out keep their defaults. Throws `Error` for any other text than such a list.
PrefabList DecodePrefabList(std::string_view json);
std::string EncodeRecords(const PrefabList& prefabs);

}  // namespace vyr
