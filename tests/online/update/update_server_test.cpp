/*
 * Publishes versions of a small content tree, serves them with the development update server and
 * lets the client's own services fetch and install them. A test publishes first, then asks for the
 * config, which also sets the client's global state, and then downloads what the config lists. Zip
 * packs need a further unpacking step after the download. The results are judged by which text
 * each file finally reads as.
 */
#include "tools/serve/update_server.h"

#include <gmock/gmock.h>

#include "online/level_packs/level_zip_manager.h"
#include "online/update/http_parser.h"
#include "platform/base/json.h"
#include "platform/engine/net/transfer.h"
#include "platform/lua/state.h"
#include "support/content.h"
#include "support/online_fixture.h"

namespace vyr {
namespace {

using testing::ElementsAre;

/// The packer, the development server and the client's services together.
class Publishing : public testing::Test, public OnlineFixture {
protected:
    Publishing() { content.Install(package.Path(), 1); }

    // Changes add up from one call to the next. The server starts with the first version, as it
    // refuses a folder without one, and the same instance then has to notice later versions by
    // itself.
    void Publish(int version, const ContentFiles& changes, bool zip = false) {
        pack::WriteUpdate(content.Add(changes).Release(version), {updates.Path(), package.Path(), zip});
        if (!site) site.emplace(serve::UpdateServer::Options{updates.Path()});
    }

    // The reply has a Lua part and a JSON part. The Lua part is run and sets the resource root and
    // remote version in `ClientInfo`, which `Download` relies on; the JSON part is returned.
    Json AskForConfig(int version, int level) {
        const Bytes reply =
            RunTransfer({Format("{0}?local_res_version={1}&level={2}", site->ConfigUrl(), version, level)}).body;
        LuaScriptMgr::Instance().DoString(HTTPParser::ParseKorvaneLua(reply));
        const lua::Table table = LuaScriptMgr::Instance().GetLuaTable("MobileTable");
        ClientInfo::resRoot = table.Get<std::string>("res_root").value();
        ClientInfo::remoteResVersion = table.Get<int>("remote_version").value();
        return ParseJson(HTTPParser::ParseKorvaneJson(reply));
    }
    static DiffFileList FilesOf(const Json& config) { return DiffFileList::FromJson(config["diff_file_list"]); }

    void Download(const Json& config) {
        // The remote version list travels in the same batch as the files, so that the reload at
        // the end finds the new one.
        const auto files = std::make_shared<DiffFileList>(FilesOf(config));
        files->Add(ResService::RemoteListPath(),
                   std::make_shared<DataInfo>(DataInfo{0, config["remote_file_md5"], ClientInfo::remoteResVersion}));
        std::optional<DownloadResult> result;
        ResService::Instance().Start();
        DownloadManager::Instance().AddBatchDownload(
            files, [&](auto outcome, auto&) { result = outcome; }, files->file_type);
        // A failed assertion leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result, DownloadResult::SUCCESS);
        ResService::Instance().ReloadRemoteVersionJson();
    }
    // "none" stands for a file that cannot be read, so the states of several files can be joined
    // and compared as one text.
    static std::string Current(const std::string& path) {
        return ResService::Instance().ReadFileWithVersion(path).value_or("none");
    }

