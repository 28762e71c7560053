// However early or late it comes, a quit takes the game's own way out, and soon.

#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

#include "client/program/installed_game.h"
#include "support/web_server.h"
#include "tools/serve/update_reply.h"

namespace vyr {
namespace {

using std::chrono::steady_clock;

/// A few seconds at most, whatever the game was doing.
constexpr auto kPromptly = std::chrono::seconds(5);

/// The time of day of the log line that holds `text`, as its stamp "[YYYY-MM-DD HH:MM:SS.mmm]" gives it.
std::optional<std::chrono::milliseconds> StampOf(const std::string& log, std::string_view text) {
    const size_t at = log.find(text);
    if (at == std::string::npos) return std::nullopt;
    const size_t line = log.rfind('\n', at) + 1;  // npos + 1 is the first line.
    int hours = 0, minutes = 0, seconds = 0, millis = 0;
    if (std::sscanf(log.c_str() + line, "[%*d-%*d-%*d %d:%d:%d.%d]", &hours, &minutes, &seconds, &millis) != 4) {
        return std::nullopt;
    }
    return std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds) +
           std::chrono::milliseconds(millis);
}

class Quitting : public InstalledGame {
protected:
    /// Waits for the game to end after it was told to, and checks that it went the whole quit path, soon. Without
    /// `told`, the quit path's own span in the log is what must be short: a quit asked for by the game itself comes
    /// after a start-up whose length depends on how busy the machine is.
    static void ExpectCleanEnd(Process& game, std::optional<steady_clock::time_point> told, const TempFolder& data,
                               const std::string& when) {
        const auto log = [&] { return data.Read("vyrgame.log").value_or(""); };
        ASSERT_TRUE(Eventually([&] { return game.HasEnded(); })) << when << log();
        if (told) {
            EXPECT_LT(steady_clock::now() - *told, kPromptly) << when;
        } else {
            const auto begin = StampOf(log(), "OnQuitGame_begin");
            const auto end = StampOf(log(), "OnQuitGame_end");
            ASSERT_TRUE(begin && end) << when << log();
            EXPECT_LT((*end - *begin + std::chrono::hours(24)) % std::chrono::hours(24), kPromptly) << when;
        }
        EXPECT_EQ(game.Wait(), 0) << when << game.Output();
        EXPECT_THAT(log(), testing::ContainsRegex("OnQuitGame_begin.*OnQuitGame_end")) << when << log();
        EXPECT_THAT(log(), testing::Not(testing::HasSubstr("[Error]"))) << when << log();
        // Until the game's scripts have run, there is no "Stop" to miss.
        EXPECT_THAT(log(), testing::Not(testing::HasSubstr("Lua function Stop not exists"))) << when << log();
    }
};

TEST_F(Quitting, AtEveryFrameOfTheStartExitsCleanly) {
    SetScript("scripts", "main", R"(
        function start() print("started at frame " .. Engine.Time.frameCount) end
        function update() Engine.Application.Quit() end
        function OnCreateUiManager() end
        function OnNetRecv() end
        function Stop() end)");
    Install(1);
    Serve(package);
    {
        Process game = Launch();
        ExpectCleanEnd(game, std::nullopt, data, "unbidden: ");
    }
    const std::string mark = "started at frame ";
    const size_t at = Log().find(mark);
    ASSERT_NE(at, std::string::npos) << Log();
    const int started = std::stoi(Log().substr(at + mark.size()));
    ASSERT_GT(started, 1);

    // Several at once, each from a first start, which is the longest.
    constexpr int kAtOnce = 6;
    for (int first = 1; first <= started; first += kAtOnce) {
        std::vector<std::pair<TempFolder, std::optional<Process>>> games(std::min(kAtOnce, started - first + 1));
        for (int i = 0; auto& [folder, game] : games) {
            game.emplace(std::vector<std::string>{kBuildFolder + "/bin/vyrgame", "--headless", "--size", "320x180",
                                                  "--package", package.Path(), "--data", folder.Path(), "--frames",
                                                  std::to_string(first + i++)});
        }
        for (int i = 0; auto& [folder, game] : games) {
            ExpectCleanEnd(*game, std::nullopt, folder, Format("after {0} frames: ", first + i++));
        }
    }
}

TEST_F(Quitting, DuringADownloadExitsCleanlyAndPromptly) {
    constexpr int kFiles = 20;
    Publish(2, kFiles);
    WebServer web;
    UseServer(web.Url("/config"));
    web.ServeFile("/config", serve::UpdateReply(served.Path(), web.Url(), {.version = 1, .level = 40}));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(served.Path())) {
        if (!entry.is_regular_file()) continue;
        const std::string path = "/" + entry.path().lexically_relative(served.Path()).string();
        web.Serve(path, {{.body = *ReadFile(entry.path()), .fault = WebServer::Fault::Stall}});
    }

    Process game = Launch();
    ASSERT_TRUE(AwaitLog(game, "Enter State: FileDownload")) << Log();
    ASSERT_TRUE(Eventually([&] { return game.HasEnded() || !web.Requests("/data/0.txt").empty(); })) << [&] {
        std::string paths;
        for (const auto& request : web.Requests()) paths += request.target + "\n";
        return paths + Log();
    }();
    const auto told = steady_clock::now();
    game.Signal(SIGTERM);
    ExpectCleanEnd(game, told, data, "");
    EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("started")));
}

TEST_F(Quitting, ASignalEndsAGameWhoseMainThreadIsHeld) {
    // Held before the quit path and in it.
    for (const auto& [start, stop] : {std::pair{"while true do end", ""}, std::pair{"", "while true do end"}}) {
        SetScript("scripts", "main",
                  Format(R"(
            function start() print("holding") {0} end
            function update() end
            function OnCreateUiManager() end
            function OnNetRecv() end
            function Stop() {1} end)",
                         start, stop));
        Install(1);
        Serve(package);
        Process game = Launch();
        ASSERT_TRUE(AwaitLog(game, "holding")) << Log();
        const auto told = steady_clock::now();
        game.Signal(SIGTERM);
        ASSERT_TRUE(Eventually([&] { return game.HasEnded(); })) << stop;
        EXPECT_LT(steady_clock::now() - told, kPromptly) << stop;
        EXPECT_EQ(game.Wait(), 128 + SIGTERM) << stop;
        EXPECT_THAT(game.Output(), testing::HasSubstr("did not quit in time")) << stop;
    }
}

}  // namespace
}  // namespace vyr
