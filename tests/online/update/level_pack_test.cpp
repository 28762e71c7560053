/*
 * Runs Lua scripts against the level list, level download and level archive services, with the
 * fixture's web server playing the remote side. A script hands its results to a global Lua
 * function, and the C++ side runs frames until the text it leaves behind appears. The tests share
 * one Lua state and the service singletons, so the Lua classes must be registered before the first
 * script fetches their instances. Two derived fixtures repeat the setup under other engine
 * settings, to cover slow links and a limit on reply size.
 */
#include <random>

#include <gtest/gtest.h>

#include "online/glue/glue.h"
#include "online/level_packs/level_pack_manager.h"
#include "online/level_packs/level_zip_manager.h"
#include "platform/engine/io/zip_writer.h"
#include "platform/lua/state.h"
#include "support/online_fixture.h"
#include "support/restore.h"

namespace vyr {
namespace {

class LevelPacks : public testing::Test, public OnlineFixture {
protected:
    explicit LevelPacks(std::string_view engine_module = {}) {
        ForgetAtEnd<LevelZipManager, LevelPackManager>();
        Configure(0, engine_module);
        // The wrappers come before the script below, which looks up both managers by their Lua
        // names.
        for (const auto wrap : {LevelPackManagerWrap, LevelZipManagerWrap, Singleton_LevelPackManagerWrap,
                                Singleton_LevelZipManagerWrap}) {
            wrap(lua);
        }
        HttpAccessor::Instance().Start();
        // `select("#", ...)` also counts nil arguments, so `report(40, nil, false)` leaves "40 nil
        // false". The parentheses around `select(i, ...)` cut its result to one value. `packs` and
        // `zips` are globals so that later scripts can use them.
        Run(R"(packs, zips = LevelPackManager.GetInstance(), LevelZipManager.GetInstance()
               function report(...)
                   local values = {}
                   for i = 1, select("#", ...) do values[i] = tostring((select(i, ...))) end
                   reported = table.concat(values, " ")
               end)");
    }

    // Catches errors of the script itself; a callback that runs in a later frame is outside this
    // call.
    void Run(const std::string& script) { EXPECT_EQ(lua.TryRun(script).error, std::nullopt); }
    /// What the script hands to `report`, now or later.
    std::string Reported(const std::string& script) {
        // The old value is cleared in the same chunk, ahead of the script, so a callback that
        // answers at once still counts. After a time-out the result is "", on top of the failed
        // expectation.
        Run("reported = nil " + script);
        const auto reported = [&] { return lua.Globals().Get<std::string>("reported"); };
        EXPECT_TRUE(RunUntil([&] { return reported().has_value(); }));
        return reported().value_or("");
    }