    // Files under `later/` belong to level 2; the others are for every client.
    TestContent content{{"package.json", R"({"levels": {"2": ["later/"]}})"},
                        {"a.txt", "a1"},
                        {"b.txt", "b1"},
                        {"same.txt", "s1"},
                        {"later/c.txt", "c1"}};
    TempFolder updates;
    // Declared after `updates`, so the server is destroyed before the folder it serves.
    std::optional<serve::UpdateServer> site;
};

// Version 2 changes `a.txt`, and version 3 changes `b.txt` and the level 2 file. A client at
// version 2 is therefore offered `b.txt`, and `later/c.txt` only from level 2 on; a client at
// version 3 is offered nothing.
TEST_F(Publishing, AClientGetsWhatChangedSinceItsVersionUpToItsLevel) {
    Publish(2, {{"a.txt", "a2"}}, /*zip=*/true);
    Publish(3, {{"b.txt", "b3"}, {"later/c.txt", "c3"}});
    const std::string remote = ResService::RemoteListPath(), remain = ResService::RemainListPath();
    EXPECT_THAT(FilesOf(AskForConfig(2, 1)).list.Keys(), ElementsAre("/b.txt", remote, remain));
    EXPECT_THAT(FilesOf(AskForConfig(2, 2)).list.Keys(), ElementsAre("/b.txt", "/later/c.txt", remote, remain));
    EXPECT_TRUE(FilesOf(AskForConfig(3, 40)).list.empty());

    Download(AskForConfig(1, 0));
    EXPECT_EQ(ClientInfo::remoteResVersion, 3);
    // `same.txt` still comes from the package. `later/c.txt` was not offered at level 0, so it
    // cannot be read and counts as needed.
    EXPECT_EQ(Current("a.txt") + Current("b.txt") + Current("same.txt") + Current("later/c.txt"), "a2b3s1none");
    EXPECT_TRUE(ResService::Instance().CheckIsNeedUpdate("later/c.txt"));
}

// Both packs contain `b.txt`, so the result depends on the pack of version 3 winning over that of
// version 2.
TEST_F(Publishing, ZipPacksOfSeveralVersionsLeaveTheNewestFiles) {
    Publish(2, {{"a.txt", "a2"}, {"b.txt", "b2"}}, /*zip=*/true);
    Publish(3, {{"b.txt", "b3"}}, /*zip=*/true);
    const Json config = AskForConfig(1, 0);
    ASSERT_EQ(config["zip_mode"].get<int>(), 1);
    Download(config);

    std::optional<ZipLoader::UnzipResult> result;
    // The download only stored the packs; their files become current here.
    ZipLoader::Instance().UnzipFile(FilesOf(config).list.Keys(), [&](auto outcome) { result = outcome; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result, ZipLoader::UnzipResult::Success);
    EXPECT_EQ(Current("a.txt") + Current("b.txt"), "a2b3");
}

TEST_F(Publishing, AClientInstallsALevelFromItsPack) {
    Publish(2, {{"later/d.txt", "d2"}}, /*zip=*/true);
    Publish(3, {{"later/c.txt", "c3"}});
    Download(AskForConfig(1, 0));
    ASSERT_TRUE(ResService::Instance().CheckIsNeedUpdate("later/c.txt"));
    // The pack list's address is derived from the config address.
    ClientInfo::ConfigUrl = site->ConfigUrl();
    HttpAccessor::Instance().Start();
    LevelZipManager& zips = LevelZipManager::Instance();

    std::optional<std::string> list;
    zips.GetAvailableZip([&](const std::string& text, bool) { list = text; });
    ASSERT_TRUE(RunUntil([&] { return list.has_value(); }));
    const Json pack = ParseJson(*list).at(0);
    EXPECT_EQ(pack["level"].get<int>(), 2);

    // `list` maps the archive's name to its details, among them the checksum that the download is
    // checked against.
    const auto archive = pack["list"].begin();
    std::optional<bool> installed;
    // Extraction starts from inside the download callback, which has to allow such a nested call.
    zips.DownloadLevelZip(archive.key(), archive->at("md5"), [&](int, const std::string& path, int64_t size, bool) {
        EXPECT_EQ(size, pack["size"].get<int64_t>());
        zips.ExtractZip({path}, [&](bool success) { installed = success; });
    });
    ASSERT_TRUE(RunUntil([&] { return installed.has_value(); }));
    EXPECT_EQ(installed, true);
    EXPECT_EQ(Current("later/c.txt") + Current("later/d.txt"), "c3d2");
}

TEST_F(Publishing, TheServerCopesWithABusyPortAndWithBadRequests) {
    // Nothing has been published yet, so there is no update to serve.
    EXPECT_THROW(serve::UpdateServer({updates.Path()}), Error);
    Publish(2, {});
    // The requested port is taken by `site`, and the second server moves to another instead of
    // failing.
    const serve::UpdateServer second({.folder = package.Path(), .port = site->Port()});
    EXPECT_NE(second.Port(), site->Port());

    const auto status_of = [](const std::string& url) {
        return ParseJson(HTTPParser::ParseKorvaneJson(RunTransfer({url}).body))["status"].get<int>();
    };
    EXPECT_EQ(status_of(second.ConfigUrl() + "?local_res_version=1&level=0"), 0);
    // The status is 1 when the client's version is absent from the query, and 2 below when the
    // published list cannot be parsed.
    EXPECT_EQ(status_of(site->ConfigUrl() + "?level=0"), 1);
    updates.Write(ResService::RemoteListPath(), "broken");
    EXPECT_EQ(status_of(site->ConfigUrl() + "?local_res_version=1&level=0"), 2);
    // The path climbs out of the served folder towards the package's folder and must not be
    // answered with a file.
    const std::string sibling = Split(package.Path(), '/').back();
    EXPECT_EQ(RunTransfer({Format("http://127.0.0.1:{0}/../{1}/a.txt", site->Port(), sibling)}).status, 404);
}

}  // namespace
}  // namespace vyr
