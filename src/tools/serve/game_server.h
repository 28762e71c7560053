#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <string>

#include "platform/lua/state.h"
#include "platform/native/net/network_manager.h"

namespace vyr::serve {

/// A game server for development, whose behaviour is a Lua script; "docs/content.md" tells how to write one. It speaks
/// through the client's own codec, so it shares that codec's buffers and its thread.
class GameServer {
public:
    struct Options {
        /// The path of the script, which can require the modules beside it.
        std::string script;
        std::string host = "127.0.0.1";
        /// Any free port is taken when this one is 0 or busy.
        int port = 0;
    };

    /// Runs the script and listens. Throws `Error` when either fails.
    explicit GameServer(const Options& options);

    int Port() const { return mPort; }
    /// Serves what there is, having waited for it no longer than `limit`. A script's error is logged.
    void Serve(std::chrono::milliseconds limit);

private:
    void RunScript(const std::string& path);
    void OnConnect(ConnectionId client);
    void OnMessage(ConnectionId client, std::string_view body);
    void OnDisconnect(ConnectionId client);

    NetworkManager mNetwork;
    std::set<ConnectionId> mClients;
    lua::State mLua;
    int mPort = 0;
};

}  // namespace vyr::serve
