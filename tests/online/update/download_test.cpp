#include <gmock/gmock.h>

#include "platform/base/json.h"
#include "platform/engine/net/transfer.h"
#include "support/online_fixture.h"
#include "support/restore.h"

namespace vyr {
namespace {

using enum DownloadResult;
using Fault = WebServer::Fault;
using testing::ElementsAre;

class Queue : public testing::Test, public OnlineFixture {
protected:
    ResService& Service() { return ResService::Instance(); }

    void Ask(const std::string& path, DataInfo file) {
        DownResInfo record(path, file);
        record.Callback = [this](const DownResInfo& outcome) { outcomes.push_back(outcome); };
        Service().CreateNewLoadQuest(std::move(record));
    }
    DownResInfo Fetch(const std::string& path, DataInfo file) {
        outcomes.clear();
        Ask(path, std::move(file));
        EXPECT_TRUE(RunUntil([&] { return !outcomes.empty(); }));
        return outcomes.at(0);
    }
    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (const WebServer::Request& request : server.Requests()) targets.push_back(request.target);
        return targets;
    }

    std::vector<DownResInfo> outcomes;
};

/// Runs with each provider, and one slot.
class Providers : public Queue, public testing::WithParamInterface<int> {
protected:
    Providers() {
        Configure(GetParam(), "max_download_thread = 1");
        Service().Start();
    }

private:
    Restore<bool> mCheckMd5{ResService::BCheckMd5};
};
INSTANTIATE_TEST_SUITE_P(Each, Providers, testing::Values(0, 1));

TEST_P(Providers, OneDownloadServesAllWhoAskAndIsInPlaceWhenTheyHear) {
    Offer({{"/dir/a.bin", "content"}});
    std::vector<int> heard;
    for (const int asker : {1, 2}) {
        Service().CreateNewLoadQuest("dir/a.bin", AssetPRI::DownloadPRI_High, [&, asker](const DownResInfo& file) {
            EXPECT_EQ(file.Result, SUCCESS);
            EXPECT_EQ(file.Size, 7);
            EXPECT_EQ(writable.Read("dir/a.bin"), "content");
            EXPECT_FALSE(Service().CheckIsNeedUpdate("dir/a.bin"));
            heard.push_back(asker);
            Service().StopDownloadOrWriteFile();
        });
    }
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre(1, 2));
    EXPECT_THAT(Targets(), ElementsAre("//dir/a.bin?v=7"));
}

TEST_P(Providers, LargerPrioritiesGoFirstAndEqualOnesInOrder) {
    for (const auto& [path, priority] : {std::pair{"/c", 0}, {"/d", -3}, {"/b", 5}, {"/a", 256}, {"/e", 0}}) {
        server.ServeFile(path, "");
        DataInfo file = Describe("");
        file.priority = priority;
        Ask(path, file);
    }
    ASSERT_TRUE(RunUntil([&] { return outcomes.size() == 5; }));
    EXPECT_THAT(Targets(), ElementsAre("//a?v=7", "//b?v=7", "//c?v=7", "//d?v=7", "//e?v=7"));
}

TEST_P(Providers, FourFailedAttemptsLeaveTheGoodCopyAlone) {
    const std::pair<WebServer::Reply, DownloadResult> cases[] = {{{404}, FAILED},
                                                                 {{500, "new!"}, FAILED},
                                                                 {{302, "new!"}, FAILED},
                                                                 {{302, "", "Location: file:///etc/passwd"}, FAILED},
                                                                 {{.body = "new!", .fault = Fault::Reset}, FAILED},
                                                                 {{.body = "bad!"}, MD5_NOT_MATCH}};
    writable.Write("a", "good");
    Service().UpdateRes("/a", 3, "old");
    for (const auto& [reply, result] : cases) {
        log.Clear();
        server.Serve("/a", {reply});
        server.Serve("/backup/a", {reply});
        EXPECT_EQ(Fetch("/a", Describe("new!")).Result, result) << reply.status;
        EXPECT_EQ(log.Count("Retry_Download_Resource: /a"), 3);
        EXPECT_EQ(writable.Read("a"), "good");
        EXPECT_EQ(Service().GetLocalDBResVersion("/a"), 3);
    }
}

