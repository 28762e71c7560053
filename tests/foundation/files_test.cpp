/*
 * Runs the path rules of Util and the reads, writes, copies and archives of FileHelperEx against
 * two folders: `package` for the files that come with the game and `writable` for downloaded or
 * written ones. The fixture's `log` shows what a failure reports, next to what it leaves on disk.
 * Steps within a test build on each other, since a file written or a call that failed earlier is
 * part of what later lines check.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "foundation/files/file_helper_ex.h"
#include "foundation/foundation_hooks.h"
#include "platform/engine/io/zip_writer.h"
#include "support/foundation_fixture.h"
#include "support/recording_host.h"
#include "support/unreadable_file.h"

namespace vyr {
namespace {

using namespace testing;

class Files : public Test, public FoundationFixture {};

TEST_F(Files, PathRulesKeepTheirSeams) {
    // A leading slash is added and pairs of slashes shrink in one pass without a second look, so
    // three in a row still leave two.
    EXPECT_EQ(Util::NormalizePath("a///b"), "/a//b");
    EXPECT_EQ(Util::NormalizePath("//a"), "/a");
    EXPECT_EQ(Util::StripFirstSplash("/a//b"), "a/b");
    EXPECT_EQ(Util::GetWritablePath(""), writable.Path() + "//");
    EXPECT_EQ(Util::GetAssetPath("/ui/x.abnd"), "assetbundle/android//ui/x.abnd");

    // Nothing is in the writable folder yet, so both lookups fall back to the package. An empty
    // file is enough to turn them.
    EXPECT_EQ(Util::GetReadablePath("x.txt"), package.Path("x.txt"));
    EXPECT_EQ(Util::GetDownStreamPath("x.txt"), package.Path("x.txt"));
    writable.Write("x.txt", "");
    EXPECT_EQ(Util::GetReadablePath("x.txt"), writable.Path() + "//x.txt");
    EXPECT_EQ(Util::GetDownStreamPath("x.txt"), "file:///" + writable.Path("x.txt"));

    FoundationHooks::Get().resource_server = [](bool backup) { return ResourceServer{backup ? "B" : "R", backup}; };
    EXPECT_EQ(Util::GetHTTPDownloadPath("a.txt", 7, false), "R//a.txt?v=7");
    EXPECT_EQ(Util::GetHTTPDownloadPath("a.txt", 7, true), "B/mobileclient_version_7//a.txt?v=7");
}

TEST_F(Files, TheFirstResolutionOfAUrlHoldsUntilTheMemoIsCleared) {
    EXPECT_EQ(Util::GetDownReadOnlyPath("a"), package.Path("a"));
    // Both lookups share one memo, so the package path found just before comes back here as well.
    EXPECT_EQ(Util::GetDownWritablePath("a"), package.Path("a"));
    Util::ClearUrlCache();
    EXPECT_EQ(Util::GetDownWritablePath("a"), "file:///" + writable.Path("a"));
}

TEST_F(Files, ReadsPreferTheDownloadedCopy) {
    package.Write("UI/main.txt", "\uFEFFpackaged");
    EXPECT_EQ(FileHelperEx::ReadAllText("UI/Main.TXT"), "\uFEFFpackaged");
    FileHelperEx::WriteAllText("UI/Main.TXT", "");
    // An empty download still counts as present and hides the packaged text.
    EXPECT_EQ(FileHelperEx::ReadAllBytes("UI/Main.TXT"), "");
    EXPECT_EQ(FileHelperEx::ReadAllTextInStreamingAsset("UI/Main.TXT"), "\uFEFFpackaged");

    EXPECT_EQ(FileHelperEx::ReadAllBytes("missing.txt"), std::nullopt);
    EXPECT_THROW(FileHelperEx::ReadAllText("missing.txt"), Error);
    EXPECT_THROW(FileHelperEx::ReadAllBytes("folder/"), Error);
}

TEST_F(Files, AnUnreadableDownloadGivesWayToThePackagedCopy) {
    package.Write("a.txt", "packaged");
    MakeUnreadableFile(writable.Path("a.txt"));
    EXPECT_EQ(FileHelperEx::ReadAllText("a.txt"), "packaged");
    EXPECT_THAT(log.Lines(), ElementsAre(StartsWith("Read File a.txt error, trying to read origin file: ")));
}

TEST_F(Files, TheHostIsAskedForTheLowerCaseFileName) {
    const RecordingHost host;
    // One leading slash goes and the file name is lowered. In "/A.B/A.B" the folder has the same
    // text as the file name and is lowered with it, while "UI" keeps its capitals.
    // "UI/PanelSetting.txt" passes unchanged.
    for (const char* path : {"/A.B/A.B", "//UI/X.txt", "UI/PanelSetting.txt"})
        FileHelperEx::ReadAllBytesInStreamingAsset(path);
    EXPECT_THAT(host.Lines(), ElementsAre(R"(readBytesFromAssets("a.b/a.b"))", R"(readBytesFromAssets("/UI/x.txt"))",
                                          R"(readBytesFromAssets("UI/PanelSetting.txt"))"));
}

TEST_F(Files, WritesMakeFoldersAndFailuresKeepTheOldContent) {
    const std::string target = writable.Path("a/b/c.bin");
    std::istringstream stream("skip:the rest");
    // Writing starts where the stream stands, so "skip:" is left out. The remaining 8 bytes go
    // through the 3-byte buffer as 3, 3 and 2.
    stream.ignore(5);
    char tiny[3];
    EXPECT_TRUE(FileHelperEx::WriteFile(stream, target, tiny));
    package.Write("p.txt", "packaged");
    EXPECT_TRUE(FileHelperEx::ExportFile("p.txt"));
    EXPECT_EQ(writable.Read("p.txt"), "packaged");

    stream.setstate(std::ios::badbit);
    EXPECT_FALSE(FileHelperEx::WriteFile(stream, target));
    EXPECT_FALSE(FileHelperEx::ExportFile("new/missing.txt"));
    // `target` is a file, so no folder can be made beneath it.
    EXPECT_FALSE(FileHelperEx::WriteFile("x", target + "/below"));
    FileHelperEx::WriteAllBytes("a/b", "over a folder");
    EXPECT_EQ(ReadFile(target), "the rest");
    EXPECT_FALSE(FolderExists(writable.Path("new")));
    EXPECT_THAT(
        log.Lines("Info"),
        ElementsAre(StartsWith("WriteFile error   file[" + target + "]   error["), StartsWith("WriteFile error"),
                    StartsWith("CreateParentDirectory error   file[" + target + "/below]    error["),
                    StartsWith("Write file a/b error: ")));
}

TEST_F(Files, CopiesAndConcatenationsReplaceOnlyWhenAllowedAndComplete) {
    const std::string one = writable.Write("one", "1");
    const std::string two = writable.Write("two", "2");
    const std::string out = writable.Path("out/file");
    EXPECT_TRUE(FileHelperEx::CopyFile(one, out, false));
    EXPECT_FALSE(FileHelperEx::CopyFile(two, out, false));
    EXPECT_FALSE(FileHelperEx::CopyFile(one + "x", out, true));

    // The calls consume the queue. The two that fail use up `two` and the missing file between
    // them, which leaves `two` and `one` for the third and gives "21".
    std::queue<std::string> sources({two, one + "x", two, one});
    EXPECT_FALSE(FileHelperEx::FileConcat(out, sources, false));
    EXPECT_FALSE(FileHelperEx::FileConcat(out, sources, true));
    EXPECT_EQ(ReadFile(out), "1");
    EXPECT_TRUE(FileHelperEx::FileConcat(out, sources, true));
    EXPECT_EQ(ReadFile(out), "21");
    EXPECT_THAT(log.Lines(), ElementsAre(StartsWith("CopyFile error    from[")));
}

TEST_F(Files, AFolderSurvivesZippingWithAFilter) {
    for (const char* name : {"in/a.txt", "in/b.png", "in/sub/c.txt"}) package.Write(name, name);
    const std::string zip = writable.Path("all.zip");
    ASSERT_TRUE(FileHelperEx::ZipDirtory(zip, package.Path("in/"), true, R"(\.txt$)"));
    ASSERT_TRUE(FileHelperEx::UnzipToDirectory(writable.Path("deep"), zip));
    EXPECT_EQ(writable.Read("deep/sub/c.txt"), "in/sub/c.txt");
    EXPECT_FALSE(writable.Read("deep/b.png"));

    // Without recursion `sub` is left out, and an empty filter lets the .png in.
    ASSERT_TRUE(FileHelperEx::ZipDirtory(zip, package.Path("in"), false, ""));
    ASSERT_TRUE(FileHelperEx::UnzipToDirectory(writable.Path("flat"), zip));
    EXPECT_EQ(writable.Read("flat/b.png"), "in/b.png");
    EXPECT_FALSE(FolderExists(writable.Path("flat/sub")));
}

TEST_F(Files, AnArchiveThatLeavesItsTargetExtractsNothing) {
    // Both names lead to the same place, `evil` directly in the writable folder: the first climbs
    // out of `out`, the second is absolute. One check after the loop therefore covers both.
    for (const std::string& name : {std::string("sub/../../evil"), writable.Path("evil")}) {
        ZipWriter archive;
        archive.Add("fine", "x");
        // The good entry comes first, so an empty target shows that one bad name keeps back the
        // entries before it too.
        archive.Add(name, "x");
        EXPECT_FALSE(FileHelperEx::UnzipToDirectory(writable.Path("out"), writable.Write("a.zip", archive.ToBytes())));
    }
    EXPECT_FALSE(writable.Read("evil"));
    EXPECT_TRUE(std::filesystem::is_empty(writable.Path("out")));
    EXPECT_EQ(log.Count("UnzipToDirectory  zipfile["), 2);
}

}  // namespace
}  // namespace vyr
