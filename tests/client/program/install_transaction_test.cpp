#include <chrono>
#include <list>
#include <map>
#include <random>
#include <thread>

#include <sqlite3.h>

#include "client/program/installed_game.h"
#include "tools/pack/release.h"

namespace vyr {
namespace {

using testing::HasSubstr;

const std::string kOpening = "ShowLoadingPanel FirstTimeGame ConfigRequest ";

/// How the update server answers: the flags of `vyrserve`.
struct ServerMode {
    const char* name;
    std::vector<std::string> flags;
    bool zip;
};
const ServerMode kModes[] = {
    {"plain", {}, false},
    {"plain without the lists' checksums", {"--no-list-checksums"}, false},
    {"zip, hosting single files too", {"--no-list-checksums"}, true},
    {"zip only", {"--zip-only"}, true},
};

constexpr int kLatestVersion = 4;
constexpr int kFiles = 30;

/// Version 3 changes every other file; the others change them all. Version 1 is the package's.
bool Changes(int version, int file) {
    return version != 3 || file % 2 == 0;
}
std::string Bytes(int version, int file) {
    while (!Changes(version, file)) --version;
    return Format("{0} of {1}", file, version);
}

class InstallTransaction : public InstalledGame {
protected:
    /// Every version of the game, plain and zipped, each served in each mode by a server of its own.
    void PublishAll() {
        SetEdition(1, kFiles);
        Install(1);
        for (const bool zip : {false, true}) {
            const TempFolder& folder = zip ? zipped : served;
            for (int version = 1; version <= kLatestVersion; ++version) {
                Edit(version);
                pack::WriteUpdate(content.Release(version), {folder.Path(), package.Path(), zip});
                std::filesystem::copy(folder.Path(), published[zip][version].Path(),
                                      std::filesystem::copy_options::recursive);
            }
        }
        for (size_t mode = 0; mode < std::size(kModes); ++mode) {
            for (int version = 1; version <= kLatestVersion; ++version) {
                servers[mode][version] = StartServer(published[kModes[mode].zip][version], kModes[mode].flags);
            }
        }
    }
    /// Quicker than in real time: the loading bar creeps on the simulated clock.
    Process LaunchQuickly() const { return Launch({"--frame-time", "0.05"}); }
    void PlayQuickly(int expected_edition) const {
        Process game = LaunchQuickly();
        EXPECT_TRUE(Eventually([&] { return game.HasEnded() || Contains(Log(), "Enter State: UpdateError"); }));
        EXPECT_EQ(game.Stop(), 0) << game.Output();
        EXPECT_THAT(Log(), testing::HasSubstr(Format("started {0}\n", expected_edition)));
        EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("[Error]")));
    }
    void Edit(int version) {
        SetScript("config", "edition", Format("EDITION = {0}", version));
        for (int i = 0; i < kFiles; ++i) {
            if (Changes(version, i)) content.Add({{Format("data/{0}.txt", i), Bytes(version, i)}});
        }
    }

    /// Its config URL.
    std::string StartServer(const TempFolder& folder, const std::vector<std::string>& flags) {
        std::vector<std::string> command{kBuildFolder + "/bin/vyrserve", folder.Path(), "--port", "0"};
        command.insert(command.end(), flags.begin(), flags.end());
        Process& started = running.emplace_back(std::move(command));
        EXPECT_TRUE(Eventually([&] { return started.Output().ends_with("/config\n"); })) << started.Output();
        const std::string url = Split(started.Output(), ' ').back();
        return std::string(Trim(url));
    }