TEST_P(Providers, OnlyTheWorkerPoolRetriesAtTheBackupRoot) {
    server.Serve("/a", {{500}, {.body = "new"}});
    server.ServeFile("/backup/a", "new");
    const DownResInfo file = Fetch("/a", Describe("new"));
    EXPECT_EQ(file.Result, SUCCESS);
    EXPECT_EQ(file.RetryTime, 1);
    EXPECT_THAT(Targets(), ElementsAre("//a?v=7", GetParam() == 0 ? "//a?v=7" : "/backup//a?v=7"));
}

TEST_P(Providers, AStalledServerDoesNotHoldASlot) {
    ResService::ResDownloadTimeoutSecond = 1;
    const std::vector<WebServer::Reply> replies = {
        {.fault = Fault::Trickle}, {500}, {.fault = Fault::Silence}, {.body = "new!", .fault = Fault::Stall}};
    server.Serve("/a", replies);
    server.Serve("/backup/a", replies);
    EXPECT_EQ(Fetch("/a", Describe("new!")).Result, GetParam() == 0 ? TIME_OUT : FAILED);
    EXPECT_FALSE(writable.Read("a"));
}

TEST_P(Providers, ABodyFarPastItsListedSizeFailsUnread) {
    ResService::ResDownloadTimeoutSecond = 5;
    const Bytes listed(5000, 'x');
    Offer({{"/a", listed}});
    // A batch of paths gives no sizes: the remote list's is the bound.
    DataInfo unsized = Describe(listed);
    unsized.size = 0;
    const std::tuple<WebServer::Reply, DataInfo, DownloadResult> cases[] = {
        {{.fault = Fault::Flood}, Describe(listed), FAILED},
        {{.body = listed + "more"}, Describe(listed), MD5_NOT_MATCH},
        {{.fault = Fault::Flood}, unsized, FAILED}};
    for (const auto& [reply, file, result] : cases) {
        log.Clear();
        server.Serve("/a", {reply});
        server.Serve("/backup/a", {reply});
        EXPECT_EQ(Fetch("/a", file).Result, result);
        EXPECT_EQ(log.Count("The reply is larger than the 70536 bytes allowed"), result == FAILED ? 4 : 0);
        EXPECT_FALSE(writable.Read("a"));
    }
}

TEST_P(Providers, AFileListedWithoutASizeIsBoundedByTheRemoteListForItsVersionOnlyAndElseLikeAReply) {
    Offer({{"/a", Bytes(5000, 'x')}});
    const Bytes larger(100000, 'y');  // Than the remote list's size for another version, by more than the margin.
    const int64_t reply_limit = HttpAccessor::Instance().ReplyLimit();
    // The remote list itself, as an update whose reply gives it no size fetches it, has no entry in the list.
    const std::string list_path = ResService::RemoteListPath();
    const std::tuple<std::string, WebServer::Reply, DownloadResult, int64_t> cases[] = {
        {"/a", {.body = larger}, SUCCESS, 0},
        {"/a", {.fault = Fault::Flood}, FAILED, reply_limit},
        {list_path, {.fault = Fault::Flood}, FAILED, reply_limit}};
    for (const auto& [path, reply, result, bound] : cases) {
        log.Clear();
        server.Serve(path, {reply});
        server.Serve("/backup" + path, {reply});
        DataInfo unsized = Describe(larger, kRemoteVersion + 1);
        unsized.size = 0;
        EXPECT_EQ(Fetch(path, unsized).Result, result) << path;
        EXPECT_EQ(log.Count(Format("The reply is larger than the {0} bytes allowed", bound)), bound ? 4 : 0) << path;
    }
}

