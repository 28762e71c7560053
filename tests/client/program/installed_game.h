#pragma once

#include <filesystem>

#include <gmock/gmock.h>

#include "support/content.h"
#include "support/process.h"

namespace vyr {

inline const std::string kBuildFolder = VYR_BUILD_FOLDER;

/// A small game for the real `vyrgame` and `vyrserve`: the sample's loading screen and shaders, with scripts that say
/// which `EDITION` they are and quit. Version 1 is installed.
class InstalledGame : public testing::Test {
protected:
    InstalledGame() {
        namespace fs = std::filesystem;
        for (const std::string path : {"platform", "misc", "resources.abnd", "assetbundle/android/shader"}) {
            fs::create_directories(fs::path(content.Path() + "/" + path).parent_path());
            fs::copy(kBuildFolder + "/sample/package/" + path, content.Path() + "/" + path,
                     fs::copy_options::recursive);
        }
        content.Add(
            {{"scriptspak/engineconfig.lua", *ReadFile(kBuildFolder + "/sample/package/scriptspak/engineconfig.lua")}});
        content.AddBundle("gui/empty.abnd", {{"empty.object.json", "{}"}});
        SetScript("scripts", "main", R"(
            require "edition"
            function start() print("started " .. EDITION) end
            function update() Engine.Application.Quit() end
            function OnCreateUiManager() end
            function OnNetRecv() end
            function Stop() print("stopped") end)");
        SetEdition(1);
        Install(1);
    }

    void SetScript(std::string_view pak, std::string_view name, const std::string& text) {
        content.Add({{Format("scriptspak/android/{0}.pak/{1}.lua", pak, name), text}});
    }
    /// Changes a script and `files` data files.
    void SetEdition(int edition, int files = 1) {
        SetScript("config", "edition", Format("EDITION = {0}", edition));
        for (int i = 0; i < files; ++i) content.Add({{Format("data/{0}.txt", i), Format("{0} of {1}", i, edition)}});
    }
    void Install(int version) { pack::WritePackage(content.Release(version), package.Path()); }
    void Publish(int version, int files = 1, bool zip = false) {
        SetEdition(version, files);
        pack::WriteUpdate(content.Release(version), {served.Path(), package.Path(), zip});
    }

    /// Starts the update server, which the game finds from then on.
    void Serve(const TempFolder& folder) {
        server.emplace(std::vector<std::string>{kBuildFolder + "/bin/vyrserve", folder.Path(), "--port", "0"});
        ASSERT_TRUE(Eventually([&] { return server->Output().ends_with("/config\n"); })) << server->Output();
        UseServer(Trim(Split(server->Output(), ' ').back()));
    }
    static void UseServer(std::string_view config_url) { setenv("VYR_CONFIG_URL", std::string(config_url).c_str(), 1); }

    Process Launch(std::vector<std::string> flags = {}) const {
        std::filesystem::remove(data.Path("vyrgame.log"));
        flags.insert(flags.begin(), {kBuildFolder + "/bin/vyrgame", "--headless", "--size", "320x180", "--package",
                                     package.Path(), "--data", data.Path()});
        return Process(std::move(flags));
    }
    /// The log of the current or last run.
    std::string Log() const { return data.Read("vyrgame.log").value_or(""); }
    /// False when the game ended, or a minute passed, without logging `text`.
    [[nodiscard]] bool AwaitLog(Process& game, std::string_view text) const {
        return Eventually([&] { return game.HasEnded() || Contains(Log(), text); }) && Contains(Log(), text);
    }

    /// Runs the game until its scripts quit it, and gives the states that its update went through.
    std::string Play(int expected_edition) const {
        Process game = Launch();
        EXPECT_TRUE(Eventually([&] { return game.HasEnded() || Contains(Log(), "Enter State: UpdateError"); }));
        EXPECT_EQ(game.Stop(), 0) << game.Output();
        EXPECT_THAT(Log(), testing::HasSubstr(Format("started {0}\n", expected_edition)));
        EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("[Error]")));
        return States();
    }
    std::string States() const {
        constexpr std::string_view kMark = "Enter State: ";
        std::vector<std::string> states;
        for (const std::string& line : Split(Log(), '\n')) {
            if (const size_t at = line.find(kMark); at != line.npos) states.push_back(line.substr(at + kMark.size()));
        }
        return Join(states, " ");
    }

    TestContent content;
    TempFolder package, served, data;
    std::optional<Process> server;
};

}  // namespace vyr
