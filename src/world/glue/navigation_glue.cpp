#include "foundation/glue/singleton_glue.h"
#include "world/aoi/aoi.h"
#include "world/glue/glue.h"
#include "world/navigation/map_instance.h"

namespace vyr {

void AoiWrap(lua::State& lua) {
    lua.Class<Aoi>("Aoi")
        .Base("Singleton_Aoi")
        .Constructor<>()
        .Method("SetEnable", &Aoi::SetEnable)
        .Method("OnUpdate", &Aoi::OnUpdate)
        .Method("SetRadis", &Aoi::SetRadis)
        .Method("AddEntity", &Aoi::AddEntity)
        .Method("DelEntity", &Aoi::DelEntity)
        .Method("EntityUpdate", &Aoi::EntityUpdate)
        .Method("ChangeType", &Aoi::ChangeType)
        .Method("ClearAll", &Aoi::ClearAll)
        .Method("RegisterEnterCallBack", &Aoi::RegisterEnterCallBack)
        .Method("RegisterLeaveCallBack", &Aoi::RegisterLeaveCallBack)
        .Method("RegisterEnterCallBackDelegate", &Aoi::RegisterEnterCallBackDelegate)
        .Method("RegisterLeaveCallBackDelegate", &Aoi::RegisterLeaveCallBackDelegate);
}

void Singleton_AoiWrap(lua::State& lua) {
    SingletonWrap<Aoi>(lua, "Singleton_Aoi");
}

void AStarPointWrap(lua::State& lua) {
    lua.Class<AStarPoint>("AStarPoint")
        .Constructor<>()
        .Constructor([](int x, int y) {
            return AStarPoint{x, y};
        })
        .Field("x", &AStarPoint::x)
        .Field("y", &AStarPoint::y);
}

void MapInstanceWrap(lua::State& lua) {
    using Map = MapInstance;
    lua.Class<Map>("MapInstance")
        .Base("Singleton_MapInstance")
        .Method("SetMaxMapSize", &Map::SetMaxMapSize)
        .Method("CreateZoneInfo",
                [](Map& map, std::optional<ZoneMask> mask, int width, int height) {
                    map.CreateZoneInfo(std::make_shared<ZoneMask>(std::move(mask).value_or(ZoneMask())), width, height);
                })
        .Method("FindWay", &Map::FindWay)
        .Method("getPath", &Map::getPath)
        .Method("getPathLength", &Map::getPathLength)
        .Method("IsStraightLine", &Map::IsStraightLine)
        .Method("FindStraightEnd", &Map::FindStraightEnd)
        .Method("SetGearBlock", &Map::SetGearBlock)
        .Method("SetBlock", [](Map& map, Vector2 pos, bool flag) { return map.SetBlock(pos, flag); })
        .Method("SetBlock", [](Map& map, Vector2 a, Vector2 b, bool flag) { map.SetBlock(a, b, flag); })
        .Method("SetBlock",
                [](Map& map, Vector2 a, Vector2 b, Vector2 c, Vector2 d, bool flag) { map.SetBlock(a, b, c, d, flag); })
        .Method("IsBlock", [](Map& map, int x, int y, bool original) { return map.IsBlock(x, y, original); })
        .Method("IsBlock", [](Map& map, Vector2 pos, bool original) { return map.IsBlock(pos, original); })
        .Method("IsSafeArea", &Map::IsSafeArea)
        .Method("IsObstructionArea", &Map::IsObstructionArea)
        .Method("SetObstructionAreaBlock", &Map::SetObstructionAreaBlock)
        .Method("setPrintMap", &Map::setPrintMap)
        .Method("canHitTerrain", &Map::canHitTerrain)
        .Method("AddConnectPoint", &Map::AddConnectPoint)
        .Method("IsConnectPoint", &Map::IsConnectPoint)
        .Field("resultPathList", &Map::resultPathList)
        .Field("m_v_original", &Map::m_v_original);
}

void Singleton_MapInstanceWrap(lua::State& lua) {
    SingletonWrap<MapInstance>(lua, "Singleton_MapInstance");
}

}  // namespace vyr
