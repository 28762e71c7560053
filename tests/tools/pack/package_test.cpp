/*
 * Packs small content folders, built in the tests from lists of paths and texts, by calling the
 * packing functions directly, and then reads the result back from temporary folders. A package
 * comes from Install or WritePackage, and a served folder from WriteUpdate. The Update tests must
 * pack their base first, because an update is measured against it. Version lists, read as maps
 * from path to version, md5 and size, show what went where. The ReadBack tests replace the
 * process-wide ReadingBack() hook, which runs between writing and committing, and Restore puts it
 * back so that later tests meet the usual check.
 */
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include <gmock/gmock.h>

#include "platform/base/json.h"
#include "platform/base/settings.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/io/zip_reader.h"
#include "platform/engine/io/zip_writer.h"
#include "support/content.h"
#include "support/restore.h"
#include "tools/pack/package_writer.h"
#include "tools/pack/scripts/script_package_writer.h"

namespace vyr::pack {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;
using testing::ThrowsMessage;

// The list of the files that the package holds itself. A file left for a later download is absent
// here, though RemoteList of the same package still names it.
VersionList LocalList(const TempFolder& package) {
    return ReadVersionList(package.Path("pack/rawpack/local_res.json"));
}

// Takes a package or a served folder, since both keep this list at the same path.
VersionList RemoteList(const TempFolder& folder) {
    return ReadVersionList(folder.Path("version/remote/android_remote_file.json"));
}

// Of the content, package.json is used up as the description, and `_shared/` and the dot file stay
// out. That leaves two plain files and one bundle. The other five paths expected below are the
// packer's own lists and version files.
TEST(Package, HoldsEachFileWhereTheClientLooksAndListsItsVersion) {
    TestContent content({{"package.json", R"({"version": 7})"},
                         {"misc/Textures/Light.txt", "abc"},
                         {"misc/PanelSetting.txt", "{}"},
                         {"_shared/unused.txt", "x"},
                         {"misc/.swap", "x"}});
    content.AddBundle("gui/Font/Title.abnd", {{"note.txt", "hi"}});
    TempFolder package;
    content.Install(package.Path());

    EXPECT_THAT(
        ListFiles(package.Path()),
        ElementsAre("assetbundle/android/gui/Font/title.abnd", "misc/PanelSetting.txt", "misc/Textures/light.txt",
                    "pack/rawpack/local_res.json", "version/level.txt", "version/remote/android_remain_file.json",
                    "version/remote/android_remote_file.json", "version/version.txt"));
    EXPECT_EQ(package.Read("version/version.txt"), "7");
    EXPECT_EQ(package.Read("version/level.txt"), "40");
    auto list = LocalList(package);
    // A file that is written under a lower-case name is listed under both spellings with its
    // folder's case kept, so Light.txt has two keys. PanelSetting.txt keeps its capitals on disk
    // and therefore has one.
    EXPECT_THAT(list, ElementsAre(Key("/assetbundle/android/gui/Font/Title.abnd"),
                                  Key("/assetbundle/android/gui/Font/title.abnd"), Key("/misc/PanelSetting.txt"),
                                  Key("/misc/Textures/Light.txt"), Key("/misc/Textures/light.txt")));
    // A reference into `list`, so the list has to stay alive in its own variable. The three values
    // checked are the md5 of "abc", the version 7 from package.json and the length of 3 bytes.
    const FileVersion& light = list["/misc/Textures/Light.txt"];
    EXPECT_EQ(std::tie(light.md5, light.version, light.size),
              std::make_tuple("900150983cd24fb0d6963f7d28e17f72", 7, 3u));
    // The name stored inside the bundle keeps the capitals of its source, although the file is
    // found under the lower-case path.
    EXPECT_EQ(AssetBundle::OpenFile(package.Path("assetbundle/android/gui/Font/title.abnd"))->Name(),
              "gui/Font/Title.abnd");
}

// The returned number counts packaged content and not the packer's lists: two text files and one
// bundle make 3 on the first run. The second run returns 1, because removing gone.txt is not
// counted and the bundle must come out byte for byte the same.
TEST(Package, RepackingTouchesOnlyWhatChanged) {
    TestContent content({{"a.txt", "1"}, {"gone.txt", "2"}, {"x.abnd/b.txt", "3"}});
    TempFolder package;
    package.Write("foreign.txt", "stays");
    EXPECT_EQ(WritePackage(content.Release(), package.Path()), 3);

    std::filesystem::remove(content.Path() + "/gone.txt");
    // Moves the source's time 99 hours back without touching its bytes. If file times went into
    // the bundle, it would count as changed and the second run would return 2.
    std::filesystem::last_write_time(content.Path() + "/x.abnd/b.txt",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(99));
    // In POSIX notation "XYZ-9" is nine hours east of UTC. Local times stored in the bundle would
    // differ from the first run's and make it look changed. tzset makes the C library take the new
    // value.
    setenv("TZ", "XYZ-9", 1);
    tzset();
    content.Add({{"a.txt", "changed"}});
    EXPECT_EQ(WritePackage(content.Release(), package.Path()), 1);
    EXPECT_EQ(package.Read("gone.txt"), std::nullopt);
    // The packer deletes gone.txt, which it had written itself, but leaves a file that was not
    // part of its earlier package.
    EXPECT_EQ(package.Read("foreign.txt"), "stays");
}

TEST(Package, BundleOrderFollowsTheNameThenTheOverrides) {
    // The asset that shares the bundle's name, compared without case, comes first, so "Hero.abnd"
    // starts with hero. With no such asset the object z stands before the texts a and hero, which
    // are in order of name.
    const ContentFiles files{{"a.txt", ""}, {"hero.txt", ""}, {"z.object.json", "{}"}};
    EXPECT_THAT(OpenBundle(files, "Hero.abnd")->AssetNames(), ElementsAre("hero", "a", "z"));
    EXPECT_THAT(OpenBundle(files, "other.abnd")->AssetNames(), ElementsAre("z", "a", "hero"));

    TestContent content({{"_shared/words.txt", "shared"}});
    // The bundle has the same three files and an included b.txt, whose bytes come from `_shared/`.
    // Its "order" names two of the four assets.
    content.Add(files, "x.abnd/")
        .Add({{"x.abnd/bundle.json", R"({"order": ["b", "hero"], "include": {"b.txt": "_shared/words.txt"}})"}});
    TempFolder package;
    content.Install(package.Path());
    const auto bundle = AssetBundle::OpenFile(package.Path("x.abnd"));
    // The named assets come first, in the order given, and the rest follow as they would without
    // "order": z, then a. The first asset is also the main one, so b's included text is what
    // MainAsset returns.
    EXPECT_THAT(bundle->AssetNames(), ElementsAre("b", "hero", "z", "a"));
    EXPECT_EQ(Cast<TextAsset>(bundle->MainAsset())->Data(), "shared");
}

// An error has to begin its complaint with the path of the file at fault, as the author of the
// content would look for it. The two file names that differ in case alone show that such a pair is
// refused, both as assets of one bundle and as plain files.
TEST(Package, BadContentIsNamedWithItsProblem) {
    // `file` ends with a colon and a space, so a longer path with the same beginning does not
    // match. `problem` is a part of the text that follows.
    const struct {
        ContentFiles files;
        const char* file;
        const char* problem;
    } cases[] = {
        {{{"x.abnd/a.object.json", "{"}}, "x.abnd/a.object.json: ", "Malformed JSON"},
        {{{"x.abnd/a.record.json", "{}"}}, "x.abnd/a.record.json: ", "\"class\""},
        {{{"x.abnd/a.txt", ""}, {"x.abnd/A.bytes", ""}}, "x.abnd: ", "two of the TextAsset"},
        {{{"x.abnd/bundle.json", R"({"order": ["b"]})"}}, "x.abnd/bundle.json: ", "no asset \"b\""},
        {{{"x.abnd/bundle.json", R"({"oder": []})"}}, "x.abnd/bundle.json: ", "unknown key"},
        {{{"x.abnd/bundle.json", R"({"include": {"a.txt": "lost.txt"}})"}}, "lost.txt: ", "cannot be read"},
        {{{"A.txt", ""}, {"a.txt", ""}}, "a.txt: ", "another file"},
        {{{"package.json", R"({"levels": {"50": []}})"}}, "package.json: ", "from 1 to 40"},
    };
    for (const auto& bad : cases) {
        // Both temporaries live until the end of the full expression, so the target folder still
        // exists while Install runs and is gone again before the next case.
        EXPECT_THAT([&] { TestContent(bad.files).Install(TempFolder().Path()); },
                    ThrowsMessage<Error>(AllOf(HasSubstr(bad.file), HasSubstr(bad.problem))));
    }
}

// Traces four files over two updates. Version 1 is the package, version 2 changes a.txt, and
// version 3 changes b.txt and adds new.txt, while c.txt stays as it was packed.
TEST(Update, FilesKeepTheVersionInWhichTheyLastChanged) {
    TestContent content({{"a.txt", "1"}, {"b.txt", "1"}, {"c.txt", "1"}});
    TempFolder package, served;
    content.Install(package.Path());
    // The package is the base against which changes are measured, and `served` receives the files
    // that differ from it.
    const UpdateOptions options{served.Path(), package.Path(), /*zip=*/true};

    content.Add({{"a.txt", "2"}});
    // New content under a version that the base already has is refused, since a client at version
    // 1 could not tell the two apart.
    EXPECT_THAT([&] { WriteUpdate(content.Release(1), options); }, ThrowsMessage<Error>(HasSubstr("out already")));
    EXPECT_EQ(WriteUpdate(content.Release(2), options), 1);
    content.Add({{"b.txt", "3"}, {"new.txt", "3"}});
    EXPECT_EQ(WriteUpdate(content.Release(3), options), 2);

    std::vector<int> versions;
    for (const auto& [path, file] : RemoteList(served)) versions.push_back(file.version);
    // In order of path the versions are a.txt 2, b.txt 3, c.txt 1 and new.txt 3. A file keeps its
    // old number through later updates, so a.txt is still at 2 after the third release.
    EXPECT_THAT(versions, ElementsAre(2, 3, 1, 3));
    EXPECT_EQ(served.Read("a.txt"), "2");
    // Unchanged since the package, so the served folder lists c.txt but does not hold it.
    EXPECT_EQ(served.Read("c.txt"), std::nullopt);
    EXPECT_EQ(served.Read("version/version.txt"), "3");
    const auto pack = ZipReader::FromFile(served.Path("zip/android_3.zip"));
    // The archive of version 3 holds what changed in that step, b.txt and new.txt, and not a.txt
    // from the step before.
    ASSERT_EQ(pack.Entries().size(), 2u);
    EXPECT_EQ(pack.Read(*pack.Find("new.txt")), "3");

    // The broken bundle comes together with a sound change, to show that the sound one is not
    // published alone.
    content.Add({{"a.txt", "4"}, {"z.abnd/bad.object.json", "{"}});
    EXPECT_THROW(WriteUpdate(content.Release(4), options), Error);
    EXPECT_EQ(served.Read("a.txt"), "2");
}

TEST(Update, ServesWhatAPartialPackageLeavesOut) {
    // late/last.txt matches both prefixes, "late/" of level 10 and "late/last" of level 40, and
    // ends up in level 40. The list of level 10 therefore holds late/a.txt alone.
    const TestContent content({{"package.json", R"({"levels": {"10": ["late/"], "40": ["late/last"]}})"},
                               {"early.txt", "1"},
                               {"late/a.txt", "2"},
                               {"late/last.txt", "3"}});
    TempFolder package, served;
    content.Install(package.Path());
    EXPECT_THAT(LocalList(package), ElementsAre(Key("/early.txt")));
    EXPECT_EQ(package.Read("late/a.txt"), std::nullopt);
    EXPECT_EQ(package.Read("version/level.txt"), "0");
    // The remote list names all three files, also the two that the package leaves out.
    EXPECT_EQ(RemoteList(package).size(), 3u);

    // Nothing changed since the package, yet 2 files are written: those that the package lacks
    // must be had from the served folder.
    EXPECT_EQ(WriteUpdate(content.Release(), {served.Path(), package.Path()}), 2);
    EXPECT_EQ(served.Read("late/a.txt"), "2");
    EXPECT_EQ(served.Read("version/remote/android_remain_file.json"), R"(["/late/a.txt","/late/last.txt"])");
    EXPECT_THAT(ReadVersionList(served.Path("version/remote/android_remote_file_10.json")),
                ElementsAre(Key("/late/a.txt")));
}

/// Every file below a folder, hidden ones too, with its content.
std::map<std::string, Bytes> FilesBelow(const std::string& folder) {
    std::map<std::string, Bytes> files;
    // The iterator yields folders too. They are recorded as "/", so that a folder left behind or
    // lost shows up in a comparison, and an unreadable file counts as empty.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files[entry.path().lexically_relative(folder).string()] =
            entry.is_directory() ? "/" : ReadFile(entry.path().string()).value_or("");
    }
    return files;
}

