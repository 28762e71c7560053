/*
 * Drives the game process through its resource update against local web servers, and judges it by
 * its log, its exit code and the files in its data folder. A typical test publishes a version into
 * the served folder, points the game at a server and plays until the flow settles. The fixture's
 * helpers forge replies and remote lists, while held replies, signal files and kills place a
 * restart or a stop at a chosen moment. Order matters: scripts are set before the install that
 * carries them, and forged replies are built while the game's address still points at the server
 * that holds the files.
 */
#include <functional>
#include <random>

#include "client/program/installed_game.h"
#include "client/shell/update/config_reply.h"
#include "online/update/http_parser.h"
#include "platform/base/json.h"
#include "platform/engine/render/texture/image.h"
#include "support/web_server.h"
#include "tools/pack/release.h"
#include "tools/pack/version_list.h"
#include "tools/serve/update_reply.h"

namespace vyr {
namespace {

using testing::HasSubstr;
using testing::Not;

// The trailing space parts it from the states that a test appends. The whole sequence is compared,
// so an extra or a missing state fails as well.
const std::string kOpening = "ShowLoadingPanel FirstTimeGame ConfigRequest ";

class UpdateFlow : public InstalledGame {
protected:
    /// Runs the game up to the error screen of that code, and closes it there.
    void ExpectError(int code, std::vector<std::string> flags = {}) {
        Process game = Launch(std::move(flags));
        // The game stays on its error screen and does not end by itself, so the log is awaited
        // here and not the exit.
        EXPECT_TRUE(AwaitLog(game, Format("update error {0}:", code))) << code << Log();
        EXPECT_EQ(game.Stop(), 0) << game.Output();
        // The scripts' start function prints this word, so its absence shows that a failed update
        // did not hand over to the scripts.
        EXPECT_THAT(Log(), Not(HasSubstr("started")));
    }

    /// Scripts that restart the update each time the file VYR_TEST_SIGNAL appears, and once more when the first
    /// request that they make to VYR_TEST_SIGNAL_URL is answered. Each restarted update prints "resumed".
    void SetRestartingScript() {
        // The signal file is removed before the restart, so one file causes one restart and not
        // one in each update call. The request is made on the first signal only, because `signal`
        // is a global that is set from then on. Its long connect time-out lets a test hold the
        // answer back, and its callback then restarts the update at the moment the test chooses.
        SetScript("scripts", "main", R"(
        require "edition"
        function start() print("started " .. EDITION) end
        function update()
            local published = io.open(os.getenv("VYR_TEST_SIGNAL"))
            if not published then return end
            published:close()
            os.remove(os.getenv("VYR_TEST_SIGNAL"))
            if not signal then
                signal = HttpManager.New()
                signal:SetUrl(os.getenv("VYR_TEST_SIGNAL_URL"))
                signal:SetConnectTimeOut(3600)
                signal:SetCallBackFunc(function() PlatformSDK.GetInstance():ReStartResourceUpdate() end)
                signal:AsyncHttpRequest()
            end
            PlatformSDK.GetInstance():ReStartResourceUpdate()
        end
        function ReConnectSuccess() print("resumed") end
        function Stop() end)");
    }

    // Tells a second "resumed" from the first, which a plain search of the log cannot. Each search
    // begins one character after the last match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    int CountInLog(std::string_view text) const {
        const std::string log = Log();
        int count = 0;
        for (size_t at = log.find(text); at != log.npos; at = log.find(text, at + 1)) ++count;
        return count;
    }

    // Puts the two sections between their markers without checking them, so a case can send JSON
    // or Lua that is damaged or refused.
    static std::string Reply(std::string_view json, std::string_view lua) {
        return Format("halvren_json_start:{0}halvren_json_end halvren_lua_start:{1}halvren_lua_end", json, lua);
    }
    // Status is text here and a number in other replies written by hand. With a usable Lua
    // section, this reply takes the flow straight to UpdateFinish.
    static constexpr const char* kNoFiles = R"({"status": "0", "zip_mode": 0, "diff_file_list": ""})";

    /// The root of the update server's files.
    static std::string ResourceRoot() {
        // Cuts the last segment off the address that the game is given, so host/config becomes
        // host. The variable has to be set by then, since a std::string cannot be made from a null
        // pointer.
        const std::string config = getenv("VYR_CONFIG_URL");
        return config.substr(0, config.rfind('/'));
    }

