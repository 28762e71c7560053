/*
 * Compares the game's pathfinding with a textbook search on the same ground, a short search on a
 * large map with one on a small map, and the area of interest with a plain distance check. A fixed
 * seed gives both sides of a search comparison the same course, and marker positions depend on
 * nothing but id and frame. Setup stands before each timing loop, so only the work inside the loop
 * is measured.
 */
#include "comparison.h"
#include "support/foundation_fixture.h"
#include "support/textbook_search.h"
#include "world/aoi/aoi.h"

namespace vyr {
namespace {

enum class Ground { Open, Rubble, Maze };

/// A mask with searches between free cells.
struct Course {
    Course(int width, int height, Ground ground, int searches) {
        std::mt19937 random(1);
        mask = RandomMask(width, height, ground == Ground::Rubble ? 25 : 0, random);
        if (ground == Ground::Maze) {
            // Long walls with a few gaps.
            for (int x = 8; x < width; x += 8) {
                // A nonzero cell is blocked. One cell in 40 stays free on average, so a wall 260
                // cells long has about 6 gaps.
                for (int y = 0; y < height; ++y) mask[x][y] = random() % 40 != 0;
            }
        }
        // Consecutive entries form one search, so 1,000 searches need 2,000 free cells. Nothing
        // here checks that a way joins the two. The loop ends only if the ground has enough free
        // cells to draw, though the same cell may be drawn twice.
        while (std::ssize(ends) < 2 * searches) {
            const AStarPoint cell(random() % width, random() % height);
            if (!mask[cell.x][cell.y]) ends.push_back(cell);
        }
        // The finder gets a copy, and `mask` stays here for the textbook search.
        finder.init(std::make_shared<ZoneMask>(mask), width, height);
    }

    GameFolders folders;
    ZoneMask mask;
    std::vector<AStarPoint> ends;
    AStarFindPath finder;
};

bench::Comparison CompareSearches(std::string_view name, int width, int height, Ground ground, int searches) {
    // Captures by copy, because the function runs after `CompareSearches` has returned.
    const auto ours = [=](benchmark::State& state) {
        Course course(width, height, ground, searches);
        std::vector<AStarPoint> route;
        for (auto _ : state) {
            for (size_t i = 0; i < course.ends.size(); i += 2) {
                course.finder.FindWay(course.ends[i], course.ends[i + 1], false);
                // The time on this side includes building the route; the textbook side only asks
                // whether the end can be reached.
                course.finder.GenerateInflexPoint(route, 0);
            }
        }
    };
    const auto textbook = [=](benchmark::State& state) {
        const Course course(width, height, ground, searches);
        TextbookSearch search(course.mask);
        for (auto _ : state) {
            for (size_t i = 0; i < course.ends.size(); i += 2) {
                benchmark::DoNotOptimize(search.Reaches(course.ends[i], course.ends[i + 1]));
            }
        }
    };
    return {Format("world/{0} searches, {1}x{2}, {3}", searches, width, height, name), 0.7, ours, textbook};
}

// Both map sizes get the same two cells, so a difference in time comes from the size of the map.
// Zero searches leave `ends` empty.
void SearchFiveCells(benchmark::State& state, int width, int height) {
    Course course(width, height, Ground::Open, 0);
    for (auto _ : state) benchmark::DoNotOptimize(course.finder.FindWay({100, 100}, {105, 100}, false));
}

constexpr int kMarkers = 5000;
constexpr int kMovingMarkers = kMarkers / 50;

/// Where the entity `id` is in a frame: the watcher is 0. Those that move walk at about a role's pace.
Vector2 PositionOf(int id, int frame) {
    // Wraps after 2,000 frames, when a walker jumps back to its start. Marker 1 in frame 10 is at
    // x = 337 + 3 = 340, y = 351.
    const int walked = id <= kMovingMarkers ? frame % 2000 : 0;
    return {(id * 37 + 300) % 600 + walked * 0.3f, (id * 91 + 260) % 520};
}

void UpdateAoi(benchmark::State& state) {
    const auto aoi = std::make_shared<Aoi>();
    std::vector<int> ids;
    for (int i = 0; i <= kMarkers; ++i) ids.push_back(aoi->AddEntity(i == 0, AoiType::NPC, i, PositionOf(i, 0)));
    aoi->SetEnable(true);
    for (int frame = 0; auto _ : state) {
        // The watcher and 100 markers move before the one update that follows.
        for (int i = 0; i <= kMovingMarkers; ++i) aoi->EntityUpdate(ids[i], PositionOf(i, frame));
        aoi->OnUpdate();
        ++frame;
    }
}

void MeasureEveryMarker(benchmark::State& state) {
    std::vector<Vector2> positions;
    for (int i = 0; i <= kMarkers; ++i) positions.push_back(PositionOf(i, 0));
    std::vector<char> near(positions.size());
    for (int frame = 0; auto _ : state) {
        for (int i = 0; i <= kMovingMarkers; ++i) positions[i] = PositionOf(i, frame);
        for (int i = 1; i <= kMarkers; ++i) {
            const Vector2 gap = positions[i] - positions[0];
            // Squares save the root. The two radii keep a marker on the edge from flickering: at
            // distance 42 it stays near if it was near, and stays away if it was away.
            near[i] = gap.x * gap.x + gap.y * gap.y < (near[i] ? 45 * 45 : 39 * 39);
        }
        benchmark::DoNotOptimize(near.data());
        ++frame;
    }
}

const bench::Comparison kComparisons[] = {
    CompareSearches("open", 300, 260, Ground::Open, 1000),
    CompareSearches("random blocks", 300, 260, Ground::Rubble, 1000),
    CompareSearches("maze", 300, 260, Ground::Maze, 1000),
    CompareSearches("open", 1024, 1024, Ground::Open, 100),
    CompareSearches("random blocks", 1024, 1024, Ground::Rubble, 100),
    CompareSearches("maze", 1024, 1024, Ground::Maze, 100),
    {"world/five cells on 1024x1024 against 300x260", 1.1, [](auto& state) { SearchFiveCells(state, 1024, 1024); },
     [](auto& state) { SearchFiveCells(state, 300, 260); }},
    {"world/area of interest, 5,000 markers", 2.0, UpdateAoi, MeasureEveryMarker},
};

}  // namespace
}  // namespace vyr
