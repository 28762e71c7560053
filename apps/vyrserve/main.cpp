/*
 * Runs an update server, and a Lua game server beside it when a script is given, until SIGINT or
 * SIGTERM arrives. The signals are blocked first and then collected by the main thread, which also
 * drives the game server between checks. The ports and the configuration address go to stdout
 * before the wait begins.
 */
#include <csignal>
#include <cstdio>
#include <optional>

#include <CLI/CLI.hpp>

#include "tools/serve/game_server.h"
#include "tools/serve/update_server.h"

namespace {

/// Call it before any thread starts, so that these signals reach only `WaitForQuit`.
sigset_t BlockQuitSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, which is why the order matters.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

/// Meanwhile the game server, if there is one, has this thread.
void WaitForQuit(const sigset_t& signals, std::optional<vyr::serve::GameServer>& game) {
    const timespec at_once{};
    // A negative result means that no signal was taken. With a game server the zero timeout makes
    // this a poll between calls to Serve; without one, the null timeout sleeps until a signal
    // comes.
    while (sigtimedwait(&signals, nullptr, game ? &at_once : nullptr) < 0) {
        if (game) game->Serve(std::chrono::milliseconds(100));
    }
}

}  // namespace

int main(int argc, char** argv) {
    vyr::serve::UpdateServer::Options options;
    vyr::serve::GameServer::Options game_options;
    CLI::App app("Serves a game to its clients during development, until it is interrupted.", "vyrserve");
    app.add_option("folder", options.folder, "An update or a package that vyrpack wrote")->required();
    app.add_option("--host", options.host, "The address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "The update server's port; any free one when it is 0 or busy")
        ->check(CLI::Range(0, 65535));
    app.add_flag("--zip-only", options.reply.zip_only, "Offers zip packs alone, and hosts no single resource file");
    bool no_list_checksums = false;
    app.add_flag("--no-list-checksums", no_list_checksums,
                 "Leaves the checksums and sizes of the two lists out of the configuration reply");
    CLI::Option* script = app.add_option("--game-script", game_options.script, "Also runs this Lua game server");
    app.add_option("--game-port", game_options.port, "The game server's port; any free one when it is 0 or busy")
        ->check(CLI::Range(0, 65535))
        ->needs(script);
    CLI11_PARSE(app, argc, argv);
    options.reply.list_checksums = !no_list_checksums;

    try {
        const sigset_t quit_signals = BlockQuitSignals();
        const vyr::serve::UpdateServer server(options);
        std::optional<vyr::serve::GameServer> game;
        // True only if --game-script was given; otherwise the optional stays empty and the loop in
        // WaitForQuit just sleeps.
        if (*script) {
            game_options.host = options.host;
            std::printf("game_port %d\n", game.emplace(game_options).Port());
        }
        std::printf("update_port %d\nconfig_url %s\n", server.Port(), server.ConfigUrl().c_str());
        // Stdout is fully buffered when it is a pipe, so a program that reads the ports from it
        // would otherwise see nothing during the wait.
        std::fflush(stdout);
        WaitForQuit(quit_signals, game);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vyrserve: %s\n", failure.what());
        return 1;
    }
}
