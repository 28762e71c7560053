/*
 * Registers the wind and rain managers as Lua classes, one wrap function for each class on the
 * state it is given. The creators are bound through `Function` and the rest through `Method`, each
 * pairing a script name with a member pointer.
 */
#include "platform/engine/scene/transform.h"
#include "platform/lua/glue.h"
#include "world/glue/glue.h"
#include "world/weather/global_wind_manager.h"
#include "world/weather/rain_manage.h"

namespace vyr {

void GlobalWindManagerWrap(lua::State& lua) {
    // The parameter names stand only in the strings, so a changed signature needs its string
    // changed by hand. Renaming an entry breaks the scripts that use it.
    lua.Class<GlobalWindManager>("GlobalWindManager")
        .Function("CreateGlobalWindManager", &GlobalWindManager::CreateGlobalWindManager)
        .Method("OpenGlobalWind(open)", &GlobalWindManager::OpenGlobalWind)
        .Method("SetArg(vertexFrequency, uvFrequency, uvAmplitude, vertexWind)", &GlobalWindManager::SetArg)
        .Method("SetVectorColorWindArg(detailIntensity, branchIntensity)", &GlobalWindManager::SetVectorColorWindArg)
        .Method("SetShaderWindDirectly(vertexWind, uvWind)", &GlobalWindManager::SetShaderWindDirectly);
}

void RainManageWrap(lua::State& lua) {
    lua.Class<RainManage>("RainManage")
        .Function("CreateRainManager", &RainManage::CreateRainManager)
        .Method("OpenRain(follow, camera)", &RainManage::OpenRain)
        .Method("CloseRain", &RainManage::CloseRain)
        .Method("SetRainArg(intensity, rotation, speed)", &RainManage::SetRainArg)
        .Method("SetGrayScreenArg(open, interval, intensity, duration)", &RainManage::SetGrayScreenArg)
        .Method("ResetTransform(follow, camera)", &RainManage::ResetTransform);
}

}  // namespace vyr
