/*
 * Binds the Aoi, AStarPoint and MapInstance classes to Lua. Many methods are bound directly by
 * member pointer; lambdas stand in where an overload must be chosen, an absent argument replaced
 * or a point checked before the map sees it. Aoi and MapInstance name as their base a string that
 * a separate function registers through SingletonWrap.
 */
#include <cmath>

#include "foundation/glue/singleton_glue.h"
#include "platform/base/error.h"
#include "world/aoi/aoi.h"
#include "world/glue/glue.h"
#include "world/navigation/map_instance.h"

namespace vyr {
namespace {

/// A point with a coordinate that is no number, or infinite, lies nowhere: the script has made a mistake.
Vector2 FinitePoint(Vector2 point, int argument) {
    // isfinite is false for NaN and for both infinities, so (NaN, 3) throws. A good point comes
    // back unchanged, which lets the check stand inside the call.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        // The number counts from the first argument after the object, as the script writes them: 1
        // for start, 2 for end.
        throw Error("bad argument #{0} (finite Vector2 expected, got ({1}, {2}))", argument, point.x, point.y);
    }
    return point;
}

}  // namespace

void AoiWrap(lua::State& lua) {
    lua.Class<Aoi>("Aoi")
        .Base("Singleton_Aoi")
        .Constructor<>()
        .Method("SetEnable(enabled)", &Aoi::SetEnable)
        .Method("OnUpdate", &Aoi::OnUpdate)
        .Method("SetRadis(type, enter, leave)", &Aoi::SetRadis)
        .Method("AddEntity(isWatcher, type, typeId, pos)", &Aoi::AddEntity)
        .Method("DelEntity(type, typeId)", &Aoi::DelEntity)
        .Method("EntityUpdate(id, pos)", &Aoi::EntityUpdate)
        .Method("ChangeType(id, isWatcher)", &Aoi::ChangeType)
        .Method("ClearAll", &Aoi::ClearAll)
        .Method("RegisterEnterCallBack(type, callback)", &Aoi::RegisterEnterCallBack)
        .Method("RegisterLeaveCallBack(type, callback)", &Aoi::RegisterLeaveCallBack)
        .Method("RegisterEnterCallBackDelegate(type, callback)", &Aoi::RegisterEnterCallBackDelegate)
        .Method("RegisterLeaveCallBackDelegate(type, callback)", &Aoi::RegisterLeaveCallBackDelegate);
}

void Singleton_AoiWrap(lua::State& lua) {
    // The string must match the base that AoiWrap names, since the name ties the two registrations
    // together.
    SingletonWrap<Aoi>(lua, "Singleton_Aoi");
}

void AStarPointWrap(lua::State& lua) {
    lua.Class<AStarPoint>("AStarPoint")
        .Constructor<>()
        .Constructor(
            [](int x, int y) {
                return AStarPoint{x, y};
            },
            "x, y")
        .Field("x", &AStarPoint::x)
        .Field("y", &AStarPoint::y);
}

void MapInstanceWrap(lua::State& lua) {
    using Map = MapInstance;
    // SetBlock has three forms here and IsBlock two. A bare member pointer to an overloaded name
    // is ambiguous, so each lambda picks a form by its parameter types; the one-point SetBlock
    // also hands its result back to the script.
    lua.Class<Map>("MapInstance")
        .Base("Singleton_MapInstance")
        .Method("SetMaxMapSize(maxWidth, maxHeight)", &Map::SetMaxMapSize)
        .Method("CreateZoneInfo(mask, width, height)",
                [](Map& map, std::optional<ZoneMask> mask, int width, int height) {
                    // An absent mask becomes a default ZoneMask, so the map gets a valid pointer
                    // in either case. Moving out of the optional avoids a needless copy of the
                    // mask.
                    map.CreateZoneInfo(std::make_shared<ZoneMask>(std::move(mask).value_or(ZoneMask())), width, height);
                })
        .Method("FindWay(start, end, range, useOrignal)", &Map::FindWay)
        .Method("getPath", &Map::getPath)
        .Method("getPathLength", &Map::getPathLength)
        .Method("IsStraightLine(startPoint, endPoint)",
                [](Map& map, Vector2 start, Vector2 end) {
                    // Both points are checked before the call. C++ leaves the order of the two
                    // checks open, so with two bad points the error may name either.
                    return map.IsStraightLine(FinitePoint(start, 1), FinitePoint(end, 2));
                })
        .Method("FindStraightEnd(playerPos, dir, maxDistance)",
                [](Map& map, Vector2 start, Vector2 dir, float max_distance) {
                    // The check covers the start point; the direction and the distance go on as
                    // the script gave them.
                    return map.FindStraightEnd(FinitePoint(start, 1), dir, max_distance);
                })
        .Method("SetGearBlock(pos, flag)", &Map::SetGearBlock)
        .Method("SetBlock(pos, flag)", [](Map& map, Vector2 pos, bool flag) { return map.SetBlock(pos, flag); })
        .Method("SetBlock(a, b, flag)", [](Map& map, Vector2 a, Vector2 b, bool flag) { map.SetBlock(a, b, flag); })
        .Method("SetBlock(a, b, c, d, flag)",
                [](Map& map, Vector2 a, Vector2 b, Vector2 c, Vector2 d, bool flag) { map.SetBlock(a, b, c, d, flag); })
        .Method("IsBlock(x, y, original)",
                [](Map& map, int x, int y, bool original) { return map.IsBlock(x, y, original); })
        .Method("IsBlock(pos, original)",
                [](Map& map, Vector2 pos, bool original) { return map.IsBlock(pos, original); })
        .Method("IsSafeArea(pos)", &Map::IsSafeArea)
        .Method("IsObstructionArea(pos)", &Map::IsObstructionArea)
        .Method("SetObstructionAreaBlock(isOpen)", &Map::SetObstructionAreaBlock)
        .Method("setPrintMap(isPrintMap)", &Map::setPrintMap)
        .Method("canHitTerrain(x, y)", &Map::canHitTerrain)
        .Method("AddConnectPoint(startP, endP)", &Map::AddConnectPoint)
        .Method("IsConnectPoint(startP, endP)", &Map::IsConnectPoint)
        .Field("resultPathList", &Map::resultPathList)
        .Field("m_v_original", &Map::m_v_original);
}

void Singleton_MapInstanceWrap(lua::State& lua) {
    SingletonWrap<MapInstance>(lua, "Singleton_MapInstance");
}

}  // namespace vyr