    /// Has `served` hold `list` as its remote list from now on, and gives the reply of a server that took its checksum
    /// and size, to a client of `from`. `edit` may change the reply's JSON section further.
    std::string ReplyWithRemoteList(int from, const std::string& list, const std::function<void(Json&)>& edit = {}) {
        const std::string list_path = '/' + pack::RemoteListPath("remote_file");
        // Begins with the reply that the serving tool gives for the folder as it stands, so it has
        // to come before the new list is written there. Fields that are not touched below stay as
        // a client would normally get them.
        std::string reply = serve::UpdateReply(served.Path(), ResourceRoot(), {.version = from, .level = 40});
        const std::string section = HTTPParser::ParseKorvaneJson(reply);
        Json json = ParseJson(section);
        // Taken from the given list, damaged or not, so that the list passes the checks on its
        // download and fails only when it is read. The version offered is the one after `from`.
        const pack::FileVersion listed = pack::FileVersion::Of(list, from + 1);
        json["remote_file_md5"] = listed.md5;
        json["remote_file_size"] = listed.size;
        // Where the file list names the remote list as well, that entry has to agree with the two
        // fields above.
        if (Json& files = json["diff_file_list"]["list"]; files.contains(list_path)) {
            files[list_path]["md5"] = listed.md5;
            files[list_path]["size"] = listed.size;
        }
        // Runs after the list's own fields are set, so an edit sees them and may override them.
        if (edit) edit(json);
        served.Write(list_path, list);
        // Only the JSON section is swapped, at the place where it was found, which leaves the
        // markers and the Lua section as they were.
        return reply.replace(reply.find(section), section.size(), WriteJson(json));
    }
};

TEST_F(UpdateFlow, OnlyTheFirstStartIsTheFirstAndEachEndsWithTheQuitPath) {
    Serve(package);
    EXPECT_EQ(Play(1), kOpening + "UpdateFinish");
    EXPECT_THAT(Log(), HasSubstr("First Time Enter Game. origin_version[1] origin_level[40]"));
    EXPECT_THAT(Log(), HasSubstr("?ditch_name=sample&os_type=android&local_res_version=1&level=40&sdk_version="));

    // The second start passes through the FirstTimeGame state too. What tells it from the first is
    // the log line, which must be missing.
    EXPECT_EQ(Play(1), kOpening + "UpdateFinish");
    EXPECT_THAT(Log(), Not(HasSubstr("First Time")));
    // Fixes the order: the scripts stop between the beginning and the end of the quit path.
    EXPECT_THAT(Log(), testing::ContainsRegex("OnQuitGame_begin.*stopped.*OnQuitGame_end"));
}

TEST_F(UpdateFlow, FilesAndZipPacksAreFetchedOnceAndRunInTheSameStart) {
    Publish(2);
    Serve(served);
    EXPECT_EQ(Play(2), kOpening + "FileDownload UpdateFinish");
    EXPECT_THAT(Log(), HasSubstr("ShaderManager Reloading"));
    // The same version is still served, so a download here would mean that the first start did not
    // record what it installed.
    EXPECT_EQ(Play(2), kOpening + "UpdateFinish");

    // Five files, of which data/4.txt is the last. Zip mode shows in the states as FileExtract
    // between the download and the finish.
    Publish(3, 5, /*zip=*/true);
    EXPECT_EQ(Play(3), kOpening + "FileDownload FileExtract UpdateFinish");
    EXPECT_EQ(data.Read("data/4.txt"), "4 of 3");
}

TEST_F(UpdateFlow, APackageInstalledOverTheOldOneIsNoticed) {
    Serve(package);
    Play(1);
    // The edition is set before the install, so the new package carries 5 while the data folder
    // still holds 1 from the first start. The client then has to ask from 5 and not from 1, and
    // gets 6.
    SetEdition(5);
    Install(5);
    Publish(6);
    Serve(served);
    EXPECT_EQ(Play(6), kOpening + "FileDownload UpdateFinish");
    EXPECT_THAT(Log(), HasSubstr("Re Install detected, change request version from 1 to 5 and level from 40 to 40"));
    EXPECT_THAT(Log(), HasSubstr("resource check diff_file_list"));
}

TEST_F(UpdateFlow, AReconnectionUpdatesAgainAndResumesTheScriptsWithoutStartingThem) {
    SetScript("game", "reload", "require 'edition'");
    // The scene object that ReConnectSuccess creates serves as a flag: a later update call finds
    // it and quits, which is what lets the wait for the game's exit below come to an end.
    SetScript("scripts", "main", R"(
        require "edition"
        function start() print("started " .. EDITION) end
        function update()
            if Engine.SceneObject.Find("resumed") then return Engine.Application.Quit() end
            local published = io.open(os.getenv("VYR_TEST_SIGNAL"))
            if published then
                published:close()
                PlatformSDK.GetInstance():ReStartResourceUpdate()
            end
        end
        function ReConnectSuccess() print("resumed " .. EDITION) Engine.SceneObject.New("resumed") end)");
    Install(1);
    Publish(2);
    Serve(served);
    setenv("VYR_TEST_SIGNAL", data.Path("published").c_str(), 1);

    Process game = Launch();
    ASSERT_TRUE(AwaitLog(game, "started 2")) << Log();
    // Published before the signal file is written. In the other order the restarted update could
    // still find version 2 on the server and resume with nothing new.
    Publish(3);
    data.Write("published", "");
    ASSERT_TRUE(AwaitLog(game, "resumed 3")) << Log();
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_THAT(Log(), Not(HasSubstr("started 3")));
}

TEST_F(UpdateFlow, KillsAtAnyMomentAreUndoneAndTheNextStartInstallsEveryFile) {
    constexpr int kFiles = 60;
    // The fixed seed gives the same row of random numbers in each run. The goals still vary, as
    // they also depend on how many files had arrived.
    std::mt19937 random(5);
    for (const int version : {2, 3}) {
        Publish(version, kFiles);
        Serve(served);
        // Counts the files that hold this version's text. A missing file reads as no value and
        // does not count, nor does one that still has the text of the version before.
        const auto arrived = [&] {
            int count = 0;
            for (int i = 0; i < kFiles; ++i)
                count += data.Read(Format("data/{0}.txt", i)) == Format("{0} of {1}", i, version);
            return count;
        };
        // First before any checkpoint can have been written, then at random.
        for (int goal = 1; goal < kFiles * 2 / 3; goal = arrived() + 4 + static_cast<int>(random() % 12)) {
            // Each kill comes once at least `goal` files are there. The next goal lies 4 to 15
            // above what has arrived, so 10 files give a goal from 14 to 25, and the loop ends
            // when the goal reaches 40 of the 60.
            Process game = Launch();
            ASSERT_TRUE(Eventually([&] { return arrived() >= goal; })) << Log();
            game.Stop(SIGKILL);
        }
        // Read before Play changes the answer. When all 60 files are in place, the kill may have
        // come after the commit, and then there is nothing to undo and no such log line.
        const bool unfinished = arrived() < kFiles;
        Play(version);
        EXPECT_EQ(arrived(), kFiles);
        if (unfinished) {
            EXPECT_THAT(Log(), HasSubstr("an install that was cut short is undone"));
        }
    }
}

TEST_F(UpdateFlow, ADeadServerShowsItsErrorOnTheLoadingScreen) {
    UseServer(WebServer::DeadUrl());
    ExpectError(20, {"--screenshot", data.Path("error.png")});
    EXPECT_THAT(Log(), HasSubstr("(20)"));

    // The text lies above the bar, and is far brighter than what is behind it.
    const Image picture = Image::Decode(*data.Read("error.png"));
    int bright = 0;
    // Looks at the first quarter of the rows and counts a pixel as bright when its blue is above
    // 150. More than ten are needed, so a stray pixel does not pass for text.
    for (int y = 0; y < picture.Height() / 4; ++y) {
        for (int x = 0; x < picture.Width(); ++x) bright += picture.Pixel(x, y).b > 150;
    }
    EXPECT_GT(bright, 10);
}

TEST_F(UpdateFlow, AWrongChecksumCommitsNothingAndTheNextStartMakesUpForIt) {
    Publish(2);
    Serve(served);
    // Changed after Publish, so the published checksum is still that of "0 of 2". Both texts are
    // six bytes long, which means that the size cannot give the change away and the checksum has
    // to.
    served.Write("data/0.txt", "0 of X");
    ExpectError(31);
    // The file with the wrong content must not be left in the data folder, where it could pass for
    // an installed one.
    EXPECT_EQ(data.Read("data/0.txt"), std::nullopt);

    served.Write("data/0.txt", "0 of 2");
    EXPECT_EQ(Play(2), kOpening + "FileDownload UpdateFinish");
}

TEST_F(UpdateFlow, RefusalsAndBadPackagesEndInTheirOwnErrors) {
    WebServer web;
    UseServer(web.Url("/config"));
    // Pairs a reply with the error code it has to end in. Different causes may share a code: a
    // status of 1 and a res_root that is a table where other replies have text both give 20.
    const std::pair<std::string, int> replies[] = {
        {Reply(R"({"status": 1})", ""), 20},
        {Reply(R"({"status": 2})", ""), 24},
        {Reply(kNoFiles, "MobileTable = {force_update = 2}"), 21},
        {Reply(kNoFiles, "MobileTable = {res_root = {}}"), 20},
    };
    for (const auto& [reply, code] : replies) {
        web.ServeFile("/config", reply);
        ExpectError(code);
    }
    // No list counts for more than a tebibyte.
    if (std::filesystem::space(data.Path()).available < 1'000'000'000'000) {
        // The list claims 9000000000000 bytes, which counts as one tebibyte, or 1099511627776. The
        // case runs only where less than 1000000000000 bytes are free, so even the capped size
        // cannot fit. On a larger disk it could, and error 61 would not be certain.
        const char* huge =
            R"({"status": 0, "zip_mode": 0, "diff_file_list": {"size": 9000000000000, "list": {"/a": {}}}})";
        web.ServeFile("/config", Reply(huge, "MobileTable = {remote_version = 2}"));
        ExpectError(61);
    }
    package.Write("version/level.txt", "many");
    // The level is not a number now, and the fault lies in the package and not in a reply. The
    // case comes last because the changed file would be there for the starts above as well.
    ExpectError(50);
}

TEST_F(UpdateFlow, AMainAddressThatTricklesGivesWayToTheBackup) {
    WebServer web;
    web.Serve("/config", {{.fault = WebServer::Fault::Trickle}});
    web.ServeFile("/backup", Reply(kNoFiles, "MobileTable = {remote_version = 1}"));
    UseServer(web.Url("/config"));
    // Two of the sample package's files are changed and then installed. The sample sets
    // config_url2 to the same address as config_url, so it has to be replaced for the backup to be
    // told apart from the main one. The replacements look for the exact text of the sample's files
    // and have to follow it when it changes.
    const std::string sample = kBuildFolder + "/sample/package/";
    // One worker, which the trickle holds for the request's time-out and no longer.
    content.Add(
        {{"scriptspak/engineconfig.lua",
          ReplaceAll(*ReadFile(sample + "scriptspak/engineconfig.lua"), "http_thread = 2", "http_thread = 1")},
         {"platform/platform.lua", ReplaceAll(*ReadFile(sample + "platform/platform.lua"), "config_url2 = config_url",
                                              Format("config_url2 = \"{0}\"", web.Url("/backup")))}});
    Install(1);
    EXPECT_EQ(Play(1), kOpening + "UpdateFinish");
    // One request, so the first answer from the backup was taken and the address was not asked
    // again.
    EXPECT_EQ(web.Requests("/backup").size(), 1u);
}

TEST_F(UpdateFlow, AHostileReplyReachesNeitherFilesNorTheGamesScripts) {
    WebServer web;
    UseServer(web.Url("/config"));
    // The path climbs out of the data folder. The whole reply has to be refused, after which the
    // next one is used.
    const std::string escaping = R"({"status": 0, "zip_mode": 0, "diff_file_list": {"list": {"/../out": {}}}})";
    // Clears string.rep and print, which the edition and main scripts need later, so "started 1"
    // appears only if the change stays within the reply. MobileTable is set before the io.open
    // line, so a failure there comes after the version is known: math.floor(1.5) is 1.
    const std::string prying = Format(R"(
        string.rep, print = nil, nil
        MobileTable = {{remote_version = math.floor(1.5)}}
        io.open("{0}", "w"))",
                                      data.Path("planted"));
    // The backup address is asked a second later.
    web.Serve("/config",
              {{.body = Reply(escaping, "MobileTable = {remote_version = 2}")}, {.body = Reply(kNoFiles, prying)}});
    // Depends on both things under test: rep must still work in the game's scripts, and
    // remote_version must be 1, which gives the text "1".
    SetScript("config", "edition", "EDITION = ('1'):rep(MobileTable.remote_version)");
    Install(1);

