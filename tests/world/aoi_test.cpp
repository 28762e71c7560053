/*
 * Moves a watcher along a line and checks which markers an area-of-interest service announces as
 * entering or leaving. Entities and callbacks live in Lua; `step` collects what one `OnUpdate`
 * reports. Positions are chosen around the enter and leave radii and the distance the watcher must
 * move before distant markers are looked at again.
 */
#include "world/aoi/aoi.h"

#include "support/lua_host.h"
#include "world/glue/glue.h"

namespace vyr {
namespace {

class AreaOfInterest : public LuaHostTest {
protected:
    /// A watcher at the origin. `step(x)` moves it, updates, and gives what was announced, such as "+1 -2".
    AreaOfInterest() {
        ForgetAtEnd<Aoi>();
        Register({{AoiWrap}, {Singleton_AoiWrap}});
        Run(R"(
            aoi, NPC, heard = Aoi.GetInstance(), 2, {}
            aoi:SetEnable(true)
            hero = aoi:AddEntity(true, 1, 7, Vector2(0, 0))
            function add(id, x) return aoi:AddEntity(false, NPC, id, Vector2(x, 0)) end
            aoi:RegisterEnterCallBack(NPC, function(_, id)
                table.insert(heard, "+" .. id)
                if on_enter then on_enter(id) end
            end)
            aoi:RegisterLeaveCallBackDelegate(NPC, function(_, id) table.insert(heard, "-" .. id) end)
            function step(x)
                aoi:EntityUpdate(hero, Vector2(x, 0))
                heard = {}
                aoi:OnUpdate()
                return table.concat(heard, " ")
            end)");
    }
    static std::string Step(float x) { return Eval<std::string>(Format("step({0})", x)); }
};

TEST_F(AreaOfInterest, HotMarkersEnterAtOnceAndOthersOnlyAfterALargeMove) {
    Run("add(1, 38) add(2, 39) add(3, 62) add(4, -10) assert(add(10000001, 500) == 20000001)");
    // The marker at 38 enters and the one at 39 does not, until a step of 1 brings it to 38 as
    // well.
    EXPECT_EQ(Step(0), "+1 +4");
    EXPECT_EQ(Step(1), "+2");
    EXPECT_EQ(Step(34), "+3") << "4 is at 44, short of the leave radius";
    // Marker 4 is 60 away by now, but the watcher has moved just 16 since the last full look; at
    // 54 it has moved 20.
    EXPECT_EQ(Step(50), "") << "too small a move to look again";
    EXPECT_EQ(Step(54), "-4");

    Run("aoi:EntityUpdate(add(1, 0), Vector2(900, 0))");
    EXPECT_EQ(Step(54), "") << "a marker's own move does not make it leave";
    Run("aoi:SetRadis(NPC, 10, 12)");
    EXPECT_EQ(Step(54), "-1 -2");
    EXPECT_EQ(Step(48), "+2 -3") << "the threshold has fallen to 5";
    ErrorOf("aoi:SetRadis(16, 1, 1)");
    ErrorOf("aoi:SetRadis(-1, 1, 1)");
}

TEST_F(AreaOfInterest, AMarkerThatWasHotForADeletedOrChangedWatcherCanStillEnter) {
    Run("add(1, 50)");
    Step(0);
    // The new watcher reuses type and id, so marks left by the old one must not hide the marker.
    Run("aoi:DelEntity(1, 7) hero = aoi:AddEntity(true, 1, 7, Vector2(50, 0))");
    EXPECT_EQ(Step(50), "+1");

    Run("add(2, 100)");
    Step(50);
    Run("aoi:ChangeType(hero, false)");
    // At 35 the marker is near enough, but the hero does not watch at present.
    EXPECT_EQ(Step(65), "");
    Run("aoi:ChangeType(hero, true)");
    EXPECT_EQ(Step(80), "+2");
}

TEST_F(AreaOfInterest, CallbacksMayAddDeleteAndClear) {
    Run(R"(
        for id = 1, 3 do add(id, 40) end
        step(0)
        function on_enter(id)
            if id == 3 then aoi:DelEntity(NPC, 2) add(4, 0) add(5, 0) aoi:OnUpdate() end
            if id == 4 then aoi:ClearAll() end
        end)");
    // Marker 2 is deleted before its turn, and the nested update announces nothing. Markers 4 and
    // 5 wait for the next step, where clearing drops 5.
    EXPECT_EQ(Step(5), "+3 +1");
    EXPECT_EQ(Step(5), "+4");
    EXPECT_EQ(Step(5), "");
}

}  // namespace
}  // namespace vyr
