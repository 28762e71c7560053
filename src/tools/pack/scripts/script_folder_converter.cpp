// A folder named as one of the client's five script packages becomes that package. Its files are the scripts:
// "core.pak/ui/bag.lua" is the module "ui.bag".

#include <algorithm>
#include <map>

#include "client/core/script/script_package.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/settings.h"
#include "platform/engine/system/application.h"
#include "tools/pack/scripts/script_package_writer.h"

namespace vyr::pack {
namespace {

/// Where the script packages are, and the only folder where the client reads them.
constexpr std::string_view kScriptsFolder = "scriptspak/";

std::string PackagesFolder() {
    return Format("{0}{1}/", kScriptsFolder, Application::kPlatformWord);
}

std::vector<PackedFile> ReadScripts(const std::string& folder) {
    std::vector<PackedFile> scripts;
    for (const std::string& name : ListFiles(folder)) {
        Bytes content = Source{folder + '/' + name}.Read();
        scripts.push_back({std::string(ScriptPackage::kScriptFolder) + name, std::move(content)});
    }
    return scripts;
}

/// The client stops reading at a package that repeats a path.
void RefuseRepeatedScripts(const std::string& parent) {
    std::map<std::string, std::string_view> owners;
    for (const std::string_view package : ScriptPackage::pak_files) {
        const std::string folder = parent + std::string(package);
        if (!FolderExists(folder)) continue;
        for (const std::string& name : ListFiles(folder)) {
            const auto [owner, is_new] = owners.emplace(name, package);
            if (!is_new) throw Error("{0} is in both {1} and {2}", name, owner->second, package);
        }
    }
}

/// With its closing "/"; empty for a bare name.
std::string ParentOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

/// The script that the client starts from. It looks for it by this name in any package, as `require` looks for a
/// module, so a name that differs only in case is never run.
constexpr std::string_view kMainScript = "main.lua";

/// Whether one of the packages beside `source`, in any content folder, has the script at its top.
bool AnyHasMain(const Source& source, const PackContext& context) {
    const auto has_main = [&](std::string_view package) {
        const std::string path = ParentOf(source.name) + std::string(package) + '/' + std::string(kMainScript);
        return std::ranges::any_of(context.Folders(),
                                   [&](const std::string& folder) { return FileExists(folder + '/' + path); });
    };
    return std::ranges::any_of(ScriptPackage::pak_files, has_main);
}

void RefuseMiscasedMain(const Source& source, const PackContext& context) {
    const std::vector<std::string> names = ListFiles(source.path);
    const auto miscased = std::ranges::find_if(
        names, [](const std::string& name) { return name != kMainScript && ToLower(name) == kMainScript; });
    if (miscased != names.end() && !AnyHasMain(source, context)) {
        throw Error("{0} is never run: the client starts from {1}, in lower case", *miscased, kMainScript);
    }
}

/// Without it the client runs no script at all.
void RefuseMissingMain(const Source& source, const PackContext& context) {
    if (AnyHasMain(source, context)) return;
    throw Error("no script package has {0} at its top, as in {1}: the client starts from there", kMainScript,
                Format("{0}{1}/{2}", ParentOf(source.name), ScriptPackage::pak_files.back(), kMainScript));
}

std::vector<PackedFile> ConvertScriptFolder(const Source& source, const PackContext& context) {
    const auto& packages = ScriptPackage::pak_files;
    const std::string parent = ParentOf(source.path);
    const std::string own_name = source.path.substr(parent.size());
    if (std::ranges::count(packages, own_name) == 0) throw Error("the client reads no script package of that name");
    const std::string destination = ParentOf(source.name);
    if (destination != PackagesFolder()) {
        throw Error("is a script package outside {0}, where the client reads them", PackagesFolder());
    }
    RefuseMiscasedMain(source, context);

    const Settings settings = FileExists(context.settings_file) ? Settings::Load(context.settings_file) : Settings();
    const uint32_t seed = settings.script_package_seed;
    std::vector<PackedFile> files{{destination + own_name, WriteScriptPackage(ReadScripts(source.path), seed)}};

    // The first folder does what is done once for all five. The client needs them all, so those not given are empty.
    const auto has_folder = [&](std::string_view name) { return FolderExists(parent + std::string(name)); };
    if (*std::ranges::find_if(packages, has_folder) != own_name) return files;
    RefuseRepeatedScripts(parent);
    RefuseMissingMain(source, context);
    for (const std::string_view name : packages) {
        if (has_folder(name) || FileExists(parent + std::string(name))) continue;
        files.push_back({destination + std::string(name), WriteScriptPackage({}, seed)});
    }
    return files;
}

/// The scripts below the packages' folder that the client runs as files of their own.
constexpr std::string_view kOwnScripts[] = {"scriptspak/engineconfig.lua", "scriptspak/engineconfig_debug.lua"};

/// A script outside the packages is copied. The client never runs one below the packages' folder but its own.
std::vector<PackedFile> CopyScript(const Source& source, const PackContext&) {
    const std::string name = ToLower(source.name);
    if (name.starts_with(kScriptsFolder) && std::ranges::count(kOwnScripts, name) == 0) {
        throw Error("is in no script package, the folders {0}*.pak/, so the client never runs it", PackagesFolder());
    }
    Bytes content = source.Read();
    return {{source.name, std::move(content)}};
}

const FileConverter kScriptFolders(".pak/", ConvertScriptFolder);
const FileConverter kLooseScripts(".lua", CopyScript);

}  // namespace
}  // namespace vyr::pack
