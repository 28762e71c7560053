/*
 * Binds GearsManager to Lua so that scripts can make pressure plates; the base name given to the
 * class is the one that the second function registers.
 */
#include "foundation/glue/singleton_glue.h"
#include "platform/engine/scene/scene_object.h"
#include "world/gears/tread_above_gear.h"
#include "world/glue/glue.h"

namespace vyr {

void GearsManagerWrap(lua::State& lua) {
    lua.Class<GearsManager>("GearsManager")
        .Base("Singleton_GearsManager")
        .Method("CreateTreadAboveGear(go, isRepetion, startCallback, endCallback)",
                &GearsManager::CreateTreadAboveGear);
}

void Singleton_GearsManagerWrap(lua::State& lua) {
    SingletonWrap<GearsManager>(lua, "Singleton_GearsManager");
}

}  // namespace vyr
