/*
 * Turns a release into the folder a client is installed with, or the one an update server serves.
 * Either is filled through `StagedOutput`: `Stage` runs a callback that writes into a staging
 * folder, `Check` hands the result to the `ReadingBack` hook, and `Commit` moves it into place.
 * The lists that one run leaves behind steer the next: a package run finds files to remove in
 * them, an update run finds what has changed. `CommitTogether` does the last two steps for several
 * outputs, which may be nested.
 */
#include "tools/pack/package_writer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/immortal.h"
#include "platform/base/number.h"
#include "platform/engine/io/zip_writer.h"
#include "tools/pack/level_packs.h"
#include "tools/pack/staged_folder.h"

namespace vyr::pack {
namespace {

constexpr char kLocalList[] = "/pack/rawpack/local_res.json";
constexpr char kVersionFile[] = "/version/version.txt";
constexpr char kLevelFile[] = "/version/level.txt";

// Writes what `Published::In` reads on the next update: the "remote_file" list and the version
// number. Both must describe the same release, or that update would compare against the wrong
// state.
void WriteRemoteLists(const Release& release, const VersionList& all, StagedFolder& folder) {
    for (const PackedFile& list : release.RemoteLists(all)) folder.WriteIfChanged('/' + list.path, list.data);
    folder.WriteIfChanged(kVersionFile, std::to_string(release.Version()));
}

/// What clients have, or can get, before an update.
struct Published {
    /// From a package or an update folder.
    static Published In(const std::string& folder) {
        // A version file that is missing or holds no number counts as version 0, which is below
        // any release's.
        return {ReadVersionList(folder + '/' + RemoteListPath("remote_file")),
                ParseInt(ReadFile(folder + kVersionFile).value_or("")).value_or(0)};
    }
    static Published Before(const UpdateOptions& options) {
        // The version file decides: once the update folder has one, the base package is no longer
        // looked at. With neither, the list is empty, so every file is new.
        if (FileExists(options.folder + kVersionFile)) return In(options.folder);
        return options.base_package.empty() ? Published{} : In(options.base_package);
    }

    VersionList files;
    int version = 0;
};

[[noreturn]] void RefuseVersion(const Published& before) {
    throw Error("version {0} is out already: an update needs a higher one", before.version);
}

// Packs the files whose last change is this version; one carried over from an earlier version is
// left out. A listed file may also be absent from the folder, when the base package already has it
// at this same version, and is then skipped.
void WriteZipPack(const Release& release, const VersionList& all, StagedFolder& folder) {
    ZipWriter pack;
    for (const auto& [path, file] : all) {
        if (file.version == release.Version() && folder.Exists(path)) pack.AddFile(path.substr(1), folder.Where(path));
    }
    pack.Save(folder.Writing('/' + ZipPackPath(release.Version())));
}

/// Whether `inner` is `outer` or lies below it, as the file system resolves both.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // Compares whole path components: from "/a/out", "/a/out/x" gives "x" and the folder itself
    // ".", both within, while "/a/out2" gives "../out2" and is not.
    const std::filesystem::path relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

/// Refuses a symlink in the content that leads to the output, or to a folder that holds it: each run would pack the
/// output into itself once more.
void RefuseLinksTo(const std::string& folder, const std::filesystem::path& output, const std::string& content) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The iterator does not descend through symlinks to folders, so each link is judged by where
    // it leads.
    for (auto it = fs::recursive_directory_iterator(content, error), end = fs::recursive_directory_iterator();
         !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with('.')) {
            it.disable_recursion_pending();  // Never packed.
            continue;
        }
        if (!it->is_symlink()) continue;
        std::error_code unresolved;
        const fs::path target = fs::canonical(it->path(), unresolved);
        if (unresolved) continue;  // Named when it is read.
        if (IsWithin(target, output)) throw Error("{0}: is a symlink into the output {1}", it->path().string(), folder);
        if (IsWithin(output, target)) {
            throw Error("{0}: is a symlink to {1}, which holds the output {2}", it->path().string(), target.string(),
                        folder);
        }
    }
}

}  // namespace

Hook<void(const ReadBack& output)>& ReadingBack() {
    return Immortal<Hook<void(const ReadBack& output)>>();
}