TEST_P(Providers, AFileThatComesSlowlyButSteadilyTakesAsLongAsItNeeds) {
    const Restore kept_timeout(ResService::ResDownloadTimeoutSecond);
    ResService::ResDownloadTimeoutSecond = 1;
    const Bytes content(48 * WebServer::kSlowPiece, 'x');  // More than twice the time-out to come.
    server.Serve("/a", {{.body = content, .fault = Fault::Slow}});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch("/a", Describe(content)).Result, SUCCESS);
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(writable.Read("a"), content);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_P(Providers, TheRowHoldsTheListedChecksumOrElseTheComputedOne) {
    for (const char* path : {"/checked", "/unchecked", "/blocked", "/backup/blocked"}) server.ServeFile(path, "new");
    DataInfo file = Describe("new");
    file.md5 = ToUpper(file.md5);
    Fetch("/checked", file);
    EXPECT_EQ(Service().GetLocalResMd5("/checked"), file.md5);

    ResService::BCheckMd5 = false;
    Fetch("/unchecked", Describe("other"));
    EXPECT_EQ(Service().GetLocalResMd5("/unchecked"), Util::MD5Buffer("new"));

    writable.Write("blocked/by a folder", "");
    EXPECT_EQ(Fetch("/blocked", file).Result, FAILED);
    EXPECT_EQ(Service().GetLocalResMd5("/blocked"), std::nullopt);
}

TEST_P(Providers, AnAttemptThatOutlivedAStopDoesNotAnswerForANewerVersion) {
    server.Serve("/a", {{.body = "four", .fault = Fault::Stall}, {.body = "five"}});
    Ask("/a", Describe("four", 4));
    ASSERT_TRUE(RunUntil([&] { return Service().GetDownloadingSize() == 2; }));
    Service().StopDownloadOrWriteFile();
    server.Release();
    EXPECT_EQ(Fetch("/a", Describe("five", 5)).version, 5);
    EXPECT_EQ(writable.Read("a"), "five");
    EXPECT_EQ(log.Count("not in callback queue  /a"), 1);
}

TEST_P(Providers, AnAttemptOfAWithdrawnRoundLandsNowhereAndIsNotTriedAgain) {
    Service().UpdateRes("/a", 8, Describe("eight").md5);
    writable.Write("a", "eight");
    const std::pair<std::string, WebServer::Reply> late_replies[] = {
        {"/a", {.body = "nine", .fault = Fault::Stall}},
        {"/b", {.status = 500, .fault = Fault::Silence}},
    };
    for (const auto& [path, reply] : late_replies) {
        server.Serve(path, {reply, {.body = "nine"}});
        Ask(path, Describe("nine", 9));
        ASSERT_TRUE(RunUntil([&] { return server.Requests(path).size() == 1; }));
        Service().StopDownloadOrWriteFile();
        server.Release();
        ASSERT_TRUE(RunUntil([&] { return log.Contains("not in callback queue  " + path); })) << path;
        RunFrames(5);
        EXPECT_EQ(server.Requests(path).size(), 1u) << path;
    }
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(writable.Read("a"), "eight");
    EXPECT_EQ(Service().GetLocalDBResVersion("/a"), 8);
    EXPECT_FALSE(writable.Read("b"));
}

TEST_P(Providers, QuittingCancelsWhatIsInFlight) {
    ResService::ResDownloadTimeoutSecond = 3600;
    server.Serve("/a", {{.body = "four", .fault = Fault::Stall}});
    Ask("/a", Describe("four"));
    ASSERT_TRUE(RunUntil([&] { return Service().GetDownloadingSize() > 0; }));
    Service().OnDestroy();
    RunFrames(3);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(writable.Read("a"));
}

TEST_F(Queue, AnAttemptThatWasOvertakenLeavesTheNewerCopyAlone) {
    Service().Start();
    server.Serve("/a", {{.body = "four", .fault = Fault::Stall}, {.body = "five"}});
    Ask("/a", Describe("four", 4));
    ASSERT_TRUE(RunUntil([&] { return Service().GetDownloadingSize() == 2; }));
    Service().StopDownloadOrWriteFile();
    EXPECT_EQ(Fetch("/a", Describe("five", 5)).Result, SUCCESS);
    server.Release();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("not in callback queue  /a"); }));
    EXPECT_EQ(writable.Read("a"), "five");
    EXPECT_EQ(Service().GetLocalDBResVersion("/a"), 5);
}

