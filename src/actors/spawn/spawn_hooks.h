#pragma once

#include <string>

#include "actors/entity_type.h"
#include "platform/base/event.h"
#include "platform/base/immortal.h"

namespace vyr {

class ObjectSpawn;
class VisualPropertyInfo;

/// All that the builders know of the models, which they name by id. `ModelDataManager` sets these when it is created.
struct SpawnHooks {
    static SpawnHooks& Get() { return Immortal<SpawnHooks>(); }

    // Null when the model is gone or has none.
    Hook<ObjectSpawn*(int id)> builder_of;
    Hook<VisualPropertyInfo*(int id)> record_of;
    /// Has `AddCompleteThreadMatCount` called on the model's builder once the material is decoded. False when the
    /// model waits for it already.
    Hook<bool(const std::string& material_name, int id)> add_async_material;
    /// Bones per vertex. Asked for MainRole, OtherRole, NPC, Monster and Mount only.
    Hook<int(EntityType)> skin_quality;
};

}  // namespace vyr
