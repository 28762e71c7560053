/*
 * Checks the walk map, its path finder and the loader that reads masks from map files. Masks are
 * drawn as text or built in code, installed in the shared `MapInstance`, and then queried from C++
 * and Lua. The outer index of a mask is x and the inner one y, so a drawing of one line is a
 * corridor along y. Expected routes are written out by hand, while for random masks a textbook
 * search decides whether a route exists.
 */
#include "foundation/codec/data_deflate.h"
#include "support/allocations.h"
#include "support/lua_host.h"
#include "support/own_process.h"
#include "support/textbook_search.h"
#include "tools/pack/world/map_file_writer.h"
#include "world/glue/glue.h"
#include "world/map/terrain_loader.h"
#include "world/navigation/map_instance.h"

namespace vyr {

// GoogleTest finds this by argument-dependent lookup, which would not look into the unnamed
// namespace below.
void PrintTo(AStarPoint cell, std::ostream* out) {
    *out << Format("({0}, {1})", cell.x, cell.y);
}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Route = std::vector<AStarPoint>;

class WalkMask : public LuaHostTest {
protected:
    WalkMask() {
        ForgetAtEnd<MapInstance>();
        Register({{MapInstanceWrap}, {Singleton_MapInstanceWrap}, {AStarPointWrap}});
        Run("map, V = MapInstance.GetInstance(), Vector2");
    }

    /// Here the first line is x = 0.
    void Install(std::string_view drawing) {
        ZoneMask mask = pack::ParseZoneMask(drawing);
        // The parser puts the drawing's last line first, so the order is turned round again.
        std::ranges::reverse(mask);
        Install(mask);
    }
    void Install(const ZoneMask& mask) {
        map.CreateZoneInfo(std::make_shared<ZoneMask>(mask), mask.size(), mask[0].size());
    }