TEST(TransferLimit, TheTimeOutBoundsOnlyTheWaitForTheHeaders) {
    constexpr int kHour = 3'600'000;
    WebServer server;
    server.Serve("/slow", {{.body = "four", .fault = Fault::Stall}});
    server.Serve("/silent", {{.fault = Fault::Silence}});
    const auto start = std::chrono::steady_clock::now();
    const TransferResult slow = RunTransfer({.url = server.Url("/slow"), .timeout_ms = 1000, .limit_ms = 1500});
    EXPECT_EQ(slow.failure, TransferResult::Failure::TimeOut);
    if (slow.status != 0) {
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    }
    EXPECT_EQ(RunTransfer({.url = server.Url("/silent"), .timeout_ms = 50, .limit_ms = kHour}).failure,
              TransferResult::Failure::TimeOut);
}

TEST_F(Queue, HostilePathsFailWithoutARequest) {
    Service().Start();
    for (const std::string& path : {std::string("/../x"), std::string("a/../../x"), std::string("/a\0b", 4)}) {
        EXPECT_EQ(Fetch(path, Describe("")).Result, FAILED);
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Queue, AllWorkersRunAfterAStopAndALargerStart) {
    Configure(1, "max_download_thread = 2");
    Service().Start();
    Service().StopDownloadThread();
    Configure(1, "max_download_thread = 4");
    Service().Start();
    for (const char* path : {"/1", "/2", "/3", "/4", "/5"}) {
        server.Serve(path, {{.fault = Fault::Silence}});
        Ask(path, Describe(""));
    }
    for (int frame = 1; frame <= 6; ++frame) {
        RunFrames();
        EXPECT_EQ(log.Count("WWWDownloader2 Request Enqueue"), std::min(frame, 4));
    }
    ASSERT_TRUE(Eventually([&] { return server.Requests().size() == 4; }));
    server.Release();
    EXPECT_TRUE(RunUntil([&] { return server.Requests().size() == 5; }));
}

TEST_F(Queue, EachStartAddsSlotsThatAllFillInOneFrame) {
    Service().Start();
    Service().Start();
    for (int i = 0; i < 8; ++i) {
        server.Serve(Format("/{0}", i), {{.fault = Fault::Silence}});
        Ask(Format("/{0}", i), Describe(""));
    }
    RunFrames();
    EXPECT_EQ(log.Count("CreateWWWDownloader: "), 6);
}

class Batch : public Queue {
protected:
    DownloadManager& Manager() { return DownloadManager::Instance(); }

    DownloadManager::DownloadAllComplete Recorder() {
        return [this](DownloadResult result, const DownloadManager::FileList& list) {
            results.push_back(result);
            archives = list;
        };
    }
    bool AwaitResults(size_t count) {
        return RunUntil([&] { return results.size() == count; });
    }
    std::optional<Bytes> Checkpoint() const { return writable.Read(DownloadManager::kCheckpointPath); }

    std::vector<DownloadResult> results;
    DownloadManager::FileList archives;
};

TEST_F(Batch, AnInterruptedBatchResumesFromItsCheckpoint) {
    Configure(0, "max_download_thread = 1, download_store_count = 2");
    Service().Start();
    const auto files = Offer({{"/1", "a"}, {"/2", "bb"}, {"/3", "ccc"}, {"/4", "dddd"}});
    server.Serve("/4", {{500}});
    Manager().AddBatchDownload(files, Recorder(), FileType::NormalFile);
    ASSERT_TRUE(AwaitResults(1));
    EXPECT_FALSE(Manager().DownloadState());
    EXPECT_TRUE(files->list.empty());
    EXPECT_EQ(Service().GetTempVersion(), kRemoteVersion);

    const auto rest = std::make_shared<DiffFileList>(DiffFileList::FromJson(ParseJson(Checkpoint().value())));
    EXPECT_THAT(rest->list.Keys(), ElementsAre("/3", "/4"));
    EXPECT_EQ(rest->size, 7);

    server.ServeFile("/4", "dddd");
    Manager().AddBatchDownload(rest, Recorder(), FileType::NormalFile);
    ASSERT_TRUE(AwaitResults(2));
    EXPECT_THAT(results, ElementsAre(FAILED, SUCCESS));
    EXPECT_EQ(server.Requests("/3").size(), 1u) << "a current file is not fetched again";
    EXPECT_EQ(writable.Read("4"), "dddd");
}

TEST_F(Batch, AnotherVersionsCheckpointIsGoneBeforeThisVersionIsStored) {
    Service().Start();
    Service().SetTempVersion(kRemoteVersion - 1);
    writable.Write(DownloadManager::kCheckpointPath, DiffFileList().ToJson());
    const auto files = Offer({{"/1", "a"}, {"/2", "b"}});
    server.Serve("/2", {{.fault = Fault::Silence}});
    Manager().AddBatchDownload(files, Recorder(), FileType::NormalFile);
    ASSERT_TRUE(RunUntil([&] { return Service().GetTempVersion() == kRemoteVersion; }));
    EXPECT_FALSE(Checkpoint());
}

TEST_F(Batch, ABatchStartedFromTheCallbackIgnoresLateFilesOfTheOldOne) {
    Service().Start();
    const auto first = Offer({{"/a_late", "a"}, {"/bad", "b"}});
    server.Serve("/a_late", {{.body = "a", .fault = Fault::Silence}});
    server.ServeFile("/bad", "wrong");
    const auto start_second = [&](DownloadResult result, const auto&) {
        results.push_back(result);
        EXPECT_EQ(Manager().GetNeedDownCount(), 2);
        Manager().AddBatchDownload(Offer({{"/next", "c"}}), Recorder(), FileType::NormalFile);
        server.Release();
        EXPECT_TRUE(Eventually([&] { return log.Contains("HttpDownloadComplete: /a_late"); }));
    };
    Manager().AddBatchDownload(first, start_second, FileType::NormalFile);
    ASSERT_TRUE(AwaitResults(2));
    EXPECT_THAT(results, ElementsAre(MD5_NOT_MATCH, SUCCESS));
    EXPECT_EQ(writable.Read("next"), "c");
}

TEST_F(Batch, EmptyAndRepeatingListsComplete) {
    Service().Start();
    Manager().AddBatchDownload(Offer({}), Recorder(), FileType::ZipFile);
    Manager().AddBatchDownload({}, 0, Recorder(), FileType::NormalFile);
    EXPECT_THAT(results, ElementsAre(SUCCESS, SUCCESS));
    EXPECT_FALSE(archives || Manager().DownloadState());

    Offer({{"/b.zip", "b"}, {"/a.zip", "a"}});
    Manager().AddBatchDownload({"/b.zip", "a.zip", "b.zip"}, int64_t{3} << 30, Recorder(), FileType::ZipFile);
    EXPECT_EQ(Manager().TotalDownSize(), 3072);
    ASSERT_TRUE(AwaitResults(3));
    EXPECT_THAT(archives.value(), ElementsAre("/b.zip", "/a.zip"));
    EXPECT_EQ(writable.Read("a.zip"), "a");
    EXPECT_EQ(Service().GetLocalResMd5("/a.zip"), std::nullopt) << "archives get no row";
}

TEST_F(Batch, SizeAndSpeedAreMeasuredAfreshForEachBatch) {
    Time::Simulate(0.5);
    const std::map<std::string, Bytes> files = {{"/current", Bytes(20000, 'x')}, {"/never", "y"}};
    writable.Write("current", files.at("/current"));
    Service().UpdateRes("/current", kRemoteVersion, "");
    for (int batch = 0; batch < 2; ++batch) {
        Manager().AddBatchDownload(Offer(files), Recorder(), FileType::NormalFile);
        RunFrames(2);
        EXPECT_EQ(Manager().ShowDownSize(), 2.0f / 128);
        EXPECT_FLOAT_EQ(Manager().ShowDownSpeed(), 0.8f * 20 + 0.2f * 20 / 5);
    }
}

}  // namespace
}  // namespace vyr
