// Plays the sample game as run.sh starts it.

#include <cmath>
#include <map>
#include <ranges>

#include "client/program/sample_play.h"

namespace vyr {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

constexpr Color kGold{1, 0.85f, 0.54f};

/// The pictures of a skill: it is over in a second, and the server's answer comes when it comes.
constexpr int kSkillShots = 6;

void LogIn(Steps& steps) {
    steps.Await("Window shown: login").After(0.2).Shoot("login").Tap(kEndOfName).Enter(" II");
    steps.Await("Window shown: title").After(0.6).Shoot("flight").Await("Window shown: chat").After(1).Shoot("village");
}

void LookAround(Steps& steps) {
    steps.Record("music").Tap(kPortrait).Await("Window shown: sheet").After(0.2).Shoot("sheet").Tap(kSheetClose);
    steps.Tap(kChatField).Enter("Hello :)").Await("Heard: Hello").After(0.3).Shoot("chat");
    steps.Tap(kSettingsButton).Await("Window shown: settings").After(0.2).Tap(kMusicSliderStart).Tap(kSettingsClose);
    steps.After(1).Shoot("calm").Record("silence");
}

void Fight(Steps& steps) {
    steps.Tap(kBurstButton);
    for (int i = 1; i < kSkillShots; ++i) steps.After(0.15).Shoot(Format("skill{0}", i));
    steps.Await("Slime takes").After(0.15).Shoot("skill0");
}

/// Round the fire by a found way, through the door onto the plate, and in the next scene up the lift to the chest.
void Travel(Steps& steps) {
    steps.After(0.5).Tap(kGroundBeforeGate).After(4.5).PushStickUp().After(3.5).Touch("up", kStickUp);
    steps.Await("Window shown: title").After(0.5).Tap({284, 160}).Await("Window shown: chat").After(1).Shoot("ruins");
    steps.PushStickUp().After(5).Touch("up", kStickUp).Await("The lift has arrived");
    steps.PushStickUp().After(1.2).Touch("up", kStickUp).After(0.3).Tap(kBurstButton).Record("spell");
    steps.Await("Wanderer II has found the treasure");
}

TEST_F(SampleGame, IsPlayedFromTheUpdateToTheTreasure) {
    Steps steps;
    for (const auto chapter : {LogIn, LookAround, Fight, Travel}) chapter(steps);
    Play(steps.AndQuit());
    ASSERT_THAT(Log(), HasSubstr("found the treasure"));
    EXPECT_THAT(
        Log(), testing::ContainsRegex("Complete: /misc/news.txt.*Logged in as Wanderer II.*Village Green.*Dusk Ruins"));

    const Rect screen{0, 0, 568, 320}, middle{184, 100, 200, 130}, chat{180, 30, 208, 50};
    const Color grass{0.47f, 0.68f, 0.27f}, tunic{0.25f, 0.47f, 0.8f}, hair{0.78f, 0.38f, 0.17f};
    EXPECT_GT(Count("login", {100, 108, 100, 16}, kGold, 60), 20) << "the headline that the update brought";
    EXPECT_GT(Count("flight", screen, grass), 10000);
    EXPECT_LT(Count("flight", middle, tunic), 5) << "the camera is elsewhere";
    EXPECT_GT(Count("village", screen, grass), 10000);
    EXPECT_GT(Count("village", middle, tunic), 10) << "the hero";
    EXPECT_GT(Count("village", {10, 272, 40, 40}, hair, 40), 50) << "the portrait";
    EXPECT_GT(Count("village", screen, {0.36f, 0.84f, 0.78f}), 100) << "the slimes";
    EXPECT_GT(Count("village", {100, 130, 368, 150}, {0.95f, 0.36f, 0.3f}), 20) << "their health bars";
    EXPECT_GT(Count("sheet", {304, 100, 100, 100}, {0.63f, 0.57f, 0.43f}), 1000) << "the chart";
    EXPECT_GT(Count("chat", chat, {1, 0.81f, 0.29f}), Count("village", chat, {1, 0.81f, 0.29f}) + 15) << "the smile";
    EXPECT_LT(Count("ruins", screen, grass), 5000);
    EXPECT_GT(Count("ruins", screen, {0.47f, 0.35f, 0.36f}), 5000) << "the paving at dusk";

    const auto most_added = [&](Rect area, Color color) {
        int most = 0;
        for (int i = 0; i < kSkillShots; ++i) most = std::max(most, Count(Format("skill{0}", i), area, color));
        return most - Count("calm", area, color);
    };
    EXPECT_GT(most_added(middle, kWhite), 300) << "the skill's effect";
    EXPECT_GT(most_added({330, 170, 100, 70}, {1, 0.9f, 0.35f}), 15) << "a damage number";

    EXPECT_GT(Peak("music"), 0.02f);
    EXPECT_LT(Peak("silence"), 0.001f);
    EXPECT_GT(Peak("spell"), 0.02f);

    // The cookie has kept the name and the volume.
    Steps again;
    again.Await("Window shown: login").Record("silence").Tap(kPlayButton).Await("Logged in");
    Play(again.AndQuit());
    EXPECT_THAT(Log(), HasSubstr("Logged in as Wanderer II"));
    EXPECT_LT(Peak("silence"), 0.001f);
}

TEST_F(SampleGame, QuitsCleanlyAndPromptlyAtEachStepOfASceneChange) {
    Steps steps;
    const std::string replay = steps.Await("Window shown: login").After(0.2).Tap(kPlayButton).AndGoOn();
    for (const char* step : {"Change scene begin", "Load scene config begin", "Load scene model begin",
                             "Load scene model end", "Change scene end"}) {
        std::filesystem::remove(data.Path("vyrgame.log"));
        Process game({VYR_SOURCE_FOLDER "/scripts/play.sh", kBuildFolder, "--headless", "--size", "568x320", "--data",
                      data.Path(), "--input", data.Write("input.json", replay)});
        ASSERT_TRUE(Eventually([&] { return game.HasEnded() || Contains(Log(), step); })) << Log();
        const auto told = std::chrono::steady_clock::now();
        game.Signal(SIGTERM);
        ASSERT_TRUE(Eventually([&] { return game.HasEnded(); })) << step;
        EXPECT_LT(std::chrono::steady_clock::now() - told, std::chrono::seconds(5)) << step;
        EXPECT_EQ(game.Wait(), 0) << step << game.Output();
        EXPECT_THAT(Log(), testing::ContainsRegex(Format("{0}.*OnQuitGame_begin.*OnQuitGame_end", step)));
        EXPECT_THAT(Complaints(), IsEmpty()) << step;
    }
}

/// Logs in, travels back and forth, and in each scene opens and closes the sheet and the settings and makes and drops a
/// few monsters, until it has changed scenes `CHANGES` times and run `FRAMES` frames. At the end of each stay in the
/// first scene, once `WARM_UP` changes are done, it logs a checkpoint: the heaps, and the live objects by class.
constexpr std::string_view kSoakDriver = R"lua(
local Actor = require "game.actor"
local events = require "core.events"
local login = require "ui.login"
local places = require "config.places"
local settings_window = require "ui.settings"
local sheet = require "ui.sheet"
local world = require "game.world"

local changes, arrived_at, made = 0, nil, {}

-- The heap and the scripts' memory are weighed after the count, so that each weighing follows the same work. The heap
-- that counts is the program's own; the allocator's figures, which include the graphics driver's blocks, are printed
-- beside it.
local function Checkpoint()
    local counts, names = {}, {}
    for _, object in pairs(Engine.Object.FindAll(Engine.Object)) do
        local name = object.className
        if not counts[name] then table.insert(names, name) end
        counts[name] = (counts[name] or 0) + 1
    end
    table.sort(names)
    collectgarbage("collect")
    local stats = StatManager.PerformanceModule.Instance
    local heap, in_use, lua = stats:StatOwnHeapMem(), stats:StatTotalMem(), collectgarbage("count")
    local listed = {}
    for _, name in ipairs(names) do
        table.insert(listed, name .. "=" .. counts[name])
    end
    print(string.format("Checkpoint after %d changes and %d frames: heap %.2f in use %.2f free %.2f mapped %.2f resident %.2f "
        .. "lua %.0f objects %s", changes, Engine.Time.frameCount, heap, in_use, stats:StatHeapFreeMem(),
        stats:StatHeapMappedMem(), stats:StatResidentMem(), lua, table.concat(listed, " ")))
end

local function MakeMonsters()
    for i = 1, 3 do
        local record = { id = 90000 + i, name = "Soak " .. i, look = "slime", health = 50, max_health = 50 }
        record.x, record.z = world.place.start.x + i, world.place.start.z + 3
        table.insert(made, Actor.New(record, false))
    end
end

local function DropMonsters()
    for _, actor in ipairs(made) do
        actor:Destroy()
    end
    made = {}
end

-- What happens how many frames after the camera's flight.
local SCHEDULE = {
    [20] = function() sheet:Open() end,
    [80] = function() sheet:Close() end,
    [100] = function() settings_window:Open() end,
    [160] = function() settings_window:Close() end,
    [180] = MakeMonsters,
    [300] = DropMonsters,
    [320] = MakeMonsters,
    [440] = DropMonsters,
}

local function Leave()
    if world.place == places["1001"] and changes >= WARM_UP then Checkpoint() end
    if changes == CHANGES then
        arrived_at = nil
        Engine.Application.Quit()
    else
        changes, arrived_at = changes + 1, nil
        events.Emit("Portal", world.place.portal.to)
    end
end

events.On("Ready", function() arrived_at = Engine.Time.frameCount end)

events.On("Update", function()
    -- A sign of life for the test, which waits as long as the log grows, however slow the machine makes the frames.
    if Engine.Time.frameCount % 100 == 0 then print("Frame " .. Engine.Time.frameCount) end
    if login.is_open and login.widgets and login.widgets.play.isEnabled then login:Submit() end
    if not arrived_at then return end
    local stay = Engine.Time.frameCount - arrived_at
    if SCHEDULE[stay] then SCHEDULE[stay]() end
    if stay >= STAY and (changes < CHANGES or Engine.Time.frameCount >= FRAMES) then Leave() end
end)
)lua";

