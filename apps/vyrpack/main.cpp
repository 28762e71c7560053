#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "tools/pack/output_hold.h"
#include "tools/pack/package_writer.h"
#include "tools/pack/staged_folder.h"

int main(int argc, char** argv) {
    using namespace vyr::pack;

    PackContext context;
    std::optional<int> version;
    std::string package;
    UpdateOptions update;

    CLI::App app("Turns a game's content folder into a package, or into an update for one.", "vyrpack");
    app.add_option("content", context.content_folder, "The content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--add", context.added_folders, "A further content folder, packed together with the first")
        ->check(CLI::ExistingDirectory);
    app.add_option("--settings", context.settings_file,
                   "The client's settings, in place of the content's settings.json")
        ->check(CLI::ExistingFile);
    app.add_option("--version", version, "The resource version, in place of the one in package.json");
    CLI::Option_group& output = *app.add_option_group("Output");
    output.require_option(1, 2);
    CLI::Option* package_folder = output.add_option("--package", package, "Writes the package to this folder");
    CLI::Option* update_folder = output.add_option("--update", update.folder, "Adds an update to this served folder");
    const CLI::Option* base =
        app.add_option("--base", update.base_package, "The package that the first update starts from")
            ->needs(update_folder);
    app.add_flag("--zip", update.zip, "Writes zip packs too: of the update, and of each level")->needs(update_folder);
    CLI11_PARSE(app, argc, argv);
    // Content is converted once for each output, and each line is told once: a warning at once, a notice by the first
    // output that is written.
    std::set<std::pair<Told, std::string>> heard;
    std::vector<std::string> notices;
    size_t told = 0;
    Telling() = [&](Told kind, const std::string& line) {
        if (!heard.emplace(kind, line).second) return;
        if (kind == Told::kWarning) {
            std::fprintf(stderr, "vyrpack: warning: %s\n", line.c_str());
        } else {
            notices.push_back(line);
        }
    };
    bool writing = false;
    bool package_untouched = true;
    // Both outputs are held for the whole run: the package may be the update's base. The last taken comes first, to
    // be released first: it may lie in a folder that was made for an earlier one.
    std::vector<std::shared_ptr<OutputHold>> holds;
    try {
        // As an unset variable in a shell gives.
        if (base->count() > 0 && update.base_package.empty()) throw vyr::Error("--base names no folder");
        for (const CLI::Option* option : {update_folder, package_folder}) {
            if (option->count() == 0) continue;
            const std::string& folder = option == update_folder ? update.folder : package;
            if (folder.empty()) throw vyr::Error("{0} names no folder", option->get_name());
            CheckOutput(folder, context);
            holds.insert(holds.begin(), OutputHold::Take(folder));
        }
        if (holds.size() == 2 && holds[0] == holds[1]) throw vyr::Error("--package and --update name the same folder");
        const Release release(context, version);
        const auto report = [&](const std::string& folder, int count) {
            for (; told < notices.size(); ++told) std::printf("%s\n", notices[told].c_str());
            std::printf("%s: version %d, %d files written\n", folder.c_str(), release.Version(), count);
        };
        writing = true;
        // The update first: its base may be the package that is about to be replaced.
        if (!update.folder.empty()) report(update.folder, WriteUpdate(release, update));
        package_untouched = false;
        if (!package.empty()) report(package, WritePackage(release, package));
        return 0;
    } catch (const std::exception& failure) {
        // A writer's message ends by saying what became of its folder.
        for (const std::string& line : vyr::Split(failure.what(), '\n'))
            std::fprintf(stderr, "vyrpack: %s\n", line.c_str());
        if (!writing) {
            std::fprintf(stderr, "vyrpack: nothing was written\n");
        } else if (package_untouched && !package.empty()) {
            // The update failed, so the run never came to the package.
            std::error_code ignored;
            const bool existed = std::filesystem::exists(package, ignored);
            std::fprintf(stderr, "vyrpack: %s\n", DescribeUnchanged(package, existed).c_str());
        }
        return 1;
    }
}