    MapInstance& map = MapInstance::Instance();
};

TEST_F(WalkMask, RoutesAreListedByTheirTurnsFromTheEnd) {
    const struct {
        const char* drawing;
        Vector2 end;
        float range;
        // No value means that `FindWay` fails, while an empty route is a success of a single step.
        // A turn in the last cell before the end isn't listed: in "..#\n##." the way must pass (0,
        // 1), yet the route names just (1, 2) and (0, 0).
        std::optional<Route> route;
    } cases[] = {
        {"......", {0, 5}, 0, Route{{0, 5}, {0, 0}}},
        {"......", {0, 5}, 2, Route{{0, 3}, {0, 0}}},
        {"......", {0, 5}, 5, Route{{0, 0}, {0, 0}}},
        {"......", {0, 1}, 0, Route{}},
        {"......", {0, 0}, 0, std::nullopt},
        {"......", {0, 6}, 0, std::nullopt},
        {"..#...", {0, 5}, 0, std::nullopt},
        // One blocked corner can be cut; two only by the last step.
        {".###\n.###\n....", {2, 3}, 0, Route{{2, 3}, {2, 1}, {1, 0}, {0, 0}}},
        {".##\n#.#\n##.", {2, 2}, 0, std::nullopt},
        {"..#\n##.", {1, 2}, 0, Route{{1, 2}, {0, 0}}},
        // Two equally good ways round: the heap's ties decide.
        {"...\n.#.\n...", {2, 2}, 0, Route{{2, 2}, {0, 1}, {0, 0}}},
    };
    for (const auto& [drawing, end, range, route] : cases) {
        Install(drawing);
        // The start counts as cell (0, 0): coordinates are cut toward zero, where rounding down
        // would make -0.9 a cell off the map.
        EXPECT_EQ(map.FindWay({0.9f, -0.9f}, end, range, false), route.has_value()) << drawing;
        EXPECT_EQ(map.getPath(), route.value_or(Route())) << drawing;
    }
}

TEST_F(WalkMask, FindsExactlyTheRoutesThatExistWithoutAllocating) {
    std::mt19937 random(7);
    const ZoneMask mask = RandomMask(24, 17, 38, random);
    Install(mask);
    TextbookSearch textbook(mask);
    const auto any_cell = [&] { return AStarPoint(random() % 24, random() % 17); };
    for (int i = 0; i < 500; ++i) {
        const AStarPoint a = any_cell(), b = any_cell();
        ASSERT_EQ(map.FindWay({a.x, a.y}, {b.x, b.y}, 0, false), textbook.Reaches(a, b));
    }

    // Often enough for the searches' numbers to wrap.
    Install("....\n.##.\n....");
    map.FindWay({0, 0}, {2, 3}, 0, false);
    const Route first = map.getPath();
    EXPECT_EQ(CountAllocations([&] {
                  for (int i = 0; i < 0xFFFE; ++i) map.FindWay({0, 0}, {0, 1}, 0, false);
                  // This search comes 0xFFFE + 1 = 65535 searches after the first like it. Marks
                  // left in the grid by that one must not pass for fresh ones, or the route would
                  // differ.
                  map.FindWay({0, 0}, {2, 3}, 0, false);
              }),
              0);
    EXPECT_EQ(map.getPath(), first);
}

// The path finder's grid is the process's, and only grows.
TEST_F(WalkMask, LinksLeadOneWayAndLastUntilTheGridGrows) {
    if (!InOwnProcess()) return;
    map.SetMaxMapSize(4, 10);
    Install("...#....");
    // A link to a blocked cell is refused. The good one leaps the block from y = 1 to y = 5 but
    // not back, and both its ends are listed as turns. Lua counts from 1, so `getPath()[2]` is (0,
    // 5).
    Run(R"(
        map:AddConnectPoint(V(0, 1), V(0, 3))
        assert(not map:IsConnectPoint(V(0, 1), V(0, 3)), "its end is blocked")
        map:AddConnectPoint(V(0, 1), V(0, 5))
        assert(not map:FindWay(V(0, 7), V(0, 0), 0, false))
        assert(map:FindWay(V(0, 0), V(0, 7), 0, false) and map:getPathLength() == 4 and map:getPath()[2].y == 5))");
    EXPECT_EQ(map.getPath(), (Route{{0, 7}, {0, 5}, {0, 1}, {0, 0}}));

    // This map fits the 4 by 10 grid, so the link outlives the change of map.
    Install("...#..\n######");
    EXPECT_TRUE(map.FindWay({0, 0}, {0, 5}, 0, false));
    // Each side keeps its larger size, which gives 4 by 40, and the growth drops the link.
    map.SetMaxMapSize(2, 40);
    Install("...#..");
    EXPECT_FALSE(map.FindWay({0, 0}, {0, 5}, 0, false));
    EXPECT_THAT(log.Warnings(),
                ElementsAre(testing::EndsWith("width=4, height=10"), testing::EndsWith("width=4, height=40")));
}

// The path finder's grid is the process's, and only grows.
TEST_F(WalkMask, BlocksLieInLayersAndNeverFreeWhatTheMapBlocks) {
    if (!InOwnProcess()) return;
    // Before a mask is installed, cells count as blocked and can't be set. Passing `true` to
    // `IsBlock` or `FindWay` overlooks a block set on a single point, but not a gear's. Freeing a
    // line lifts the gear's block at y = 1 and leaves y = 2, which the map itself blocks; that
    // cell can be freed once `m_v_original` is empty. Lua's escapes are decimal, so the last cell
    // is 16, an obstruction area that blocks when switched on.
    Run(R"(
        assert(map:IsBlock(0, 0, true) and not map:SetBlock(V(0, 0), true))
        map:CreateZoneInfo({"\0\4\5\16"}, 1, 4)
        assert(map:SetBlock(V(0, 0), true) and map:IsBlock(0, 0, false) and not map:IsBlock(V(0, 0), true))
        assert(not map:FindWay(V(0, 1), V(0, 0), 0, false) and map:FindWay(V(0, 1), V(0, 0), 0, true))

        map:SetGearBlock(V(0, 1), true)
        assert(map:IsBlock(0, 1, true))
        map:SetBlock(V(0, 0), V(0, 3), false)
        assert(not map:IsBlock(0, 1, false) and map:IsSafeArea(V(0, 1)) and map:IsBlock(0, 2, true))

        assert(map:IsObstructionArea(V(0, 3)) and not map:IsBlock(0, 3, false))
        map:SetObstructionAreaBlock(true)
        assert(map:IsBlock(0, 3, false))
        map.m_v_original = {}
        assert(map:SetGearBlock(V(0, 2), false) and not map:IsBlock(0, 2, false)))");
    for (const char* call : {"CreateZoneInfo({'ab'}, 1, 3)", "CreateZoneInfo({}, -1, 0)", "SetMaxMapSize(1e9, 1)"}) {
        ErrorOf(Format("map:{0}", call));
        // The mask from before the bad call is still in place, with its safe cell.
        EXPECT_TRUE(map.IsSafeArea({0, 1})) << call;
    }
}

TEST_F(WalkMask, ShapesAndProbesSampleTheirCellsAndEndWhateverTheyAreGiven) {
    Install(ZoneMask(12, Bytes(8, '\0')));
    // A reach of 4 counts the starting cell, so from x = 0 the probe ends at 3. With no direction
    // it returns the start as given, fraction included. A diagonal passes one blocked corner but
    // not two, and an infinite reach still ends at the wall.
    Run(R"(
        assert(map:IsStraightLine(V(0.2, 3.2), V(10.2, 3.2)))
        assert(map:FindStraightEnd(V(0.2, 3.2), V(1, 0), 4) == V(3, 3))
        assert(map:FindStraightEnd(V(0.5, 3.5), V(0, 0), 4) == V(0.5, 3.5))
        map:SetBlock(V(6, 2), V(9, 2), V(9, 5), V(6, 5), true)
        assert(map:FindStraightEnd(V(0.2, 3.2), V(1, 0), math.huge) == V(5, 3))

        map:SetBlock(V(1, 0), true)
        assert(map:IsStraightLine(V(0.5, 0.5), V(2.5, 2.5)))
        map:SetBlock(V(0, 1), true)
        assert(not map:IsStraightLine(V(0.5, 0.5), V(2.5, 2.5)))

        for _, far in ipairs{0 / 0, math.huge, 1e30} do
            map:SetBlock(V(0, 0), V(far, 1), true)
            map:SetBlock(V(0, 0), V(far, 0), V(far, far), V(0, far), true)
            assert(not map:SetBlock(V(far, 0), true) and map:IsBlock(V(far, 0), true))
        end
        map:FindStraightEnd(V(3, 3), V(1e-20, 0), math.huge))");
    for (int x = 0; x < 12; ++x) {
        // Just the rectangle shows, without its far edges x = 9 and y = 5. The points set at (1,
        // 0) and (0, 1) don't count with `true`, and the shapes with infinite, huge or NaN corners
        // left no cell blocked.
        for (int y = 0; y < 8; ++y) EXPECT_EQ(map.IsBlock(x, y, true), x >= 6 && x < 9 && y >= 2 && y < 5) << x << y;
    }
    // A probe from or to nowhere is a mistake, not a line.
    const std::pair<const char*, const char*> nowhere[] = {
        {"IsStraightLine(V(0 / 0, 3), V(3, 3))", "IsStraightLine: bad argument #1 (finite Vector2 expected"},
        {"IsStraightLine(V(3, 3), V(3, -math.huge))", "IsStraightLine: bad argument #2 (finite Vector2 expected"},
        {"FindStraightEnd(V(0 / 0, 5), V(1, 0), 5)", "FindStraightEnd: bad argument #1 (finite Vector2 expected"},
        {"FindStraightEnd(V(math.huge, 5), V(1, 0), 5)", "FindStraightEnd: bad argument #1 (finite Vector2 expected"},
    };
    for (const auto& [call, error] : nowhere) EXPECT_THAT(ErrorOf(Format("map:{0}", call)), HasSubstr(error)) << call;
}

TEST_F(WalkMask, AFarPointSeesTheWallThatANearOneSees) {
    Install(ZoneMask(12, Bytes(8, '\0')));
    // The square of 1e20 is 1e40, above the float limit of about 3.4e38, so a length taken naively
    // would be infinite and the heading lost. From the other side the probe stops at x = 9, the
    // first free cell past the wall.
    Run(R"(
        map:SetBlock(V(6, 2), V(9, 2), V(9, 5), V(6, 5), true)
        -- Each far point or direction is one whose squared length overflows, beside a near one on the same heading.
        local start = V(0.2, 3.2)
        for _, case in ipairs{{V(1e20, 10), V(1000, 3.2)}, {V(3e38, 3.2), V(12, 3.2)}, {V(2e19, 2e19), V(20, 20)}} do
            local far, near = case[1], case[2]
            assert(map:IsStraightLine(start, far) == map:IsStraightLine(start, near), tostring(far))
            assert(not map:IsStraightLine(far, start), tostring(far))
        end
        assert(not map:IsStraightLine(start, V(1e20, 10)))
        for _, dir in ipairs{V(1e20, 0), V(3e38, 0), V(3e38, 1e-30)} do
            assert(map:FindStraightEnd(start, dir, math.huge) == V(5, 3), tostring(dir))
            assert(map:FindStraightEnd(start, dir, 4) == V(3, 3), tostring(dir))
        end
        assert(map:FindStraightEnd(V(10.5, 3.5), V(-1e20, 0), math.huge) == V(9, 3)))");
}

TEST(BinaryHeap, TiesFallToTheSecondChildAndAnEmptyCopyCanGrow) {
    struct Item {
        int f;
        char name;
        bool operator<(const Item& other) const { return f < other.f; }
    };
    auto heap = Navigation::BinaryHeap<Item>().Copy();
    // Removing `a` moves `e` to the top, above `b` and `c`, which tie at 3. The second child, `c`,
    // rises, so it leaves before `b` although it was added later.
    for (const Item item : {Item{1, 'a'}, {3, 'b'}, {3, 'c'}, {9, 'd'}, {5, 'e'}}) heap.Add(item);
    std::string order;
    for (auto copy = heap.Copy(); copy.Count() > 0;) order += copy.Remove().name;
    EXPECT_EQ(order, "acbed");
    // `Item` has no `==`, so {5} can match `e` by order alone, without its name.
    EXPECT_TRUE(heap.Remove({5}) && !heap.Contains({5}) && heap.Contains({9}));
}

Bytes Words(std::initializer_list<int32_t> words) {
    return Bytes(reinterpret_cast<const char*>(words.begin()), words.size() * 4);
}

/// A body, written out by hand, with two grid records, a sprite and a water record.
Bytes MapBody(int32_t width, int32_t sprites = 1, int32_t text_length = 2) {
    const Bytes scene = Words({0, text_length}) + "ab" + Words({33, width, 0, 0, 0, sprites, 0, 999, 1, 2, 0});
    // With the default sizes the body has 202 bytes and ends in four mask bytes. The case cut at
    // 150 therefore stops within the zeros before them.
    return scene + Bytes(12 + 32, '\0') + Bytes(32, 'g') + Bytes(52 + 16, '\0') + "\1\2\4\10";
}

Bytes MapFile(const Bytes& body, int32_t version = 11) {
    return "PAMS" + Words({version, static_cast<int32_t>(body.size())}) + DataDeflate::Deflate(body);
}

TEST_F(WalkMask, AMapFileGivesItsMaskOrItsMessage) {
    TerrainLoader loader;
    const char* const damaged = "TerrainLoader AnalyseFileToMgr Error ! Please check the map file! ";
    const std::pair<Bytes, const char*> bad_files[] = {
        {"", "No map file set!"},
        {"PAMS", damaged},
        {"SMAP" + Words({11, 0}), "TerrianFile Format Error!"},
        {MapFile(MapBody(100), 10), "TerrianFile Need Update!"},
        {"PAMS" + Words({11, INT32_MAX}) + "junk", ""},
        {MapFile(MapBody(100).substr(0, 150)), damaged},
        {MapFile(MapBody(-20)), damaged},
        {MapFile(MapBody(INT32_MAX)), damaged},
        {MapFile(MapBody(100, INT32_MAX)), damaged},
        {MapFile(MapBody(100, 1, -1)), damaged},
    };
    for (const auto& [file, message] : bad_files) {
        // A good file goes first, so that the checks below show a refusal clearing the old mask
        // and not just failing to set one. Mask cells that the file doesn't supply read as zero.
        loader.loadMapFile(MapFile(MapBody(100)));
        ASSERT_EQ(loader.mask_width, 7);
        EXPECT_EQ(loader.m_v->at(0) + loader.m_v->at(1), Bytes("\1\2\4\10\0\0", 6));

        log.Clear();
        loader.loadMapFile(file);
        EXPECT_TRUE(log.Contains(message)) << message;
        EXPECT_TRUE(!loader.m_v && loader.mask_width == 0 && loader.mask_height == 0) << message;
    }

    loader.loadMapFile(pack::WriteMapFile(pack::ParseZoneMask("S\n.O")));
    // The last line comes first, and the cell missing from the shorter line is filled with 1.
    EXPECT_THAT(*loader.m_v, ElementsAre(Bytes("\0\20", 2), "\4\1"));
}

}  // namespace
}  // namespace vyr
