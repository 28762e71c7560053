/*
 * Turns the JSON list of placed objects into records and back. VisitMembers names the members of a
 * record once, and both Read and Write go through it, so a member added there is handled in both
 * directions. Read and Write pick their branch by type at compile time and call themselves for
 * nested maps, optionals and records.
 */
#include "world/scenes/records/scene_prefab_info.h"

#include "platform/base/json.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

// The members of each record, for reading and for writing.

void VisitMembers(SimpleVecto3& v, auto&& visit) {
    visit("x", v.x), visit("y", v.y), visit("z", v.z);
}

void VisitMembers(AttachedScriptInfo& script, auto&& visit) {
    visit("scriptName", script.scriptName), visit("SceneObjectPathName", script.SceneObjectPathName);
    visit("floatProp", script.floatProp), visit("intProp", script.intProp);
    visit("boolProp", script.boolProp), visit("vector3Prop", script.vector3Prop);
}

void VisitMembers(ScenePrefabInfo& info, auto&& visit) {
    visit("prefabName", info.prefabName), visit("hashkey", info.hashkey), visit("prefabType", info.prefabType);
    visit("prefabPosition_x", info.prefabPosition_x), visit("prefabPosition_y", info.prefabPosition_y);
    visit("prefabPosition_z", info.prefabPosition_z);
    visit("prefabRotation_w", info.prefabRotation_w), visit("prefabRotation_x", info.prefabRotation_x);
    visit("prefabRotation_y", info.prefabRotation_y), visit("prefabRotation_z", info.prefabRotation_z);
    visit("prefabScale_x", info.prefabScale_x), visit("prefabScale_y", info.prefabScale_y);
    visit("prefabScale_z", info.prefabScale_z);
    visit("attachedScript", info.attachedScript);
}

template <class T>
concept Plain = std::is_arithmetic_v<T> || std::same_as<T, std::string>;
template <class T>
concept Optional = requires(T value) {
    value.has_value();
};
template <class T>
concept Map = requires {
    typename T::mapped_type;
};

template <class T>
void Read(const Json& json, T& target) {
    if (json.is_null()) return;
    // An int satisfies Plain as well, so this branch has to come first. The number is taken as a
    // double and handed to ToInt, not converted to int by the JSON library.
    if constexpr (std::same_as<T, int>) {
        target = ToInt<int>(json.get<double>());
    } else if constexpr (Plain<T>) {
        json.get_to(target);
    } else if constexpr (Optional<T>) {
        // Null has returned above, so the optional gets a value just when the text has one.
        Read(json, target.emplace());
    } else if (!json.is_object()) {
        throw Error("expected an object, not {0}", json.type_name());
    } else if constexpr (Map<T>) {
        // An entry whose value is null still gets its key.
        for (const auto& [key, value] : json.items()) Read(value, target[key]);
    } else {
        VisitMembers(target, [&](const char* key, auto& member) {
            // Keys that the record does not know are ignored.
            if (const auto found = json.find(key); found != json.end()) Read(*found, member);
        });
    }
}

// Takes a copy because VisitMembers needs a mutable record, while the callers pass const ones.
template <class T>
Json Write(T source) {
    if constexpr (Plain<T>) {
        return source;
    } else if constexpr (Optional<T>) {
        // An empty optional is written as null, which Read leaves empty again.
        return source ? Write(*source) : Json();
    } else {
        Json json = Json::object();
        const auto add = [&](const std::string& key, const auto& value) { json[key] = Write(value); };
        if constexpr (Map<T>) {
            for (const auto& [key, value] : source) add(key, value);
        } else {
            VisitMembers(source, add);
        }
        return json;
    }
}

}  // namespace

PrefabList DecodePrefabList(std::string_view json) {
    const Json records = ParseJson(json);
    if (!records.is_array()) throw Error("expected a list, not {0}", records.type_name());
    PrefabList prefabs;
    try {
        for (const Json& record : records) Read(record, prefabs.emplace_back());
    } catch (const Json::exception& mismatch) {
        // ConfigData::Decode catches Error, so a value of the wrong type must not leave here as a
        // JSON exception.
        throw Error(mismatch.what());
    }
    return prefabs;
}

std::string EncodeRecords(const PrefabList& prefabs) {
    Json records = Json::array();
    for (const ScenePrefabInfo& prefab : prefabs) records.push_back(Write(prefab));
    return WriteJson(records);
}

}  // namespace vyr