// Each case writes version 1 undisturbed, then writes version 2 while the hook damages the staged
// output just before the real check sees it. The check must fail, and everything in the temporary
// folder must equal what version 1 left.
TEST(ReadBack, AnOutputDamagedBeforeItsCommitFailsNamingTheFileAndStaysAsItWas) {
    namespace fs = std::filesystem;
    const Bytes scripts =
        WriteScriptPackage(std::vector<PackedFile>{{"lua_source/a.lua", "return 1"}}, Settings().script_package_seed);
    TestContent old_content({{"misc/news.txt", "old"}, {"misc/keep.txt", "same"}});
    TestContent new_content(
        {{"misc/news.txt", "new"}, {"misc/keep.txt", "same"}, {"scriptspak/android/core.pak", scripts}});
    old_content.AddBundle("model/Fox.abnd", {{"note.txt", "old"}});
    new_content.AddBundle("model/Fox.abnd", {{"note.txt", "new"}});
    const Release release = new_content.Release(2);
    // Replaced, never written over: a staged file may be a link to the old output's own.
    const auto replace = [](const std::string& path, const Bytes& bytes) {
        fs::remove(path);
        ReplaceFile(path, bytes);
    };
    // Puts nine bytes in place of the bundle and corrects md5 and size under both listed
    // spellings. Length and checksum then agree with the list, so the failure has to come from
    // opening the bundle.
    const auto bundle_with_list = [&](const std::string& whole) {
        const std::string bundle = whole + "/assetbundle/android/model/fox.abnd";
        replace(bundle, "not a zip");
        Json list = ParseJson(*ReadFile(whole + "/pack/rawpack/local_res.json"));
        for (const char* path : {"/assetbundle/android/model/Fox.abnd", "/assetbundle/android/model/fox.abnd"})
            list[path] = {{"md5", FileVersion::Of("not a zip", 2).md5}, {"version", 2}, {"size", 9}};
        replace(whole + "/pack/rawpack/local_res.json", WriteJson(list));
    };
    // The update's archive written anew, each entry through `entry`, which drops it by returning nothing.
    const auto rezip = [&](const std::function<std::optional<Bytes>(const std::string&, Bytes)>& entry) {
        // `entry` is captured by value because the parameter is gone when the returned function
        // runs. The other names are locals of the test and outlive the cases.
        return [&, entry](const std::string& whole) {
            const std::string path = whole + "/zip/android_2.zip";
            const ZipReader old_zip = ZipReader::FromFile(path);
            ZipWriter zip;
            for (const ZipEntry& file : old_zip.Entries()) {
                if (std::optional<Bytes> content = entry(file.name, old_zip.Read(file)))
                    zip.Add(file.name, std::move(*content));
            }
            // Written after the last entry has been read, because this removes the archive that is
            // being copied.
            replace(path, zip.ToBytes());
        };
    };
    // A script package deciphered with another seed than the package's settings give.
    const auto other_seed = [&](const std::string& whole) {
        // A well-formed script package, but made with the default seed plus one. The list is
        // corrected below to its md5 and size, so that only deciphering with the right seed can
        // tell the difference.
        const Bytes pak = WriteScriptPackage(std::vector<PackedFile>{{"lua_source/a.lua", "return 1"}},
                                             Settings().script_package_seed + 1);
        replace(whole + "/scriptspak/android/core.pak", pak);
        Json list = ParseJson(*ReadFile(whole + "/pack/rawpack/local_res.json"));
        const FileVersion version = FileVersion::Of(pak, 2);
        list["/scriptspak/android/core.pak"] = {{"md5", version.md5}, {"version", 2}, {"size", version.size}};
        replace(whole + "/pack/rawpack/local_res.json", WriteJson(list));
    };
    // `file` is the path that the error must name, relative to the output, and `damage` gets the
    // staging folder. "ne" against "new" gives the lengths 2 and 3, whereas "NEW" has the right
    // length and is caught by its md5.
    const struct {
        bool update;
        const char* file;
        std::function<void(const std::string& whole)> damage;
        const char* problem;
        bool zip = false;
    } cases[] = {
        {false, "misc/news.txt", [](const std::string& whole) { fs::remove(whole + "/misc/news.txt"); },
         "is missing from what was written"},
        {false, "misc/keep.txt", [](const std::string& whole) { fs::remove(whole + "/misc/keep.txt"); },
         "is missing from what was written"},
        {false, "misc/news.txt", [&](const std::string& whole) { replace(whole + "/misc/news.txt", "ne"); },
         "reads back with 2 bytes, but the list says 3"},
        {false, "misc/news.txt", [&](const std::string& whole) { replace(whole + "/misc/news.txt", "NEW"); },
         "reads back with the md5 "},
        {false, "assetbundle/android/model/fox.abnd", bundle_with_list, "does not open as a bundle"},
        {false, "scriptspak/android/core.pak", other_seed, "does not read as a script package with the package's seed"},
        {false, "version/version.txt", [&](const std::string& whole) { replace(whole + "/version/version.txt", "1"); },
         "does not read back as version 2"},
        {true, "misc/news.txt", [](const std::string& whole) { fs::remove(whole + "/misc/news.txt"); },
         "is missing from what was written"},
        {true, "misc/news.txt", [&](const std::string& whole) { replace(whole + "/misc/news.txt", "ne"); },
         "reads back with 2 bytes, but the list says 3"},
        {true, "assetbundle/android/model/fox.abnd",
         [&](const std::string& whole) { replace(whole + "/assetbundle/android/model/fox.abnd", "x"); },
         "reads back with 1 bytes"},
        {true, "zip/android_2.zip", rezip([](const std::string& name, Bytes content) {
             // Returning nothing drops this entry, so the archive is valid but lacks a file that
             // the update changed.
             return name == "misc/news.txt" ? std::nullopt : std::optional(std::move(content));
         }),
         "lacks /misc/news.txt", true},
        {true, "zip/android_2.zip", rezip([](const std::string& name, Bytes content) {
             // Same length as "new", so that the md5 has to show the difference.
             return std::optional<Bytes>(name == "misc/news.txt" ? "NEW" : std::move(content));
         }),
         "holds /misc/news.txt with the md5 ", true},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(std::string(bad.update ? "update: " : "package: ") + bad.file);
        const TempFolder out;
        const std::string folder = out.Path("output");
        if (bad.update) {
            WriteUpdate(old_content.Release(1), {folder, "", bad.zip});
        } else {
            WritePackage(old_content.Release(1), folder);
        }
        // Taken of the parent folder, so that staging left beside the output would also break the
        // comparison at the end.
        const auto before = FilesBelow(out.Path());
        const Restore hook(ReadingBack());
        // `check` copies the current hook before the assignment replaces it. Calling ReadingBack()
        // inside the lambda instead would call the lambda itself without end.
        ReadingBack() = [&, check = ReadingBack()](const ReadBack& output) {
            bad.damage(output.folder);
            check(output);
        };
        const auto write = [&] {
            if (bad.update) {
                WriteUpdate(release, {folder, "", bad.zip});
            } else {
                WritePackage(release, folder);
            }
        };
        // The message gives the path in the final output, not the one in staging where the damage
        // was done.
        EXPECT_THAT(write, ThrowsMessage<Error>(AllOf(HasSubstr(folder + '/' + bad.file + ": " + bad.problem),
                                                      testing::EndsWith(folder + " is left as it was"))));
        EXPECT_EQ(FilesBelow(out.Path()), before);
    }
}

TEST(ReadBack, AProgramThatCannotReadBackCommitsNothing) {
    TestContent content({{"misc/news.txt", "new"}});
    const TempFolder out;
    const std::string folder = out.Path("output");
    const Restore hook(ReadingBack());
    // Without a hook there is no check, and writing must fail rather than commit unchecked files.
    // The output did not exist before, hence "was not made" in place of "is left as it was".
    ReadingBack() = nullptr;
    EXPECT_THAT([&] { WritePackage(content.Release(1), folder); },
                ThrowsMessage<Error>(AllOf(HasSubstr("nothing in this program reads back what it wrote"),
                                           testing::EndsWith(folder + " was not made"))));
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace vyr::pack