    /// The files whose bytes differ from those of `version`, reading each where the client reads it: its downloaded
    /// copy when the update database has a row for it at the package's version or later, else the package's copy.
    std::vector<std::string> FilesNotAt(int version) const {
        std::map<std::string, int> rows;
        sqlite3* database = nullptr;
        if (sqlite3_open_v2(data.Path("pack/rawpack/update_res.wzdb").c_str(), &database, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(database, "SELECT path, version FROM update_file_info", -1, &query, nullptr);
            while (query && sqlite3_step(query) == SQLITE_ROW) {
                rows[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] = sqlite3_column_int(query, 1);
            }
            sqlite3_finalize(query);
        }
        sqlite3_close(database);
        std::vector<std::string> wrong;
        for (int i = 0; i < kFiles; ++i) {
            const std::string path = Format("data/{0}.txt", i);
            const auto row = rows.find('/' + path);
            const bool downloaded = row != rows.end() && row->second >= 1;
            const std::optional<std::string> used = downloaded ? data.Read(path) : package.Read(path);
            if (used != Bytes(version, i)) wrong.push_back(Format("{0}: {1}", path, used.value_or("none")));
        }
        return wrong;
    }
    /// The files that the last run fetched, the server's lists left out.
    std::vector<std::string> Fetched() const {
        std::vector<std::string> files;
        for (const std::string& line : Split(Log(), '\n')) {
            if (const size_t at = line.find("HttpDownloadComplete: ");
                at != line.npos && !Contains(line, "_file.json")) {
                files.push_back(line.substr(at));
            }
        }
        return files;
    }

    TempFolder zipped;
    TempFolder published[2][kLatestVersion + 1];  ///< Plain and zipped.
    std::string servers[std::size(kModes)][kLatestVersion + 1];
    std::list<Process> running;
};

TEST_F(InstallTransaction, TheToolsReleaseAVersionAndWithdrawItAgain) {
    const auto pack = [&](int version, std::vector<std::string> outputs) {
        outputs.insert(outputs.begin(),
                       {kBuildFolder + "/bin/vyrpack", content.Path(), "--version", std::to_string(version)});
        Process packer(std::move(outputs));
        ASSERT_EQ(packer.Wait(), 0) << packer.Output();
    };
    SetEdition(2, 3);
    pack(2, {"--package", package.Path(), "--update", served.Path()});
    TempFolder withdrawn_to;
    std::filesystem::copy(served.Path(), withdrawn_to.Path(), std::filesystem::copy_options::recursive);
    SetScript("config", "edition", "EDITION = 3");
    pack(3, {"--update", served.Path()});

    Serve(served);
    EXPECT_EQ(Play(3), kOpening + "FileDownload UpdateFinish");
    Serve(withdrawn_to);
    EXPECT_EQ(Play(2), kOpening + "FileDownload UpdateFinish");
    EXPECT_THAT(Log(), HasSubstr("files are the package's copies again"));
    EXPECT_EQ(Play(2), kOpening + "UpdateFinish");
}

/// The kill trials, in shards of their own random plays, which CTest runs side by side: each stays well within its time
/// on a busy machine.
class InstallKills : public InstallTransaction, public testing::WithParamInterface<int> {};
constexpr int kShards = 4;

/// Each trial starts from a version that is installed, and is killed once or twice in the middle of an install of
/// another. The next start then installs what the server offers, whatever that is, and the one after has nothing to do.
TEST_P(InstallKills, AKillAtAnyMomentOfAnyInstallIsUndoneAtTheNextStart) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr int kTrials = 24 / kShards;
#else
    constexpr int kTrials = 200 / kShards;
#endif
    PublishAll();
    // What each mode installs, from nothing, and how long an install takes from the moment it asks the server.
    TempFolder installed[std::size(kModes)][kLatestVersion + 1];
    std::chrono::milliseconds longest{1};
    for (size_t mode = 0; mode < std::size(kModes); ++mode) {
        for (int version = 1; version <= kLatestVersion; ++version) {
            std::filesystem::remove_all(data.Path());
            std::filesystem::create_directories(data.Path());
            UseServer(servers[mode][version]);
            Process game = LaunchQuickly();
            ASSERT_TRUE(AwaitLog(game, "Enter State: ConfigRequest")) << Log();
            const auto asked = std::chrono::steady_clock::now();
            ASSERT_TRUE(Eventually([&] { return game.HasEnded() || Contains(Log(), "Enter State: UpdateError"); }));
            ASSERT_EQ(game.Stop(), 0) << Log();
            longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - asked));
            ASSERT_THAT(Log(), HasSubstr(Format("started {0}\n", version))) << kModes[mode].name;
            std::filesystem::copy(data.Path(), installed[mode][version].Path(),
                                  std::filesystem::copy_options::recursive);
        }
    }

    std::mt19937 random(36 + GetParam());
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    const auto start = std::chrono::steady_clock::now();
    for (int trial = 0; trial < kTrials; ++trial) {
        const size_t mode = pick(0, std::size(kModes) - 1);
        const int from = pick(1, kLatestVersion), offered = pick(1, kLatestVersion);
        std::filesystem::remove_all(data.Path());
        std::filesystem::copy(installed[mode][from].Path(), data.Path(), std::filesystem::copy_options::recursive);
        std::string story =
            Format("shard {0}, trial {1}, {2}: installed {3}", GetParam(), trial, kModes[mode].name, from);
        for (int cut = pick(1, 2); cut > 0; --cut) {
            int cut_version = pick(1, kLatestVersion - 1);
            if (cut_version >= from) ++cut_version;
            const int delay = pick(0, static_cast<int>(longest.count()));
            story += Format(", {0} killed after {1} ms", cut_version, delay);
            UseServer(servers[mode][cut_version]);
            Process game = LaunchQuickly();
            ASSERT_TRUE(AwaitLog(game, "Enter State: ConfigRequest")) << story << Log();
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));  // The moment is the point.
            game.Stop(SIGKILL);
        }
        story += Format(", {0} offered", offered);

        UseServer(servers[mode][offered]);
        PlayQuickly(offered);
        ASSERT_THAT(FilesNotAt(offered), testing::IsEmpty()) << story << Log();
        PlayQuickly(offered);
        ASSERT_EQ(States(), kOpening + "UpdateFinish") << story << Log();
        ASSERT_THAT(Fetched(), testing::IsEmpty()) << story;
        ASSERT_THAT(FilesNotAt(offered), testing::IsEmpty()) << story;
    }
    std::printf("%d trials in %.0f s\n", kTrials,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
INSTANTIATE_TEST_SUITE_P(InstallTransaction, InstallKills, testing::Range(0, kShards));

}  // namespace
}  // namespace vyr
