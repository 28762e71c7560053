/*
 * Lets a Lua script act as the game server. The script receives a global table, Server, for
 * packing, reading and sending messages, and defines handlers that are looked up by name at each
 * event. The constructor runs the script first and opens the port after it; from then on the owner
 * must keep calling Serve to move the network along. Message bodies pass through the codec's
 * static buffers, so one message is packed or read at a time.
 */
#include "tools/serve/game_server.h"

#include <filesystem>

#include "online/connection/protocal.h"
#include "online/connection/protocal_format.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/lua/glue.h"

namespace vyr::serve {
namespace {

constexpr int kBacklog = 64;

/// Takes a type, a format and the values, and gives the body.
int Pack(lua_State* L) {
    ProtocalFormat::WriteBegin(L);
    // Drops what WriteBegin returned, and then the type, so that the format comes first on the
    // stack for WriteFMT. When nothing is left, the message is a type alone.
    lua_pop(L, 1);
    lua_remove(L, 1);
    if (lua_gettop(L) > 0) ProtocalFormat::WriteFMT(L);
    // The buffer is larger than the message; only the written length belongs to it.
    lua::Push(L, Protocal::WriteBuffer().substr(0, Protocal::g_cur_write_length));
    return 1;
}

}  // namespace

GameServer::GameServer(const Options& options) {
    // Runs before the port opens, so the handlers exist before the first client, and a broken
    // script stops the start.
    RunScript(options.script);
    mNetwork.SetCallbacks({.accept = std::bind_front(&GameServer::OnConnect, this),
                           .receive = std::bind_front(&GameServer::OnMessage, this),
                           .disconnect = std::bind_front(&GameServer::OnDisconnect, this)});
    mNetwork.Start();
    std::optional<ConnectionId> listener = mNetwork.Listen(options.host, static_cast<uint16_t>(options.port), kBacklog);
    // Port 0 lets the system choose, so the real number has to be asked for below.
    if (!listener) listener = mNetwork.Listen(options.host, 0, kBacklog);
    if (!listener) throw Error("Cannot listen on {0}", options.host);
    mPort = mNetwork.ListeningPort(*listener);
}

void GameServer::RunScript(const std::string& path) {
    const lua::Table server = mLua.NewTable();
    server.Set("Pack", mLua.NewFunction(Pack));
    server.Set("Read", mLua.NewFunction(ProtocalFormat::ReadFMT));
    server.Set("Send", std::function([this](ConnectionId client, const Bytes& body) { mNetwork.Send(client, body); }));
    server.Set("Broadcast", std::function([this](const Bytes& body) {
                   for (const ConnectionId client : mClients) mNetwork.Send(client, body);
               }));
    server.Set("Disconnect", std::function([this](ConnectionId client) { mNetwork.Disconnect(client); }));
    // Set before the script runs, since its top level may already use the table.
    mLua.SetGlobal("Server", server);

    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The folder is captured by value, because the loader outlives this call.
    mLua.SetLoader([folder](const std::string& name) { return ReadFile(folder / name); });
    const std::optional<Bytes> script = ReadFile(path);
    if (!script) throw Error("Cannot read the script \"{0}\"", path);
    if (const lua::Outcome outcome = mLua.TryRun(*script, path); !outcome) throw Error(*outcome.error);
}

void GameServer::Serve(std::chrono::milliseconds limit) {
    mNetwork.Wait(limit);
    mNetwork.Update();
}

void GameServer::OnConnect(ConnectionId client) {
    // Added before the handler runs, so that a Broadcast from it reaches the new client too.
    mClients.insert(client);
    mLua.FindFunction("OnConnect")(client);
}

void GameServer::OnMessage(ConnectionId client, std::string_view body) {
    // Too short to hold a type, so it is dropped and the script hears nothing of it.
    if (std::ssize(body) < Protocal::kTypeSize) return;
    // Makes this body the one that Server.Read reads from, and sets the type passed on below. The
    // script should read it within the handler, as the next message takes its place.
    Protocal::TakeBody(body);
    mLua.FindFunction("OnMessage")(client, Protocal::g_read_msg_type);
}

void GameServer::OnDisconnect(ConnectionId client) {
    // Removed first, so that a Broadcast from the handler skips the client that has gone.
    mClients.erase(client);
    mLua.FindFunction("OnDisconnect")(client);
}

}  // namespace vyr::serve
