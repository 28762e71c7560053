/*
 * Makes all the art in one call and writes it to the folder named on the command line; an
 * exception becomes a line on stderr and exit status 1.
 */
#include <cstdio>

#include <CLI/CLI.hpp>

#include "tools/art/recipe.h"

int main(int argc, char** argv) {
    std::string folder;
    CLI::App app("Makes the sample game's pictures, models and sounds, as a content folder.", "sample_art");
    app.add_option("folder", folder, "Where to write them")->required();
    CLI11_PARSE(app, argc, argv);

    try {
        vyr::art::Recipe::MakeAll().WriteTo(folder);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "sample_art: %s\n", failure.what());
        return 1;
    }
}