// Keeps a reference to the release, which must outlive this object because `Check` passes it on.
StagedOutput::StagedOutput(const std::string& folder, ReadBack::Kind kind, const Release& release)
    : mFolder(folder), mKind(kind), mRelease(release) {}

// Defined here, where `StagedFolder` is complete: the header only declares it, and the
// `unique_ptr` needs the full type to delete it.
StagedOutput::~StagedOutput() = default;

void StagedOutput::Stage(const std::function<std::pair<int, int>(StagedFolder&)>& stage) {
    std::error_code ignored;
    // Taken before staging starts, so that a later message can tell a folder left as it was from
    // one that was never made.
    mExisted = std::filesystem::exists(mFolder, ignored);
    try {
        mStaged = std::make_unique<StagedFolder>(mFolder);
        std::tie(mWritten, mVersionBefore) = stage(*mStaged);
    } catch (const std::exception& failure) {
        // Drops the staged files before the failure is reported. `Check` and `Commit` use
        // `mStaged` unguarded, so they may only follow a `Stage` that returned.
        mStaged.reset();
        throw Error("{0}\n{1}", failure.what(), DescribeUnchanged(mFolder, mExisted));
    }
}

void StagedOutput::Check() {
    // `CommitTogether` checks an output and later commits it, which calls this again; the flag
    // keeps the read-back to one.
    if (std::exchange(mChecked, true)) return;
    mStaged->Check([&](const std::string& whole) {
        // A program that links no reader cannot vouch for what it wrote, so it commits nothing.
        if (!ReadingBack()) throw Error("{0}: nothing in this program reads back what it wrote", mFolder);
        ReadingBack()({mKind, whole, mFolder, mRelease, mVersionBefore});
    });
}

void StagedOutput::Commit() {
    Check();
    // Set after the check but before the move: a failed check leaves it false, a failed move
    // leaves it true.
    mCommitted = true;
    mStaged->Commit();
}

void CommitTogether(const std::vector<StagedOutput*>& outputs) {
    namespace fs = std::filesystem;
    // Resolves symlinks as far as the path exists, so an output that is still to be made can be
    // compared too.
    const auto place = [](const StagedOutput* output) {
        return fs::weakly_canonical(fs::absolute(output->Folder())).lexically_normal();
    };
    // A path counts as within itself, so an output must be kept from matching itself.
    const auto inside = [&](const StagedOutput* inner, const StagedOutput* outer) {
        return inner != outer && IsWithin(place(inner), place(outer));
    };
    // Inner ones first: an outer one carries what they hold once it is read back.
    std::vector<StagedOutput*> order = outputs;
    std::ranges::stable_sort(order, inside);
    const StagedOutput* failed = nullptr;
    try {
        // For outputs "srv" and "srv/pkg", "srv/pkg" is checked and committed here, then "srv" is
        // checked; "srv" itself is committed in the second loop.
        for (StagedOutput* output : order) {
            failed = output;
            output->Check();
            if (std::ranges::any_of(order, [&](StagedOutput* other) { return inside(output, other); }))
                output->Commit();
        }
        for (StagedOutput* output : order) {
            failed = output;
            if (!output->Committed()) output->Commit();
        }
    } catch (const std::exception& failure) {
        std::string message = failure.what();
        for (const StagedOutput* output : order) {
            // The failed output's own message already ends with the line about its folder.
            if (output == failed) continue;
            message += '\n' + (output->Committed() ? Format("{0} was written", output->Folder())
                                                   : DescribeUnchanged(output->Folder(), output->Existed()));
        }
        throw Error("{0}", message);
    }
}

void CheckOutput(const std::string& folder, const PackContext& context) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
        throw Error("{0}: is a file, not a folder", folder);
    const fs::path output = fs::weakly_canonical(fs::absolute(folder)).lexically_normal();
    for (const std::string& content : context.Folders()) {
        const fs::path source = fs::weakly_canonical(fs::absolute(content)).lexically_normal();
        // The same folder for both is caught here, since a path lies within itself.
        if (IsWithin(output, source)) throw Error("{0}: lies inside the content folder {1}", folder, content);
        if (IsWithin(source, output)) throw Error("{0}: holds the content folder {1}", folder, content);
    }
    for (const std::string& content : context.Folders()) RefuseLinksTo(folder, output, content);
}

