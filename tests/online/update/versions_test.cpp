/*
 * Checks the client's record of resource versions from the text formats up to the install journal.
 * The first tests cover parsing and writing of config replies, diff lists and version lists
 * without any service. The later ones use the resource service, which weighs the version in the
 * package, the recorded version of a download and the server's list against each other. `Stop`
 * followed by `Reset` stands for a restart of the client, and an install that was opened in the
 * journal but not committed is undone by it.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>

#include "online/update/http_parser.h"
#include "online/update/install_journal.h"
#include "online/update/version_list.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "support/online_fixture.h"

namespace vyr {
namespace {

using enum LocalResourceStatus;
using testing::ElementsAre;

// A section runs from the colon of its start marker to the first end marker, blanks included, so
// the JSON part is "{} " and the second end marker changes nothing. In the last bad reply an end
// marker comes before the start, and the valid pair after it does not help.
TEST(ConfigReply, SectionsAreCutExactlyAndNeedBothMarkersInOrder) {
    const std::string reply =
        "x halvren_lua_start: a\n halvren_lua_end halvren_json_start:{} halvren_json_end halvren_json_end";
    EXPECT_EQ(HTTPParser::ParseKorvaneJson(reply), "{} ");
    EXPECT_EQ(HTTPParser::ParseKorvaneLua(reply), " a\n ");
    for (const char* bad : {"halvren_lua_start:a", "an error page that is long enough halvren_lua_end",
                            "halvren_lua_end halvren_lua_start:a halvren_lua_end"}) {
        EXPECT_THROW(HTTPParser::ParseKorvaneLua(bad), Error) << bad;
    }
}

// The state is what precedes the `&`. After it, the value starts behind the first `=`, so
// `name=x=y` gives "x=y"; without a `=` the value keeps its `&`.
TEST(ConfigReply, StateAndValueAreSplit) {
    std::vector<std::string> seen;
    for (const char* text : {"a=1&name=x=y", "ok&bare", "successful", "no"}) {
        HTTPParser::ParseToJson(text,
                                [&](const auto& state, const auto& value) { seen.push_back(state + "|" + value); });
    }
    EXPECT_THAT(seen, ElementsAre("a=1|x=y", "ok|&bare", "success|", "no|"));
}

// The size 3000000000 does not fit into 32 signed bits. `/z` precedes `/a`, so sorting the keys
// would change the text, and the quotes in the first key must be escaped again on writing.
TEST(DiffFileList, KeepsItsOrderAndLargeSizesThroughJson) {
    const std::string text = R"({"list":{"/z \"地图\"":{"priority":3,"md5":"AB","version":2,"size":3000000000},)"
                             R"("/a":{"priority":0,"md5":"","version":1,"size":5}},"size":3000000005,"file_type":1})";
    EXPECT_EQ(DiffFileList::FromJson(ParseJson(text)).ToJson(), text);
    // Single fields are read leniently: a version may be text, and a size of the wrong type or an
    // absent field becomes the default. A wrong shape of the document, the list or an entry throws
    // instead.
    EXPECT_EQ(DiffFileList::FromJson(ParseJson(R"({"list":{"/a":{"version":"12","size":[]}}})")).ToJson(),
              R"({"list":{"/a":{"priority":0,"md5":"","version":12,"size":0}},"size":0,"file_type":0})");
    for (const char* bad : {"[]", R"({"list":7})", R"({"list":{"/a":null}})"}) {
        EXPECT_THROW(DiffFileList::FromJson(ParseJson(bad)), Error) << bad;
    }
}

// `Remove` takes an entry's position in the original list and its size. Positions do not shift:
// after entry 1 is gone, `/c` is still entry 2. The total follows, 60 - 20 = 40. A repeated
// removal or a position past the end returns false and changes nothing.
TEST(DiffFileList, ItsTextLosesEntriesInAnyOrderAndEachOnce) {
    const std::string text = R"({"list":{"/a":{"priority":1,"md5":"A","version":2,"size":10},)"
                             R"("/b \"x\"":{"priority":0,"md5":"B","version":3,"size":20},)"
                             R"("/c":{"priority":0,"md5":"C","version":4,"size":30}},"size":60,"file_type":1})";
    DiffFileListText rest(DiffFileList::FromJson(ParseJson(text)));
    EXPECT_EQ(rest.ToJson(), text);

    EXPECT_TRUE(rest.Remove(1, 20));
    EXPECT_FALSE(rest.Remove(1, 20));
    EXPECT_FALSE(rest.Remove(3, 5));
    EXPECT_EQ(rest.ToJson(), R"({"list":{"/a":{"priority":1,"md5":"A","version":2,"size":10},)"
                             R"("/c":{"priority":0,"md5":"C","version":4,"size":30}},"size":40,"file_type":1})");
    EXPECT_TRUE(rest.Remove(0, 10));
    EXPECT_FALSE(rest.Empty());
    EXPECT_TRUE(rest.Remove(2, 30));
    EXPECT_TRUE(rest.Empty());
    // Once emptied, the text equals that of a new list, apart from the file type, which is kept.
    EXPECT_EQ(rest.ToJson(), DiffFileList{.file_type = FileType::ZipFile}.ToJson());
}

TEST(VersionList, ALongListKeepsItsOrderAndTheLastOfTwoEntries) {
    std::string text = "{";
    // Entries run from `/100` down to `/1`, so sorted keys would show. Doubled braces stand for
    // literal ones in the format.
    for (int i = 100; i > 0; --i) text += Format(R"("/{0}":{{"version":{0}}},)", i);
    const VersionList list(ParseJson(text + R"("/100":{"version":-1},"/2":{"version":-2}})"));
    EXPECT_EQ(list.Entries().size(), 100u);
    // The repeated `/100` keeps its first place but takes the version of the later entry, -1.
    // Neither repeat adds to the count.
    EXPECT_EQ(list.Entries().begin()->first, "/100");
    EXPECT_THAT((std::vector{list["/100"].version, list["/50"].version, list["/2"].version}), ElementsAre(-1, 50, -2));
}

class Versions : public testing::Test, public OnlineFixture {
protected:
    ResService& Service() { return ResService::Instance(); }
};

TEST_F(Versions, TheCurrentCopyIsChosenByVersion) {
    package.Write("pack/rawpack/local_res.json",
                  R"({"/equal.txt":{"version":3},"/packaged.txt":{"version":"3"},"/reinstalled.txt":{"version":7}})");
    // A `downloaded` of 0 means that no version is recorded. Equal versions favour the download (3
    // against 3), and a newer package wins over an older download (7 against 2). `unknown.txt` is
    // on neither list and is not found, although both copies exist.
    const struct {
        std::string path;
        int downloaded;
        LocalResourceStatus status;
        std::optional<Bytes> read;
    } cases[] = {{"equal.txt", 3, READ_PERSISTENTDATA, "new"},
                 {"packaged.txt", 0, READ_STREAMINGASSETS, "old"},
                 {"added.txt", 5, READ_PERSISTENTDATA, "new"},
                 {"reinstalled.txt", 2, READ_STREAMINGASSETS, "old"},
                 {"unknown.txt", 0, RESOURCE_NOT_FOUND, std::nullopt}};
    for (const auto& [path, downloaded, status, read] : cases) {
        package.Write(path, "old");
        // Both copies are on disk in each case, so the versions decide and not which file exists.
        writable.Write(path, "new");
        if (downloaded) Service().UpdateRes("/" + path, downloaded, "md5");
        EXPECT_EQ(Service().GetLocalResourceStatus(path), status) << path;
        EXPECT_EQ(Service().ReadFileWithVersion(path), read) << path;
    }
    EXPECT_FALSE(Service().CheckIsNeedUpdate("reinstalled.txt", 7)) << "the package holds that version";
    EXPECT_TRUE(Service().CheckIsNeedUpdate("reinstalled.txt", 8));
    EXPECT_FALSE(Service().CheckIsNeedUpdate("packaged.txt", 3));
    // With this flag set, a file that no list names is read from the writable folder.
    ResService::BResReadOutSide = true;
    EXPECT_EQ(Service().ReadFileWithVersion("unknown.txt"), "new");
}

// The status is cached under the path as it was written. `a.txt` was asked for before the update
// and keeps its old answer, while `/a.txt` is looked up afresh. Code that needs the new status
// under a known spelling has to clear the cache first.
TEST_F(Versions, AStatusStandsForItsSpellingUntilTheCacheIsCleared) {
    EXPECT_EQ(Service().GetLocalResourceStatus("a.txt"), RESOURCE_NOT_FOUND);
    Service().UpdateRes("/a.txt", 1, "md5");
    EXPECT_EQ(Service().GetLocalResourceStatus("a.txt"), RESOURCE_NOT_FOUND);
    EXPECT_EQ(Service().GetLocalResourceStatus("/a.txt"), READ_PERSISTENTDATA);
    Service().ClearResourceStatusCache();
    EXPECT_EQ(Service().GetLocalResourceStatus("a.txt"), READ_PERSISTENTDATA);
}

TEST_F(Versions, ClientStateSurvivesAReopening) {
    package.Write("version/version.txt", " 100\n");
    EXPECT_EQ(Service().GetGlobalVersion(), 100);
    EXPECT_TRUE(Service().CheckFirstEnterGame());
    // From now on the stored number counts, and not the 100 from the package's version file, even
    // after a restart.
    Service().SetGlobalVersion(120);
    Service().SetFirstEnterGameFlag(false);
    // Quotes in the path and the checksum must come back unchanged, so they have to reach the
    // database as values and not as part of a statement.
    Service().UpdateRes("/it's", 4, "'); DROP TABLE client_info; --");
    Service().Stop();
    Service().Reset();
    EXPECT_EQ(Service().GetGlobalVersion(), 120);
    EXPECT_FALSE(Service().CheckFirstEnterGame());
    EXPECT_EQ(Service().GetLocalResMd5("/it's"), "'); DROP TABLE client_info; --");
    EXPECT_EQ(Service().GetLocalResMd5("/other"), std::nullopt);
}

TEST_F(Versions, OnlyListedNewerFilesAreNeededAndACorruptListCountsAsNone) {
    Service().ReloadRemoteVersionJson(ParseJson(VersionListOf({{"/a", "123"}, {"/b", "45"}, {"/c", "6"}})));
    // Without an argument the list is read back from storage, so the call before must have saved
    // it.
    Service().ReloadRemoteVersionJson();
    Service().UpdateRes("/b", kRemoteVersion, "");
    std::vector<std::string> needed;
    // `/c` has 1 byte and `/a` has 3, which makes 4. `/b` is current and `unlisted` is on no list,
    // so neither counts. Paths are brought to one leading slash, and the order of the request is
    // kept.
    EXPECT_EQ(Service().BatchEnsureFileList({"c", "b", "unlisted", "//a"}, needed), 4);
    EXPECT_THAT(needed, ElementsAre("/c", "/a"));

    // Of a later version than the server offers.
    Service().UpdateRes("/c", kRemoteVersion + 1, "");
    // With a version given, a recorded version that is higher also counts as different. Without
    // one, only a newer version on the stored list makes a file needed.
    EXPECT_TRUE(Service().CheckIsNeedUpdate("c", kRemoteVersion)) << "the server went back to an earlier version";
    EXPECT_FALSE(Service().CheckIsNeedUpdate("c")) << "the stored list may be older than the package";

    writable.Write(ResService::RemoteListPath(), "{\"/a\":");
    Service().ReloadRemoteVersionJson();
    EXPECT_FALSE(Service().CheckIsNeedUpdate("a"));
}

TEST_F(Versions, TheInstallIsFullOnlyOnceAWholeRemainListIsCurrent) {
    Offer({{"/a", "1"}, {"/b", "2"}});
    ClientInfo::bPlayResDownload = ClientInfo::bSceneResDownload = true;
    const auto level_after_check = [&] {
        // Cleared first, so that the wait below sees the message of this check and not of an
        // earlier one.
        log.Clear();
        Service().ReloadRemainFileJson();
        Service().CheckRemainFileComplete();
        // The shared list is dropped as soon as the check has been started, so the check must not
        // depend on this member until it ends.
        Service().remainFileList.reset();
        EXPECT_TRUE(RunUntil([&] { return log.Contains("Check remian file download complete"); }));
        return Service().GetLocalLevel();
    };
    EXPECT_EQ(level_after_check(), 0) << "no list";
    writable.Write(ResService::RemainListPath(), "[1]");
    EXPECT_EQ(level_after_check(), 0) << "a corrupt list";
    writable.Write(ResService::RemainListPath(), R"(["/a","/b"])");
    // One of the two files is current, which is not enough: the level stays 0 and the download
    // flags stay set. With the second the level becomes 40 and both flags are cleared.
    Service().UpdateRes("/a", kRemoteVersion, "");
    EXPECT_EQ(level_after_check(), 0);
    EXPECT_TRUE(ClientInfo::bPlayResDownload);
    Service().UpdateRes("/b", kRemoteVersion, "");
    EXPECT_EQ(level_after_check(), 40);
    EXPECT_FALSE(ClientInfo::bPlayResDownload || ClientInfo::bSceneResDownload);
}

TEST_F(Versions, AnInstallCutShortIsPutBackFileByFileAndRowByRowAndACommitKeepsIt) {
    package.Write("pack/rawpack/local_res.json", R"({"/packaged.txt":{"version":2}})");
    package.Write("packaged.txt", "packaged");
    writable.Write("replaced.txt", "old");
    Service().UpdateRes("/replaced.txt", 3, "old md5");
    writable.Write("unrecorded.txt", "stray");
    Service().SetGlobalVersion(3);
    // The first pass restarts without a commit and expects the old state. The second commits, and
    // the checks after the loop expect the new one.
    for (const bool commit : {false, true}) {
        InstallJournal& journal = Service().Journal();
        journal.Keep("/replaced.txt");  // Before an install is open: nothing is kept.
        Service().UpdateRes("/replaced.txt", 3, "old md5");
        journal.Open();
        // The four paths differ in what exists before the install: file and row, neither, only a
        // packaged copy, and a file without a row. `Keep` has to come before the write, as it
        // records the state to go back to.
        for (const char* path : {"/replaced.txt", "/added.txt", "/packaged.txt", "/unrecorded.txt"}) {
            journal.Keep(path);
            journal.Keep(path);  // Only the first change counts.
            writable.Write(path, "new");
            Service().UpdateRes(path, 4, "new md5");
        }
        Service().SetGlobalVersion(4);
        if (commit) journal.Commit();
        // A kill: the next start opens the database again.
        Service().Stop();
        Service().Reset();
        // The checks below are for the undone install only.
        if (commit) break;
        EXPECT_EQ(writable.Read("replaced.txt"), "old");
        EXPECT_EQ(Service().GetLocalResMd5("/replaced.txt"), "old md5");
        EXPECT_EQ(writable.Read("unrecorded.txt"), "stray");
        EXPECT_EQ(Service().GetLocalRow("/unrecorded.txt"), std::nullopt);
        for (const char* path : {"added.txt", "packaged.txt"}) {
            // These had no file and no row before, so going back means removing both.
            EXPECT_EQ(writable.Read(path), std::nullopt) << path;
            EXPECT_EQ(Service().GetLocalRow(std::string("/") + path), std::nullopt) << path;
        }
        EXPECT_EQ(Service().ReadFileWithVersion("packaged.txt"), "packaged");
        EXPECT_EQ(Service().GetGlobalVersion(), 3);
        // The restart has already rolled back, so there is nothing left to undo.
        EXPECT_FALSE(Service().Journal().RollBack()) << "once";
    }
    EXPECT_EQ(writable.Read("replaced.txt"), "new");
    EXPECT_EQ(Service().GetLocalResVersion("/added.txt"), 4);
    EXPECT_EQ(Service().GetGlobalVersion(), 4);
    EXPECT_FALSE(std::filesystem::exists(writable.Path(InstallJournal::kFolder)));
}

TEST_F(Versions, ARollBackThatWasItselfCutShortIsFinishedAndATornLastLineIsIgnored) {
    writable.Write("a.txt", "old a");
    Service().UpdateRes("/a.txt", 3, "a");
    writable.Write("b.txt", "old b");
    Service().UpdateRes("/b.txt", 3, "b");
    InstallJournal& journal = Service().Journal();
    journal.Open();
    for (const char* path : {"/a.txt", "/b.txt"}) {
        journal.Keep(path);
        writable.Write(path, "new");
        Service().UpdateRes(path, 4, "new");
    }
    // The first file was put back, and its kept copy with it, when the kill came; then a third was being kept.
    const std::string folder = writable.Path(InstallJournal::kFolder);
    // Kept copies are numbered in the order of the `Keep` calls, so `0` is the old `a.txt`. Its
    // row still says version 4. The next start must restore the row and not take the missing copy
    // to mean that the file was new.
    std::filesystem::rename(folder + "/0", writable.Path("a.txt"));
    // A line that ends in the middle of a value, as a kill during the append would leave it. It
    // must not keep the complete lines before it from being used.
    std::ofstream(folder + "/entries", std::ios::app) << R"({"path":"/c.txt","row":nu)";
    Service().Stop();
    Service().Reset();
    EXPECT_EQ(writable.Read("a.txt"), "old a");
    EXPECT_EQ(writable.Read("b.txt"), "old b");
    EXPECT_EQ(Service().GetLocalResVersion("/a.txt"), 3);
    EXPECT_EQ(Service().GetLocalResVersion("/b.txt"), 3);
}

TEST_F(Versions, AJournalLineCutShortByAFullDiskIsTakenBackAndTheNextOneCounts) {
    // The first line holds the state to go back to; a later one, a change.
    for (const char* cut : {"/a.txt", "/b.txt"}) {
        for (const char* path : {"a.txt", "b.txt"}) writable.Write(path, "old");
        Service().UpdateRes("/a.txt", 3, "a");
        Service().UpdateRes("/b.txt", 3, "b");
        Service().SetGlobalVersion(3);
        InstallJournal& journal = Service().Journal();
        journal.Open();
        // In the second pass one complete line is already there, so the cut hits a later line; in
        // the first pass it hits the opening one.
        if (cut == std::string("/b.txt")) journal.Keep("/a.txt");
        {
            // The journal can grow by a few bytes only, as on a disk that is nearly full.
            const std::string entries = writable.Path(InstallJournal::kFolder) + "/entries";
            std::error_code none;
            // The error code keeps an absent file from throwing. The returned size is then
            // meaningless, so 0 is used below.
            const uintmax_t size = std::filesystem::file_size(entries, none);
            rlimit before{};
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
            rlimit small = before;
            // Ten bytes of room let part of the line be written before the limit is reached. Only
            // the soft limit is lowered, so it can be raised again afterwards.
            small.rlim_cur = (none ? 0 : size) + 10;
            // The default action of this signal would end the process. When it is ignored, the
            // write fails with an error that the journal can report.
            const auto handler = signal(SIGXFSZ, SIG_IGN);
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
            EXPECT_THROW(journal.Keep(cut), Error) << cut;
            // The limit holds for every file the process writes, so it is lifted before the test
            // goes on.
            setrlimit(RLIMIT_FSIZE, &before);
            signal(SIGXFSZ, handler);
        }
        // Space again: the change that could not be kept before is kept now.
        for (const char* path : {"/a.txt", "/b.txt"}) {
            // If the partial line were still in the file, the next one would be appended to it and
            // neither could be read. Both files and the global version going back to 3 shows that
            // this did not happen.
            journal.Keep(path);
            writable.Write(path, "new");
            Service().UpdateRes(path, 4, "new");
        }
        Service().SetGlobalVersion(4);
        Service().Stop();
        Service().Reset();
        EXPECT_EQ(writable.Read("a.txt"), "old") << cut;
        EXPECT_EQ(writable.Read("b.txt"), "old") << cut;
        EXPECT_EQ(Service().GetLocalResVersion("/a.txt"), 3) << cut;
        EXPECT_EQ(Service().GetLocalResVersion("/b.txt"), 3) << cut;
        EXPECT_EQ(Service().GetGlobalVersion(), 3) << cut;
    }
}

// The package has version 2 of both files, and version 5 of both was downloaded. The server now
// names version 2 for `/a.txt`, which the package can supply, and version 3 for `/b.txt`, which
// neither copy has.
TEST_F(Versions, TheServersListNamingThePackagesVersionMeansThePackagesCopy) {
    package.Write("pack/rawpack/local_res.json", R"({"/a.txt":{"version":2},"/b.txt":{"version":2}})");
    package.Write("a.txt", "packaged a");
    writable.Write("a.txt", "downloaded a");
    Service().UpdateRes("/a.txt", 5, "x");
    writable.Write("b.txt", "downloaded b");
    Service().UpdateRes("/b.txt", 5, "x");
    Service().ReloadRemoteVersionJson(ParseJson(R"({"/a.txt":{"version":2},"/b.txt":{"version":3}})"));
    EXPECT_FALSE(Service().CheckIsNeedUpdate("a.txt", 2)) << "nothing is fetched for it";
    EXPECT_FALSE(Service().CheckIsNeedUpdate("a.txt", 1));
    EXPECT_TRUE(Service().CheckIsNeedUpdate("b.txt", 3));

    // The journal is opened first, so that dropping the downloaded copy can be undone.
    Service().Journal().Open();
    // Only `/a.txt` goes back to the package. Its download is removed, and `/b.txt` remains the
    // one download whose version, 5, differs from the listed 3.
    EXPECT_EQ(Service().UsePackagedCopies(), 1);
    EXPECT_EQ(Service().ReadFileWithVersion("a.txt"), "packaged a");
    EXPECT_EQ(writable.Read("a.txt"), std::nullopt);
    EXPECT_THAT(Service().DownloadsOffTheRemoteList().list.Keys(), ElementsAre("/b.txt"));
    // Withdrawn before it was committed, the copy is used again.
    Service().Stop();
    Service().Reset();
    EXPECT_EQ(Service().ReadFileWithVersion("a.txt"), "downloaded a");
}

}  // namespace
}  // namespace vyr
