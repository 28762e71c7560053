/*
 * Translates between layer names and numbers through a fixed table, where a name's position is its
 * number. The table has 32 entries and 21 names, so layers 21 to 31 are empty.
 */
#include "platform/engine/scene/layers.h"

#include <algorithm>
#include <array>

namespace vyr {
namespace {

// Content may store these numbers: add new layers at the end.
constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default", "UI",      "UI_UP",      "UI_DOWN",     "UI_UP_2",     "UI_DOWN_2",    "UI_3D",
    "Terrain", "Water",   "AirWall",    "Transparent", "Shadow_Only", "User",         "Player",
    "NPC",     "Monster", "ItemObject", "Avatar",      "Effect",      "AttachEffect", "SceneEffect"};

}  // namespace

int Layers::Find(std::string_view name) {
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    // Without the test for an empty name, the search would match the first unnamed entry and
    // return 21.
    return name.empty() || found == kNames.end() ? -1 : static_cast<int>(found - kNames.begin());
}

std::string_view Layers::Name(int layer) {
    return layer >= 0 && layer < kCount ? kNames[layer] : std::string_view();
}

}  // namespace vyr