int WritePackage(const Release& release, const std::string& folder) {
    const std::unique_ptr<StagedOutput> output = StagePackage(release, folder);
    output->Commit();
    return output->Written();
}

int WriteUpdate(const Release& release, const UpdateOptions& options) {
    const std::unique_ptr<StagedOutput> output = StageUpdate(release, options);
    output->Commit();
    return output->Written();
}

std::unique_ptr<StagedOutput> StagePackage(const Release& release, const std::string& folder) {
    auto output = std::make_unique<StagedOutput>(folder, ReadBack::Kind::kPackage, release);
    output->Stage([&](StagedFolder& staged) {
        // Read from the real folder, so it tells what the last committed run put there.
        const VersionList earlier =
            FileExists(folder + kLocalList) ? ReadVersionList(folder + kLocalList) : VersionList();
        VersionList all;
        VersionList packaged;
        std::set<std::string> on_disk;
        int written = 0;
        release.ForEachFile([&](const PackedFile& file) {
            // Computed before `AsPackaged` may scramble the data, so the lists hold the checksum
            // of the plain content.
            const auto version = FileVersion::Of(file.data, release.Version());
            // A file with a level is left out of the package and its local list, but still goes
            // into the remote lists.
            const bool included = !release.LevelOf('/' + file.path);
            for (const std::string& path : ResourcePaths(file.path)) {
                all[path] = version;
                if (included) packaged[path] = version;
            }
            if (!included) return;
            const PackedFile stored = release.AsPackaged(file);
            on_disk.insert('/' + stored.path);
            written += staged.WriteIfChanged('/' + stored.path, stored.data);
        });
        for (const auto& [path, version] : earlier) {
            // An earlier run may have stored a bundle plain or scrambled. If "/x/a.abnd" is now
            // stored as "/x/a.bytes", only the plain one is missing from `on_disk` and is removed.
            // A file that has gained a level since goes the same way.
            for (const std::string& form : {PackagedPath(path), ScrambledPath(PackagedPath(path))}) {
                if (!on_disk.contains(form)) staged.Remove(form);
            }
        }
        staged.WriteIfChanged(kLocalList, ToJson(packaged));
        staged.WriteIfChanged(kLevelFile, std::to_string(release.IsPartial() ? 0 : Release::kFullLevel));
        WriteRemoteLists(release, all, staged);
        return std::pair(written, 0);
    });
    return output;
}

std::unique_ptr<StagedOutput> StageUpdate(const Release& release, const UpdateOptions& options) {
    auto output = std::make_unique<StagedOutput>(options.folder, ReadBack::Kind::kUpdate, release);
    output->Stage([&](StagedFolder& staged) {
        const Published before = Published::Before(options);
        // An equal version passes here, so a run may be repeated; it is refused below at the first
        // file that differs. With version 5 out, 4 always fails, and 5 passes only with unchanged
        // content.
        if (release.Version() < before.version) RefuseVersion(before);
        VersionList all;
        int published = 0;
        release.ForEachFile([&](const PackedFile& file) {
            const auto version = FileVersion::Of(file.data, release.Version());
            for (const std::string& path : ResourcePaths(file.path)) {
                const auto known = before.files.find(path);
                const bool changed = known == before.files.end() || known->second.md5 != version.md5;
                if (changed && release.Version() == before.version) RefuseVersion(before);
                // A file listed at version 3 with the same checksum stays at 3 in release 5, so it
                // is not offered as new.
                all[path] = changed ? version : known->second;
                // Packages lack files with a level, so the folder must hold these even when
                // unchanged. Other unchanged files are not copied.
                if (changed || (release.LevelOf(path) && !staged.Exists(path))) {
                    staged.Write(path, file.data);
                    ++published;
                }
            }
        });
        // Comes after the loop, since it picks from the finished list and the files staged so far.
        if (options.zip) WriteZipPack(release, all, staged);
        // A list that is out must not go stale.
        if ((options.zip && release.IsPartial()) || staged.Exists(kLevelPackList))
            WriteLevelPacks(release, all, staged);
        WriteRemoteLists(release, all, staged);
        return std::pair(published, before.version);
    });
    return output;
}

}  // namespace vyr::pack