    lua::State& lua = LuaScriptMgr::Instance().State();
};

// Of the three files, `/current` already has the remote version, so the level has two left to
// fetch.
TEST_F(LevelPacks, ALevelStaysListedUntilAllOfItHasArrived) {
    const std::map<std::string, Bytes> files = {{"/a", "1"}, {"/b", Bytes(16384, 'x')}, {"/current", "3"}};
    Offer(files);
    ResService::Instance().UpdateRes("/current", kRemoteVersion, "");
    server.ServeFile("/version/remote/android_remote_file_2.json", VersionListOf(files));
    // The level's list has not been asked for yet, so the call returns false. Passing `error` as
    // the callback would raise if it were called.
    EXPECT_EQ(Reported("report(packs:DownloadLevelRes(2, error))"), "false");
    EXPECT_EQ(Reported("packs:GetAvailableLevelJson(2, report)"), "2 2 true");

    // Only `/b` fails. The callback still gets the level, and the level stays listed with 2 files.
    server.Serve("/b", {{500}});
    EXPECT_EQ(Reported("assert(packs:DownloadLevelRes(2, report))"), "2");
    EXPECT_EQ(Reported("packs:GetAvailableLevelJson(2, report)"), "2 2 true");

    server.ServeFile("/b", files.at("/b"));
    // The totals are in units of 1048576 bytes: 16384 / 1048576 = 0.015625. The single byte of
    // `/a` does not show in them.
    EXPECT_EQ(Reported(R"(packs:DownloadLevelRes(2, function()
                              packs:GetDownLoadInfo(function(total, done, _, files, files_done)
                                  report(total, done, files, files_done, packs:GetDownloadState())
                              end)
                          end))"),
              "0.015625 0.015625 2 2 true");
    EXPECT_EQ(writable.Read("b"), files.at("/b"));
    EXPECT_EQ(Reported("packs:GetAvailableLevelJson(2, report)"), "2 0 true");
    // With nothing left to fetch, the callback runs before the call returns; otherwise
    // `assert(reported)` would fail.
    EXPECT_EQ(Reported("packs:DownloadLevelRes(2, report) assert(reported)"), "2");
    // The list was asked for three times but fetched once, so a good list is kept.
    EXPECT_EQ(server.Requests("/version/remote/android_remote_file_2.json").size(), 1u);
    EXPECT_EQ(Reported("zips:SetLocalLevel(2) report(packs:GetLoalLevel())"), "2");
}

// The replies are an HTTP error, text that is no JSON, JSON that is no object, and an entry whose
// version is no number. Four requests for four attempts show that no failure was remembered. Level
// 40 uses the list without a number in its name.
TEST_F(LevelPacks, ABadListIsReportedAndNotKept) {
    for (const WebServer::Reply& reply :
         {WebServer::Reply{500}, {.body = "<html>"}, {.body = "[]"}, {.body = R"({"/a":{"size":1,"version":"x"}})"}}) {
        server.Serve("/version/remote/android_remote_file.json", {reply});
        EXPECT_EQ(Reported("packs:GetAvailableLevelJson(40, report)"), "40 nil false") << reply.body;
    }
    EXPECT_EQ(server.Requests("/version/remote/android_remote_file.json").size(), 4u);
}

// The first batch holds `/withdrawn` and `/shared`, and a loader then asks for `/shared`. Starting
// level 1 drops the batch, yet `/shared` must still arrive for the loader.
TEST_F(LevelPacks, ALevelWithdrawsTheEarlierBatchButNotWhatALoaderWaitsFor) {
    server.ServeFile("/version/remote/android_remote_file_1.json", VersionListOf({{"/level", "1"}}));
    Offer({{"/level", "1"}, {"/shared", "2"}, {"/withdrawn", "3"}});
    DownloadManager::Instance().AddBatchDownload({"/withdrawn", "/shared"}, 0, nullptr, FileType::NormalFile);
    RunFrames(2);
    bool loaded = false;
    ResService::Instance().CreateNewLoadQuest("/shared", AssetPRI::DownloadPRI_Low,
                                              [&](const auto&) { loaded = true; });

    Reported("packs:GetAvailableLevelJson(1, report)");
    Reported("packs:DownloadLevelRes(1, report)");
    EXPECT_TRUE(RunUntil([&] { return loaded; }));
    EXPECT_TRUE(server.Requests("/withdrawn").empty());
}

TEST_F(LevelPacks, ThePackListIsFetchedUntilOneIsStored) {
    // Only the host part of this address is used for the pack list: both the path and the query
    // are replaced, as the request checked below shows.
    ClientInfo::ConfigUrl = server.Url("/some/config?x=1");
    server.Serve("/control/level_pack.php", {{500}, {.body = "packs"}});
    // The leading space is the separator after an empty text.
    EXPECT_EQ(Reported("zips:GetAvailableZip(report)"), " false");
    EXPECT_EQ(Reported("zips:GetAvailableZip(report)"), "packs true");
    EXPECT_EQ(server.Requests().at(1).target, "/control/level_pack.php?os_type=android");

    // Empty text and an empty table leave the stored list alone, other text is stored as it is,
    // and a table becomes JSON. The level manager's save reaches the same list, and its JSON comes
    // back without the blank.
    const std::pair<const char*, const char*> saves[] = {
        {"zips:SaveAvailableJson('') zips:SaveAvailableJson({})", "packs"},
        {"zips:SaveAvailableJson('text')", "text"},
        {"zips:SaveAvailableJson({a = 1})", R"({"a":1})"},
        {R"(packs:SaveAvailableLevelJson('{"b": 2}'))", R"({"b":2})"}};
    for (const auto& [save, stored] : saves) {
        EXPECT_EQ(Reported(Format("{0} zips:GetAvailableZip(report)", save)), Format("{0} true", stored));
    }
    EXPECT_EQ(Reported("local before = zips:GetLocalPackInfo() zips:SaveLocalPackInfo('mine') "
                       "report(#before, zips:GetLocalPackInfo())"),
              "0 mine");
}

TEST_F(LevelPacks, AnArchiveIsCheckedStoredAndExtracted) {
    ZipWriter writer;
    writer.Add("a", "content");
    const Bytes archive = writer.ToBytes();
    const std::string md5 = ToUpper(Util::MD5Buffer(archive));
    Offer({{"/a", "content"}});
    // The server hands out the archive under each of these paths, so the failures of `blocked` and
    // `../1.zip` arise on the client.
    for (const char* path : {"/1.zip", "/blocked", "/../1.zip"}) server.ServeFile(path, archive);
    // A file inside makes `blocked` a folder, so no archive can be stored under that name.
    writable.Write("blocked/by a folder", "");
    // `id` is set only once the call has returned, so `of == id` also proves that the callback
    // comes later than that.
    const auto download = [&](std::string_view name, std::string_view checksum) {
        return Reported(Format("id = zips:DownloadLevelZip('{0}', '{1}', function(of, ...) report(of == id, ...) end)",
                               name, checksum));
    };

    EXPECT_EQ(download("1.zip", "wrong"), "true 1.zip 0 false");
    for (const char* name : {"missing.zip", "blocked", "../1.zip"}) {
        EXPECT_EQ(download(name, md5), Format("true {0} 0 false", name));
    }
    // The download with the wrong checksum must have left no archive to extract.
    EXPECT_EQ(Reported("zips:ExtractZip({'1.zip'}, report)"), "false");
    EXPECT_EQ(download("1.zip", md5), Format("true 1.zip {0} true", archive.size()));
    EXPECT_EQ(Reported("zips:ExtractZip({'1.zip'}, report)"), "true");
    EXPECT_EQ(writable.Read("a"), "content");
}

/// Two workers, so that a list and an archive come at once.
class LevelPacksOverASlowLink : public LevelPacks {
protected:
    LevelPacksOverASlowLink() : LevelPacks("http_thread = 2") {}
};

TEST_F(LevelPacksOverASlowLink, ListsAndArchivesTakeLongerThanTheirTimeOut) {
    // Nor does the files' download time-out bound them as a whole.
    const Restore kept_timeout(ResService::ResDownloadTimeoutSecond);
    ResService::ResDownloadTimeoutSecond = 1;
    // Each of them takes more than the 15 s time-out to come.
    std::map<std::string, Bytes> files;
    for (int i = 0; i < 3500; ++i) files[Format("/assetbundle/level/file_{0}.abnd", i)] = "";
    const Bytes list = VersionListOf(files);
    // Guards the test's premise. At an interval of 50 ms, for example, 16 s would take 320 pieces,
    // and the list has to be longer than that many pieces.
    ASSERT_GT(list.size(), 16 * 1000 / WebServer::kSlowInterval.count() * WebServer::kSlowPiece);
    server.Serve("/version/remote/android_remote_file_1.json", {{.body = list, .fault = WebServer::Fault::Slow}});
    ZipWriter writer;
    std::mt19937 random;
    Bytes noise(330 * WebServer::kSlowPiece, '\0');
    // Random bytes hardly compress, so the archive stays about as long as the noise. The generator
    // has its default seed, so the bytes are the same in each run.
    for (char& byte : noise) byte = static_cast<char>(random());
    writer.Add("a", noise);
    const Bytes archive = writer.ToBytes();
    server.Serve("/slow.zip", {{.body = archive, .fault = WebServer::Fault::Slow}});

    const auto start = std::chrono::steady_clock::now();
    // `Run` does not wait, so the list below is requested while the archive is still coming. The
    // result goes to a global of its own, because `Reported` clears and polls `reported`.
    Run(
        Format("zips:DownloadLevelZip('slow.zip', '{0}', function(_, name, size, ok) archived = name .. ' ' .. size .. "
               "' ' .. tostring(ok) end)",
               Util::MD5Buffer(archive)));
    EXPECT_EQ(Reported("packs:GetAvailableLevelJson(1, report)"), "1 3500 true");
    const auto archived = [&] { return lua.Globals().Get<std::string>("archived"); };
    ASSERT_TRUE(RunUntil([&] { return archived().has_value(); }));
    EXPECT_EQ(archived(), Format("slow.zip {0} true", archive.size()));
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

class LevelPacksWithASmallReplyLimit : public LevelPacks {
protected:
    LevelPacksWithASmallReplyLimit() : LevelPacks("http_reply_limit_mb = 1") {}
};

TEST_F(LevelPacksWithASmallReplyLimit, BoundListsButNotArchives) {
    std::mt19937 random;
    // 3 MiB of noise, three times the limit set by the fixture.
    Bytes noise(3 << 20, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    ZipWriter writer;
    writer.Add("a", noise);
    const Bytes archive = writer.ToBytes();
    server.ServeFile("/big.zip", archive);
    EXPECT_EQ(Reported(Format("zips:DownloadLevelZip('big.zip', '{0}', function(_, ...) report(...) end)",
                              Util::MD5Buffer(archive))),
              Format("big.zip {0} true", archive.size()));
    // The noise is no valid list either, so the log line below is what shows that its size was the
    // reason.
    server.ServeFile("/version/remote/android_remote_file_1.json", noise);
    EXPECT_EQ(Reported("packs:GetAvailableLevelJson(1, report)"), "1 nil false");
    EXPECT_EQ(log.Count("LevelPackManager Download Error: The reply is larger than the 1048576 bytes allowed"), 1);
}

}  // namespace
}  // namespace vyr
