#include "platform/engine/scene/transform.h"
#include "platform/lua/glue.h"
#include "world/glue/glue.h"
#include "world/weather/global_wind_manager.h"
#include "world/weather/rain_manage.h"

namespace vyr {

void GlobalWindManagerWrap(lua::State& lua) {
    lua.Class<GlobalWindManager>("GlobalWindManager")
        .Function("CreateGlobalWindManager", &GlobalWindManager::CreateGlobalWindManager)
        .Method("OpenGlobalWind", &GlobalWindManager::OpenGlobalWind)
        .Method("SetArg", &GlobalWindManager::SetArg)
        .Method("SetVectorColorWindArg", &GlobalWindManager::SetVectorColorWindArg)
        .Method("SetShaderWindDirectly", &GlobalWindManager::SetShaderWindDirectly);
}

void RainManageWrap(lua::State& lua) {
    lua.Class<RainManage>("RainManage")
        .Function("CreateRainManager", &RainManage::CreateRainManager)
        .Method("OpenRain", &RainManage::OpenRain)
        .Method("CloseRain", &RainManage::CloseRain)
        .Method("SetRainArg", &RainManage::SetRainArg)
        .Method("SetGrayScreenArg", &RainManage::SetGrayScreenArg)
        .Method("ResetTransform", &RainManage::ResetTransform);
}

}  // namespace vyr