TEST_F(SampleGame, LeavesNothingBehindAfterTwentyThousandFramesAndTwentySceneChanges) {
    // Caches and pools fill up during the first round trips.
    constexpr int kFrames = 20'000, kChanges = 20, kWarmUp = 4, kStay = 900;
    namespace fs = std::filesystem;
    const TempFolder content, package;
    fs::copy(VYR_SOURCE_FOLDER "/sample/content", content.Path(), fs::copy_options::recursive);
    const std::string scripts = "scriptspak/android/scripts.pak/";
    content.Write(scripts + "main.lua", *content.Read(scripts + "main.lua") + "\nrequire 'soak'\n");
    content.Write(scripts + "soak.lua", Format("local CHANGES, FRAMES, WARM_UP, STAY = {0}, {1}, {2}, {3}\n", kChanges,
                                               kFrames, kWarmUp, kStay) +
                                            std::string(kSoakDriver));
    Process packer({kBuildFolder + "/bin/vyrpack", content.Path(), "--add", kBuildFolder + "/sample/art", "--package",
                    package.Path()});
    ASSERT_EQ(packer.Wait(), 0) << packer.Output();

    // A quarter of the pixels, since it looks at no picture: the drawing in software takes most of its time.
    Play("[]", {"--package", package.Path()}, "284x160");

    struct Checkpoint {
        std::string line;
        double heap = 0, lua = 0;
        std::map<std::string, int> objects;
    };
    std::vector<Checkpoint> checkpoints;
    for (const std::string& line : Split(Log(), '\n')) {
        const size_t at = line.find("Checkpoint after ");
        if (at == line.npos) continue;
        Checkpoint& checkpoint = checkpoints.emplace_back(Checkpoint{line.substr(at)});
        const auto figure = [&](std::string_view label) {
            return std::stod(line.substr(line.find(label) + label.size()));
        };
        checkpoint.heap = figure(" heap ");
        checkpoint.lua = figure(" lua ");
        for (const std::string& pair : Split(line.substr(line.find(" objects ") + 9), ' ')) {
            checkpoint.objects[pair.substr(0, pair.find('='))] = std::stoi(pair.substr(pair.find('=') + 1));
        }
    }
    ASSERT_EQ(checkpoints.size(), (kChanges - kWarmUp) / 2 + 1) << Log();
    std::string figures;
    for (const Checkpoint& checkpoint : checkpoints)
        figures += checkpoint.line.substr(0, checkpoint.line.find(" objects ")) + "\n";
    RecordProperty("checkpoints", figures);
    const Checkpoint &first = checkpoints.front(), &last = checkpoints.back();
    EXPECT_THAT(last.line, HasSubstr(Format("after {0} changes and ", kChanges)));
    EXPECT_GE(std::stoi(last.line.substr(last.line.find(" and ") + 5)), kFrames);
    const auto times = [log = Log()](std::string_view text) {
        int count = 0;
        for (size_t at = 0; (at = log.find(text, at)) != log.npos; at += text.size()) ++count;
        return count;
    };
    EXPECT_EQ(times("Window shown: sheet"), kChanges + 1);
    EXPECT_EQ(times("Window shown: settings"), kChanges + 1);

    // Labels and effects come and go with the monsters and the hero's surroundings, a few at a time. What leaks by
    // the scene change, or by the window or model, grows by one at least at every checkpoint.
    constexpr int kComingAndGoing = 3;
    for (const auto& [name, count] : last.objects) {
        EXPECT_LE(count, first.objects.contains(name) ? first.objects.at(name) + kComingAndGoing : 0) << name;
    }
    for (const auto& [name, count] : first.objects) EXPECT_TRUE(last.objects.contains(name)) << name;
    // The program's own heap. The software renderer's frames in flight, with their binned commands and the storage of
    // the textures and targets that they still read, swing the allocator's figures by megabytes from one checkpoint to
    // the next, and more when its threads fall behind on a busy machine; this figure holds none of that.
    const auto floor = [](std::span<const Checkpoint> some) {
        return std::ranges::min(some | std::views::transform(&Checkpoint::heap));
    };
    const std::span all(checkpoints);
    EXPECT_LE(floor(all.last(3)), floor(all.first(3)) * 1.05) << figures;
    EXPECT_LT(last.lua, first.lua * 1.02) << figures;
    EXPECT_THAT(Log(), testing::ContainsRegex("OnQuitGame_begin.*OnQuitGame_end"));
}

}  // namespace
}  // namespace vyr
