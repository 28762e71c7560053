#pragma once

#include <string_view>

namespace vyr {

enum class EntityType {
    Invalid = -1,
    MainRole = 0,
    OtherRole = 1,
    NPC = 2,
    Monster = 3,
    AnimItem = 4,
    Item = 5,
    FX = 6,
    Weapon = 7,
    Mount = 8,
    Pet = 9,
    Wing = 10,
    Unknown = 11,
};

/// The enumerator's name, for logs and tables; "Invalid" for a number that has none.
constexpr std::string_view EntityTypeName(EntityType type) {
    constexpr std::string_view kNames[] = {"MainRole", "OtherRole", "NPC",   "Monster", "AnimItem", "Item",
                                           "FX",       "Weapon",    "Mount", "Pet",     "Wing",     "Unknown"};
    return type >= EntityType::MainRole && type <= EntityType::Unknown ? kNames[static_cast<int>(type)] : "Invalid";
}

}  // namespace vyr