    Process game = Launch();
    EXPECT_TRUE(AwaitLog(game, "started 1")) << Log();
    EXPECT_THAT(Log(), HasSubstr("leaves the writable folder"));
    EXPECT_EQ(data.Read("planted"), std::nullopt);
}

TEST_F(UpdateFlow, AReplyThatCallsForUnboundedWorkIsCutShortAndTheFlowGoesOn) {
    WebServer web;
    UseServer(web.Url("/config"));
    // Each would hold the client inside one native call, where no budget is checked.
    // Thirty keys give this table a length of 335544320.
    const std::string long_table = "local t = {} t[1] = 1 t[2] = 1 t[4] = 1 for k = 0, 26 do t[5 * 2 ^ k] = 1 end";
    // The messages show three ways to be stopped: the function is not there for a reply, the table
    // is too long to shift, or unpack is asked for too many values. Lua finds a table's length by
    // doubling an index until it meets nil, and 5, 10, 20 up to 5 * 2^26 are all set, so it
    // arrives at 335544320 though nearly all slots are empty. The first unpack asks for 2^31
    // values, one more than an int can hold.
    const std::pair<std::string, const char*> calls[] = {
        {"string.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')", "a nil value"},
        {"for i = 1, 20 do string.rep('', 2 ^ 31 - 1) end", "a nil value"},
        {"local s = 'x' for i = 1, 24 do s = s .. s end local t = {} for i = 1, 1000 do t[i] = s end table.sort(t)",
         "a nil value"},
        {long_table + " table.insert(t, 1, 0)", "runs too long"},
        {long_table + " table.remove(t, 1)", "runs too long"},
        // Lua's own counted past the end of an int, and pushed values past the stack's end.
        {"unpack({}, 0, 2 ^ 31 - 1)", "too many results to unpack"},
        {"unpack({}, -2 ^ 31, 1)", "too many results to unpack"},
    };
    for (const auto& [call, failure] : calls) {
        // The version is set ahead of the call, so the reply is still of use when the call fails
        // and the flow can reach "started 1".
        web.ServeFile("/config", Reply(kNoFiles, Format("MobileTable = {{remote_version = 1}} {0}", call)));
        Process game = Launch();
        // A client that hangs answers no signal but the last.
        ASSERT_TRUE(AwaitLog(game, "started 1")) << call << Log();
        EXPECT_THAT(Log(), HasSubstr(failure)) << call;
        EXPECT_EQ(game.Stop(), 0);
    }
    // What replies are made of is there.
    web.ServeFile("/config", Reply(kNoFiles, R"(
        local root = string.format("%s/%s", "http://127.0.0.1", string.lower("RES"))
        local parts = {"b"}
        table.insert(parts, 1, "a")
        table.insert(parts, "c")
        assert(table.remove(parts, 2) == "b" and table.remove(parts) == "c" and table.remove({}) == nil)
        MobileTable = {res_root = root, remote_version = math.max(1, #table.concat(parts) - 1)})"));
    // The list goes from b to a, b, c. Removing the second and then the last leaves a, whose
    // length less 1 is 0, and math.max raises that to version 1. A failed assert would leave
    // MobileTable unset and this start without its version.
    EXPECT_EQ(Play(1), kOpening + "UpdateFinish");
    EXPECT_THAT(Log(), HasSubstr("resRoot: http://127.0.0.1/res"));
}

TEST_F(UpdateFlow, ALuaSectionTooLongToCompileQuicklyIsRefusedUnread) {
    WebServer web;
    UseServer(web.Url("/config"));
    // Makes a section of exactly the longest length allowed: whole paddings while they fit, then
    // spaces for the rest, at most three with "or{}". The first reply adds one more space and is
    // therefore one byte too long. The differing res_root shows in the log which section was
    // taken.
    const auto section = [](std::string_view root, std::string_view padding) {
        std::string lua = Format("MobileTable = {{remote_version = 1, res_root = '{0}'}} local x = a ", root);
        while (lua.size() + padding.size() <= ConfigReply::kMostLuaSectionBytes) lua += padding;
        return lua.append(ConfigReply::kMostLuaSectionBytes - lua.size(), ' ');
    };
    // Lua compiles such a chain in a time that grows with the square of its length. At the limit it is accepted.
    web.Serve("/config", {{.body = Reply(kNoFiles, section("past", "or{}") + ' ')},
                          {.body = Reply(kNoFiles, section("at", "or{}"))}});
    EXPECT_EQ(Play(1), kOpening + "UpdateFinish");
    EXPECT_THAT(Log(), HasSubstr(Format("Lua section is larger than the {0} bytes allowed",
                                        ConfigReply::kMostLuaSectionBytes)));
    EXPECT_THAT(Log(), HasSubstr("resRoot: at\n"));
}

TEST_F(UpdateFlow, ARemoteListThatCannotBeReadFailsTheUpdateAndTheNextStartMakesUpForIt) {
    const std::string list_path = '/' + pack::RemoteListPath("remote_file");
    const std::pair<bool, std::string> broken_lists[] = {
        {true, "<html><body>502 Bad Gateway</body></html>"}, {false, ""},  // cut in half
    };
    int version = 1;
    // Bound by value, because `broken` may be filled in below while the array is const.
    for (auto [zip, broken] : broken_lists) {
        Publish(++version, 1, zip);
        Serve(served);
        const std::string good = *served.Read(list_path);
        if (broken.empty()) broken = good.substr(0, good.size() / 2);

        WebServer web;
        // Built before UseServer changes the address. The reply takes its resource root from the
        // one that Serve set, so the files still come from the served folder and only the config
        // comes from this server.
        web.ServeFile("/config", ReplyWithRemoteList(version - 1, broken));
        UseServer(web.Url("/config"));

        ExpectError(22);
        EXPECT_THAT(States(), HasSubstr("FileDownload UpdateError")) << zip;
        // This line is logged when a version is recorded. If it appeared, the next start would ask
        // from the new version and the failed update would not be made up for.
        EXPECT_THAT(Log(), Not(HasSubstr(Format("set local_version with {0}", version)))) << zip;
        // Plain files are kept as they arrive, for the next attempt to resume from.
        if (zip) {
            EXPECT_EQ(data.Read("data/0.txt"), std::nullopt);
        }

        // The good list has to be back both for the retry and for the next round's Publish, since
        // the packer reads it.
        served.Write(list_path, good);
        Serve(served);
        EXPECT_EQ(Play(version),
                  kOpening + (zip ? "FileDownload FileExtract UpdateFinish" : "FileDownload UpdateFinish"));
        EXPECT_EQ(data.Read("data/0.txt"), Format("0 of {0}", version)) << zip;
    }
}

TEST_F(UpdateFlow, VersionsReadAlikeInBothModesAndAListWithoutThemFailsTheUpdate) {
    const std::string list_path = '/' + pack::RemoteListPath("remote_file");
    // Applies a change to each entry and returns the new text. The served file stays as it is
    // until ReplyWithRemoteList writes the text there.
    const auto change_entries = [&](const std::function<void(Json&)>& change) {
        Json list = ParseJson(*served.Read(list_path));
        for (auto& [path, entry] : list.items()) change(entry);
        return WriteJson(list);
    };
    int version = 1;
    for (const bool zip : {false, true}) {
        const std::string fetched = zip ? "FileDownload FileExtract UpdateFinish" : "FileDownload UpdateFinish";
        // 2 is written 2.0 in the reply's list and "2.0" in the remote list.
        Publish(++version, 2, zip);
        Serve(served);
        {
            const std::string good = *served.Read(list_path);
            const std::string list =
                change_entries([](Json& entry) { entry["version"] = Format("{0}.0", entry["version"].get<int>()); });
            WebServer web;
            web.ServeFile("/config", ReplyWithRemoteList(version - 1, list, [](Json& json) {
                              for (auto& [path, entry] : json["diff_file_list"]["list"].items()) {
                                  entry["version"] = entry["version"].get<double>();
                              }
                          }));
            UseServer(web.Url("/config"));
            EXPECT_EQ(Play(version), kOpening + fetched) << zip;
            EXPECT_EQ(data.Read("data/1.txt"), Format("1 of {0}", version)) << zip;
            // The version stored from "2.0" has to compare equal to 2 on the next start, or the
            // same files would be fetched again.
            EXPECT_EQ(Play(version), kOpening + "UpdateFinish") << zip;
            served.Write(list_path, good);  // For the packer, which reads it.
        }

        // Each would pass for a file that needs no update, and the version would be committed without them.
        const std::function<void(Json&)> unusable[] = {
            [](Json& entry) { entry["version"] = "eight"; },
            [](Json& entry) { entry["version"] = 0; },
            [](Json& entry) { entry = "3"; },
            [](Json& entry) { entry = Json::array({3}); },
        };
        // Each try publishes a new version, but none is committed. With zip off the client stays
        // at 2 while 3 to 6 are offered and fail.
        for (const auto& change : unusable) {
            Publish(++version, 2, zip);
            Serve(served);
            const std::string good = *served.Read(list_path);
            WebServer web;
            web.ServeFile("/config", ReplyWithRemoteList(version - 1, change_entries(change)));
            UseServer(web.Url("/config"));
            ExpectError(22);
            EXPECT_THAT(Log(), HasSubstr("remote_file.json cannot be read")) << zip;
            EXPECT_THAT(Log(), Not(HasSubstr(Format("set local_version with {0}", version)))) << zip;
            served.Write(list_path, good);
        }
        // The last case's web server ended with its scope, so the game needs the served folder's
        // address again. In the first round the client now goes from 2 to 6 in one step.
        Serve(served);
        EXPECT_EQ(Play(version), kOpening + fetched) << zip;
        EXPECT_EQ(data.Read("data/1.txt"), Format("1 of {0}", version)) << zip;
    }
}

TEST_F(UpdateFlow, AServerThatGoesBackToAnEarlierVersionGetsItsOwnFilesInstalled) {
    int version = 1;
    for (const bool zip : {false, true}) {
        // The rounds use versions 2 and 3, then 4 and 5, so the second round also begins with a
        // version the client does not have.
        const int earlier_version = ++version, later_version = ++version;
        Publish(earlier_version, 1, zip);
        // The copy has to be made between the two calls of Publish, which both write to the served
        // folder.
        TempFolder earlier;
        std::filesystem::copy(served.Path(), earlier.Path(), std::filesystem::copy_options::recursive);
        Publish(later_version, 2, zip);
        Serve(served);
        const std::string fetched = zip ? "FileDownload FileExtract UpdateFinish" : "FileDownload UpdateFinish";
        EXPECT_EQ(Play(later_version), kOpening + fetched);

        // The file that the later version added stays, since no list names it.
        Serve(earlier);
        // Going back passes through no FileExtract, not even in the zip round.
        EXPECT_EQ(Play(earlier_version), kOpening + "FileDownload UpdateFinish") << zip;
        EXPECT_EQ(data.Read("data/0.txt"), Format("0 of {0}", earlier_version));
        EXPECT_THAT(Log(), HasSubstr(Format("set local_version with {0}", earlier_version)));
        EXPECT_EQ(Play(earlier_version), kOpening + "UpdateFinish");

        // The later version was installed once already, but going back replaced data/0.txt, so it
        // has to be fetched again and not be taken as present.
        Serve(served);
        EXPECT_EQ(Play(later_version), kOpening + fetched);
        EXPECT_EQ(data.Read("data/0.txt"), Format("0 of {0}", later_version));
    }
}

TEST_F(UpdateFlow, AnInstallCutShortAndThenWithdrawnLeavesNoneOfItsFiles) {
    int version = 1;
    // The kill has to land while files are still being put in place. The zip round has 2000 files,
    // which makes its extraction long enough to be caught.
    for (const auto& [zip, files] : {std::pair{false, 60}, std::pair{true, 2000}}) {
        const int kept = ++version, withdrawn = ++version;
        // `files` is a structured binding and is captured as a copy under its own name, since not
        // all compilers let a lambda capture one directly. The count is of files that hold the
        // text of version `at`.
        const auto holding = [&, files = files](int at) {
            int count = 0;
            for (int i = 0; i < files; ++i)
                count += data.Read(Format("data/{0}.txt", i)) == Format("{0} of {1}", i, at);
            return count;
        };
        Publish(kept, files, zip);
        TempFolder earlier;
        std::filesystem::copy(served.Path(), earlier.Path(), std::filesystem::copy_options::recursive);
        Serve(served);
        Play(kept);
        Publish(withdrawn, files, zip);
        {
            // In zip mode, while they are extracted.
            Process game = Launch();
            // Waits for a tenth of the new files, 6 of 60 or 200 of 2000. A game that has ended
            // stops the wait too, so a failed start does not run into the time-out.
            ASSERT_TRUE(Eventually([&] { return game.HasEnded() || holding(withdrawn) >= files / 10; })) << Log();
            game.Stop(SIGKILL);
        }
        // Checks the test itself: with all files replaced, the kill came too late and nothing was
        // cut short.
        ASSERT_LT(holding(withdrawn), files) << zip;

        // The server offers the version that the client recorded before the kill, so equal version
        // numbers alone must not make it skip the repair. How the first start gets the files back
        // is left open, but the second must have nothing to fetch.
        Serve(earlier);
        Play(kept);
        EXPECT_EQ(holding(kept), files) << zip;
        EXPECT_EQ(Play(kept), kOpening + "UpdateFinish") << zip;
    }
}

TEST_F(UpdateFlow, NothingThatAWithdrawnUpdateFetchedLandsAfterTheNextOneCommitted) {
    SetRestartingScript();
    Install(1);
    // Two servers, because Release lets go of what a server holds: the scripts' request has to be
    // answered while the download is still held.
    WebServer web, signals;
    // Serves a folder's files under its version, as in /2/data/0.txt, so that files of both
    // versions can be had from one server at the same time.
    const auto offer = [&](const TempFolder& folder, int version) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            if (!entry.is_regular_file()) continue;
            const std::string path = std::filesystem::relative(entry.path(), folder.Path());
            web.ServeFile(Format("/{0}/{1}", version, path), *ReadFile(entry.path()));
        }
    };
    // May be called again while the game runs: later requests for the config then get the new
    // reply. `client` is the version that the asking client is at.
    const auto configure = [&](const TempFolder& folder, int version, int client) {
        web.ServeFile("/config", serve::UpdateReply(folder.Path(), web.Url(Format("/{0}", version)),
                                                    {.version = client, .level = 40}));
    };
    Publish(2);
    TempFolder two;
    std::filesystem::copy(served.Path(), two.Path(), std::filesystem::copy_options::recursive);
    Publish(3);
    offer(two, 2);
    offer(served, 3);
    const std::string held = "/3/data/0.txt";
    // The request is taken but gets no answer until Release, which keeps this download under way
    // while its update is withdrawn.
    web.Serve(held, {{.body = "0 of 3", .fault = WebServer::Fault::Silence}});
    signals.Serve("/signal", {{.body = "go", .fault = WebServer::Fault::Silence}});
    configure(two, 2, 1);
    UseServer(web.Url("/config"));
    setenv("VYR_TEST_SIGNAL", data.Path("published").c_str(), 1);
    setenv("VYR_TEST_SIGNAL_URL", signals.Url("/signal").c_str(), 1);

    Process game = Launch();
    ASSERT_TRUE(AwaitLog(game, "started 2")) << Log();
    // Set before the signal file appears, so that the first restart finds version 3 and begins to
    // fetch it.
    configure(served, 3, 2);
    data.Write("published", "");
    ASSERT_TRUE(Eventually([&] { return game.HasEnded() || web.Requests(held).size() == 1; })) << Log();
    // Meanwhile the withdrawn update replaces the scripts, which the server at 2 then answers as current.
    const std::string scripts = "scriptspak/android/config.pak";
    ASSERT_TRUE(Eventually([&] { return game.HasEnded() || data.Read(scripts) == ReadFile(served.Path(scripts)); }))
        << Log();
    // The server is back at 2 when the second restart asks.
    configure(two, 2, 2);
    // Answers the scripts' request, whose callback restarts the update for the second time and so
    // withdraws the one that is waiting for the held file.
    signals.Release();
    ASSERT_TRUE(AwaitLog(game, "resumed")) << Log();
    // The withdrawn update had already put its own scripts in place, so those of version 2 must be
    // back before the game resumes.
    EXPECT_EQ(data.Read(scripts), ReadFile(two.Path(scripts)));
    // The held download ends only now, when its update is gone and the next has committed. The log
    // line shows that the result was dropped, and the file must keep the text of version 2.
    web.Release();
    ASSERT_TRUE(AwaitLog(game, "not in callback queue  /data/0.txt")) << Log();
    EXPECT_EQ(data.Read("data/0.txt"), "0 of 2");

    // A third restart, with the server at 3 again, fetches that file for itself and commits.
    web.ServeFile(held, "0 of 3");
    configure(served, 3, 2);
    data.Write("published", "");
    // The withdrawn restart did not resume the scripts, so the second "resumed" belongs to the
    // third restart.
    ASSERT_TRUE(Eventually([&] { return game.HasEnded() || CountInLog("resumed") == 2; })) << Log();
    EXPECT_EQ(game.Stop(), 0) << game.Output();
    EXPECT_EQ(data.Read("data/0.txt"), "0 of 3");
    EXPECT_THAT(Log(), HasSubstr("set local_version with 3"));
}

TEST_F(UpdateFlow, AReplyToAWithdrawnUpdatesRequestChangesNothing) {
    SetRestartingScript();
    // Enough workers for the held requests and those that go on.
    const std::string sample = kBuildFolder + "/sample/package/";
    content.Add({{"scriptspak/engineconfig.lua", ReplaceAll(*ReadFile(sample + "scriptspak/engineconfig.lua"),
                                                            "http_thread = 2", "http_thread = 4")}});
    Install(1);
    WebServer web, signals;
    const std::string current = Reply(kNoFiles, "MobileTable = {remote_version = 1}");
    web.ServeFile("/config", current);
    signals.Serve("/signal", {{.body = "go", .fault = WebServer::Fault::Silence}});
    UseServer(web.Url("/config"));
    setenv("VYR_TEST_SIGNAL", data.Path("published").c_str(), 1);
    setenv("VYR_TEST_SIGNAL_URL", signals.Url("/signal").c_str(), 1);

    Process game = Launch();
    ASSERT_TRUE(AwaitLog(game, "started 1")) << Log();
    // The first restart's request to the main address is held; the backup address answers it.
    web.Serve("/config",
              {{.body = Reply(R"({"status": 1})", ""), .fault = WebServer::Fault::Silence}, {.body = current}});
    data.Write("published", "");
    ASSERT_TRUE(AwaitLog(game, "resumed")) << Log();
    signals.Release();
    ASSERT_TRUE(Eventually([&] { return game.HasEnded() || CountInLog("resumed") == 2; })) << Log();
    // The held reply has status 1, which ends an update that is still waiting for it in error 20.
    // Here two restarts have finished since it was asked for, so it must have no effect.
    web.Release();
    // Waits for either outcome, so that a wrong one fails in the next check at once and not
    // through a time-out.
    ASSERT_TRUE(Eventually([&] {
        return game.HasEnded() || Contains(Log(), "is ignored") || Contains(Log(), "Enter State: UpdateError");
    })) << Log();
    EXPECT_THAT(Log(), Not(HasSubstr("Enter State: UpdateError")));
    EXPECT_EQ(game.Stop(), 0) << game.Output();
}

TEST_F(UpdateFlow, AnUpdateDatabaseThatCannotBeReadIsMadeAnewAndTheUpdateAppliedOnce) {
    constexpr int kFiles = 30;
    const std::string database = "pack/rawpack/update_res.wzdb";
    const auto current = [&] {
        int count = 0;
        for (int i = 0; i < kFiles; ++i) count += data.Read(Format("data/{0}.txt", i)) == Format("{0} of 2", i);
        return count;
    };
    Publish(2, kFiles);
    Serve(served);
    // Filled with the same values from 0 to 250 in each run, so a failure can be repeated.
    std::string garbage(20000, 0);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 7919 % 251);
    // In a new data folder, and then cut short after the install.
    for (const bool cut : {false, true}) {
        if (cut) {
            // The rows that the log kept count as lost with it.
            for (const char* log : {"-wal", "-shm"}) std::filesystem::remove(data.Path(database + log));
            const Bytes whole = *data.Read(database);
            data.Write(database, whole.substr(0, whole.size() / 2));
        } else {
            data.Write(database, garbage);
        }
        // After the cut, the data files are already those of version 2. They are fetched all the
        // same, because the record of them was lost with the database.
        EXPECT_EQ(Play(2), kOpening + "FileDownload UpdateFinish") << cut;
        EXPECT_EQ(current(), kFiles) << cut;
        // The new database has to hold what was just installed, or each start would repeat the
        // update.
        EXPECT_EQ(Play(2), kOpening + "UpdateFinish") << cut;
    }
}

TEST_F(UpdateFlow, OfTwoClientsOnOneDataFolderOneIsRefusedWhileTheOtherRuns) {
    constexpr int kFiles = 100;
    Publish(2, kFiles);
    Serve(served);
    // Takes the data folder as an argument, since each round needs a fresh one that both clients
    // share.
    const auto launch = [&](const TempFolder& folder) {
        return Process({kBuildFolder + "/bin/vyrgame", "--headless", "--size", "320x180", "--package", package.Path(),
                        "--data", folder.Path()});
    };
    const auto installed = [&](const TempFolder& folder) {
        for (int i = 0; i < kFiles; ++i) {
            if (folder.Read(Format("data/{0}.txt", i)) != Format("{0} of 2", i)) return false;
        }
        return true;
    };
    // The log may not be there yet when it is polled, which counts as empty.
    const auto log_of = [](const TempFolder& folder) { return folder.Read("vyrgame.log").value_or(""); };
    constexpr std::string_view kRefusal = "another client is using the data folder";
    // The second starts at once, or once the first is downloading; or the first is killed there.
    enum class Second { AtOnce, WhileDownloading, AfterAKill };
#ifdef __SANITIZE_ADDRESS__
    constexpr int kRounds = 3;
#else
    constexpr int kRounds = 6;
#endif
    // The remainder by 3 picks the kind of round, so 3 rounds take each kind once and 6 take each
    // twice. Another count would have to be a multiple of 3 to stay even.
    for (int round = 0; round < kRounds; ++round) {
        const auto second_start = static_cast<Second>(round % 3);
        TempFolder folder;
        Process first = launch(folder);
        if (second_start != Second::AtOnce) {
            ASSERT_TRUE(Eventually([&] { return Contains(log_of(folder), "Enter State: FileDownload"); })) << round;
        }
        if (second_start == Second::AfterAKill) first.Stop(SIGKILL);
        Process second = launch(folder);
        const int second_code = second.Wait();
        // The exit code is asked for again below, so Wait has to give the same one for a process
        // that has already ended.
        first.Wait();
        if (second_start == Second::AfterAKill) {
            // A killed client must not keep the folder claimed: the next one has to get it, repair
            // what was left and end normally.
            EXPECT_EQ(second_code, 0) << second.Output();
        } else {
            // Started at once, either may be the one refused; once the first is downloading, it is the second.
            Process& refused = second_code != 0 || second_start == Second::WhileDownloading ? second : first;
            // Compares addresses, so `served` is whichever of the two was not refused.
            Process& served = &refused == &second ? first : second;
            EXPECT_THAT(refused.Output(), HasSubstr(kRefusal)) << round;
            EXPECT_NE(refused.Wait(), 0) << round;
            EXPECT_EQ(served.Wait(), 0) << served.Output();
            // Not even the log was turned over.
            EXPECT_FALSE(folder.Read("last_vyrgame.log")) << round;
        }
        // Holds in all three kinds of round: neither a refused client nor a killed one may leave a
        // file missing or with other text.
        EXPECT_TRUE(installed(folder)) << round;

        // Nothing is left to fetch.
        Process next = launch(folder);
        EXPECT_EQ(next.Wait(), 0) << next.Output();
        EXPECT_THAT(log_of(folder), HasSubstr("started 2\n")) << round;
        EXPECT_THAT(log_of(folder), Not(HasSubstr("Enter State: FileDownload"))) << round;
    }
}

}  // namespace
}  // namespace vyr
