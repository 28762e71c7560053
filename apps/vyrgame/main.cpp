/*
 * Turns the command line into program options, runs the client with them, and replaces the process
 * with a fresh copy of itself if a restart was requested by the time the run ends. The flags write
 * straight into the options while parsing, so defaults are set before that.
 */
#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "client/shell/first_scene.h"
#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/engine/system/application.h"
#include "platform/host/program/program.h"

namespace {

using namespace vyr;

std::filesystem::path OwnPath() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

void ReadSize(const std::string& text, DisplayOptions& display) {
    const std::vector<std::string> sides = Split(text, 'x');
    // "1280x720" splits into two numbers; "1280" gives one part and "1x2x3" three, and both are
    // refused before anything is stored.
    if (sides.size() != 2 || !ParseInt(sides[0]) || !ParseInt(sides[1])) throw Error("--size must look like 1280x720");
    display.width = *ParseInt(sides[0]);
    display.height = *ParseInt(sides[1]);
    Image::CheckSize(display.width, display.height);
}

void DeclareFlags(CLI::App& flags, ProgramOptions& options) {
    // For a program at /a/bin/vyrgame this gives /a/sample/package, whatever the working directory
    // is.
    options.package_folder = OwnPath().parent_path().parent_path() / "sample/package";
    flags.add_option("--package", options.package_folder, "The game's packaged resources (default: the sample)")
        ->option_text("DIR");
    flags.add_option("--data", options.data_folder, "The writable folder (default: vyrgame in the XDG data folder)")
        ->option_text("DIR");
    flags.add_option("--settings", options.settings_file, "In place of the package's settings.json")
        ->option_text("FILE");
    flags
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { ReadSize(text, options.display); },
            "The screen in pixels (default: 1280x720)")
        ->option_text("WxH");
    flags.add_flag("--headless", options.display.headless, "No window and no sound card; the same pixels");
    flags.add_option("--frames", options.frames, "Quit after this many frames")
        ->check(CLI::Range(1, INT32_MAX))
        ->option_text("N");
    flags.add_option("--frame-time", options.frame_time, "Simulate the clock: each frame takes this many seconds")
        ->check(CLI::Range(1e-6, 3600.0))
        ->option_text("S");
    flags.add_option("--input", options.input_file, "Replay timed touches, keys and host messages")
        ->option_text("FILE");
    flags.add_option("--screenshot", options.screenshot_file, "Save the last frame as a PNG")->option_text("FILE");
}

void StartAgain(char** argv) {
    // Replacing the process discards stdio's buffers, so unwritten output would be lost without
    // this.
    std::fflush(nullptr);
    // A successful execv does not return, so the throw below is reached only on failure.
    execv(OwnPath().c_str(), argv);
    throw Error("cannot start again");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App flags("The client of vyrgame.", "vyrgame");
    try {
        ProgramOptions options;
        DeclareFlags(flags, options);
        flags.parse(argc, argv);
        RunProgram(options, BuildFirstScene);
        if (Application::RestartRequested()) StartAgain(argv);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& help) {
        // Asking for help throws a Success, which is also a std::exception, so this handler has to
        // come first; other parse errors take the one below.
        return flags.exit(help);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vyrgame: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
