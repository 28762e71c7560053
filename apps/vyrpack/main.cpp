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
    // Both outputs are held for the whole run: the package may be the update's base. The last taken comes first, to
    // be released first: it may lie in a folder that was made for an earlier one.
    std::vector<std::shared_ptr<OutputHold>> holds;
    // The folders that no writer has spoken for yet, should the run fail.
    std::vector<std::string> unspoken;
    std::string staging;  // Whose writer speaks for it.
    try {
        // As an unset variable in a shell gives.
        if (base->count() > 0 && update.base_package.empty()) throw vyr::Error("--base names no folder");
        for (const CLI::Option* option : {update_folder, package_folder}) {
            if (option->count() == 0) continue;
            const std::string& folder = option == update_folder ? update.folder : package;
            if (folder.empty()) throw vyr::Error("{0} names no folder", option->get_name());
            CheckOutput(folder, context);
            holds.insert(holds.begin(), OutputHold::Take(folder));
            unspoken.push_back(folder);
        }
        if (holds.size() == 2 && holds[0] == holds[1]) throw vyr::Error("--package and --update name the same folder");
        const Release release(context, version);
        writing = true;
        // The update first: its base may be the package that is about to be replaced. Neither is committed before
        // both are written and read back.
        std::vector<std::unique_ptr<StagedOutput>> outputs;
        if (!update.folder.empty()) {
            staging = update.folder;
            outputs.push_back(StageUpdate(release, update));
        }
        if (!package.empty()) {
            staging = package;
            outputs.push_back(StagePackage(release, package));
        }
        std::vector<StagedOutput*> staged;
        for (const auto& output : outputs) staged.push_back(output.get());
        unspoken.clear();
        CommitTogether(staged);
        for (; told < notices.size(); ++told) std::printf("%s\n", notices[told].c_str());
        for (const StagedOutput* output : staged) {
            std::printf("%s: version %d, %d files written\n", output->Folder().c_str(), release.Version(),
                        output->Written());
        }
        return 0;
    } catch (const std::exception& failure) {
        // A writer's message ends by saying what became of its folder.
        for (const std::string& line : vyr::Split(failure.what(), '\n'))
            std::fprintf(stderr, "vyrpack: %s\n", line.c_str());
        if (!writing) {
            std::fprintf(stderr, "vyrpack: nothing was written\n");
        } else {
            // Those that the failing writer's message does not name: the run never came to them, or dropped them.
            std::error_code ignored;
            for (const std::string& folder : unspoken) {
                if (folder == staging) continue;
                const bool existed = std::filesystem::exists(folder, ignored);
                std::fprintf(stderr, "vyrpack: %s\n", DescribeUnchanged(folder, existed).c_str());
            }
        }
        return 1;
    }
}
