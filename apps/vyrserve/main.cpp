#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>

#include "tools/serve/update_server.h"

namespace {

/// Call it before any thread starts, so that these signals reach only `sigwait`.
sigset_t BlockQuitSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    vyr::serve::UpdateServer::Options options;
    CLI::App app("Serves a game to its clients during development, until it is interrupted.", "vyrserve");
    app.add_option("folder", options.folder, "An update or a package that vyrpack wrote")->required();
    app.add_option("--host", options.host, "The address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "The update server's port; any free one when it is 0 or busy")
        ->check(CLI::Range(0, 65535));
    CLI11_PARSE(app, argc, argv);

    try {
        const sigset_t quit_signals = BlockQuitSignals();
        const vyr::serve::UpdateServer server(options);
        std::printf("update_port %d\nconfig_url %s\n", server.Port(), server.ConfigUrl().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&quit_signals, &received);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vyrserve: %s\n", failure.what());
        return 1;
    }
}
