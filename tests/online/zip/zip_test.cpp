#include <gmock/gmock.h>

#include "online/zip/zip_package_manager.h"
#include "platform/engine/io/zip_writer.h"
#include "support/online_fixture.h"

namespace vyr {
namespace {

using enum ZipLoader::UnzipResult;
using testing::ElementsAre;

class Unzip : public testing::Test, public OnlineFixture {
protected:
    std::string Archive(const std::string& name, const std::vector<std::pair<std::string, Bytes>>& entries) {
        ZipWriter zip;
        for (const auto& [path, content] : entries) zip.Add(path, content, ZipWriter::Method::Store);
        zip.Save(writable.Path(name));
        return name;
    }
    void Queue(std::vector<std::string> archives) {
        ZipLoader::Instance().UnzipFile(std::move(archives), [this](auto result) { results.push_back(result); });
    }
    ZipLoader::UnzipResult Extract(std::vector<std::string> archives) {
        Queue(std::move(archives));
        EXPECT_TRUE(RunUntil([&] { return !results.empty(); }));
        return std::exchange(results, {}).at(0);
    }

    std::vector<ZipLoader::UnzipResult> results;
};

TEST_F(Unzip, OnlyListedNewerEntriesAreWrittenAndRecorded) {
    const Bytes large(2500000, 'x');
    Offer({{"/dir/large", large}, {"/empty", ""}, {"/current", "new"}});
    ResService::Instance().UpdateRes("/current", kRemoteVersion, "");
    EXPECT_EQ(Extract({Archive("a.zip", {{"dir/large", large}, {"empty", ""}, {"current", "new"}, {"unlisted", "?"}})}),
              Success);
    EXPECT_TRUE(writable.Read("dir/large") == large);
    EXPECT_EQ(writable.Read("empty"), "");
    EXPECT_FALSE(writable.Read("current") || writable.Read("unlisted"));
    EXPECT_EQ(ResService::Instance().GetLocalResMd5("/dir/large"), Util::MD5Buffer(large));
    EXPECT_EQ(ZipLoader::Instance().GetUnzipBytes(0), std::ssize(large));
    EXPECT_TRUE(log.Contains("ZipLoader unzip_finish\tresult[Success]"));
}

TEST_F(Unzip, AWrongEntryIsSkippedAndKeepsTheOldFile) {
    Offer({{"/a", "right"}, {"/b", "right"}});
    writable.Write("a", "old");
    EXPECT_EQ(Extract({Archive("a.zip", {{"a", "wrong"}, {"b", "right"}})}), ResMd5Error);
    EXPECT_EQ(writable.Read("a"), "old");
    EXPECT_EQ(writable.Read("b"), "right");
    EXPECT_TRUE(ResService::Instance().CheckIsNeedUpdate("a"));
}

TEST_F(Unzip, AWriteErrorOrAnEscapingNameSkipsTheRestOfItsArchive) {
    const std::string escaping = "../" + Split(package.Path(), '/').back() + "/planted";
    writable.Write("blocked/by a folder", "");
    for (const std::string& bad : {std::string("blocked"), escaping}) {
        const std::string later = Format("later{0}", bad.size());
        Offer({{"/" + bad, "1"}, {"/skipped", "2"}, {"/" + later, "3"}});
        EXPECT_EQ(Extract({Archive("a.zip", {{bad, "1"}, {"skipped", "2"}}), Archive("b.zip", {{later, "3"}})}),
                  ResWriteError);
        EXPECT_FALSE(writable.Read("skipped") || package.Read("planted"));
        EXPECT_EQ(writable.Read(later), "3");
    }
}

TEST_F(Unzip, AnUnreadableArchiveEndsTheRequest) {
    Offer({{"/a", "content"}});
    const std::string good = Archive("good.zip", {{"a", "content"}});
    writable.Write("cut.zip", writable.Read(good)->substr(0, 40));
    writable.Write("flipped.zip", ReplaceAll(*writable.Read(good), "content", "contend"));
    for (const char* bad : {"missing.zip", "cut.zip", "flipped.zip"})
        EXPECT_EQ(Extract({bad, good}), UnzipError) << bad;
    EXPECT_FALSE(writable.Read("a"));
}

TEST_F(Unzip, ACancelHoldsUntilTheNextRequestAndResultsComeOneToAFrame) {
    const std::string archive = Archive("a.zip", {{"a", "1"}});
    Offer({{"/a", "1"}});
    // Far more work than can be done before the flag is set.
    Queue(std::vector(100000, archive));
    ZipLoader::Instance().StopZipFile(true);
    ASSERT_TRUE(Eventually([&] { return log.Contains("result[UserCancel]"); }));
    Queue({archive});
    Queue({});
    ASSERT_TRUE(Eventually([&] { return log.Count("unzip_begin") == 3; }));
    RunFrames();
    EXPECT_THAT(results, ElementsAre(UserCancel));
    RunFrames();
    EXPECT_THAT(results, ElementsAre(UserCancel, Success));
}

TEST_F(Unzip, RequestsOfAWithdrawnRoundWriteNothingMoreAndAnswerNobody) {
    const std::string archive = Archive("a.zip", {{"a", "1"}});
    Offer({{"/a", "1"}, {"/b", "2"}});
    // The first holds the thread until the round has ended; the second has not begun by then.
    Queue(std::vector(100000, archive));
    Queue({Archive("b.zip", {{"b", "2"}})});
    ResService::Instance().StopDownloadOrWriteFile();
    ASSERT_TRUE(Eventually([&] { return log.Count("unzip_finish") == 2; }));
    RunFrames(3);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(writable.Read("b"));
    EXPECT_EQ(ResService::Instance().GetLocalDBResVersion("/b"), 0);
    // The next round is served as ever.
    EXPECT_EQ(Extract({"b.zip"}), Success);
    EXPECT_EQ(writable.Read("b"), "2");
}

TEST_F(Unzip, APackagedBundleIsDecipheredOncePerSource) {
    const std::string bundle = "assetbundle/android/a.abnd";
    const std::string copy = "android_zip/assetbundle/android/a.abnd";
    ZipPackageManager& bundles = ZipPackageManager::Instance();
    EXPECT_EQ(bundles.getResZipPath(bundle, false), std::nullopt);
    package.Write("assetbundle/android/a.bytes", Util::Decrypt("first", "key"));
    EXPECT_EQ(bundles.getResZipPath(bundle, false), std::nullopt) << "no key";

    ClientInfo::zipKey = "key";
    EXPECT_EQ(bundles.getResZipPath(bundle, false), Util::GetWritablePath(copy));
    ClientInfo::zipKey = "another, which would show if it were used";
    EXPECT_EQ(bundles.getResZipPath(bundle, true), Util::GetDownWritablePath(copy));
    EXPECT_EQ(writable.Read(copy), "first");

    const std::string source = package.Write("assetbundle/android/a.bytes", Util::Decrypt("later", ClientInfo::zipKey));
    std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) - std::chrono::hours(1));
    bundles.getResZipPath(bundle, false);
    EXPECT_EQ(writable.Read(copy), "later");
}

}  // namespace
}  // namespace vyr
