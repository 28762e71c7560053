/*
 * Times the Lua message codec and the receiving path of the network manager, each against bare
 * code that does the same job. The codec pair runs the same Lua loops over two sets of functions.
 * The receiving pair shares a fixture in which a thread pours a prepared stream into a socket
 * while the reader works until the script has counted every body. Buffers, read positions and the
 * count are global state, so each loop must rewind or reset them before it starts over.
 */
#include <cstring>
#include <thread>

#include <lua.hpp>

#include "client/core/script/lua_script_mgr.h"
#include "comparison.h"
#include "online/connection/net_manager.h"
#include "online/connection/protocal.h"
#include "online/connection/protocal_analyze.h"
#include "online/glue/glue.h"
#include "platform/lua/state.h"
#include "support/foundation_fixture.h"
#include "support/tcp_peer.h"

namespace vyr {
namespace {

// The codec, against functions that know the one format, take the same arguments and check nothing.

namespace minimal {

constexpr size_t kTextWidth = 16;
// Nothing checks this bound. One message takes 42 bytes: 4 for the type, then 4, 2, 16, 4, 8 and 4
// for the fields.
char sBuffer[256];
size_t sPosition = 0;

template <class T>
void Put(T value) {
    // Fields are packed without padding, so the float lies at offset 26, where a plain typed store
    // would be misaligned.
    std::memcpy(sBuffer + sPosition, &value, sizeof value);
    sPosition += sizeof value;
}

template <class T>
void Push(lua_State* L) {
    T value;
    std::memcpy(&value, sBuffer + sPosition, sizeof value);
    sPosition += sizeof value;
    lua_pushnumber(L, value);
}

int WriteBegin(lua_State* L) {
    // One expression clears the bytes up to the old position and moves back to the start. The
    // zeros matter: WriteFields copies just the six bytes of "a name" and relies on the other ten
    // being zero already.
    std::memset(sBuffer, 0, std::exchange(sPosition, 0));
    Put(static_cast<uint32_t>(lua_tonumber(L, 1)));
    lua_pushinteger(L, 0);
    return 1;
}

int WriteFields(lua_State* L) {
    size_t format_length, text_length;
    // The format is fetched for the same argument work as in the codec, but the fields below are
    // fixed, so it must stay "iHs16fdI" in both scripts.
    lua_tolstring(L, 1, &format_length);
    Put(static_cast<int32_t>(lua_tonumber(L, 2)));
    Put(static_cast<uint16_t>(lua_tonumber(L, 3)));
    const char* text = lua_tolstring(L, 4, &text_length);
    std::memcpy(sBuffer + sPosition, text, std::min(text_length, kTextWidth));
    sPosition += kTextWidth;
    Put(static_cast<float>(lua_tonumber(L, 5)));
    // The type is deduced from the argument: a Lua number is a double, so this writes eight bytes.
    Put(lua_tonumber(L, 6));
    Put(static_cast<uint32_t>(lua_tonumber(L, 7)));
    lua_pushinteger(L, static_cast<lua_Integer>(format_length));
    return 1;
}

int ReadFields(lua_State* L) {
    lua_tostring(L, 1);
    Push<int32_t>(L);
    Push<uint16_t>(L);
    // A text that fills all sixteen bytes has no terminator, so the search for one stops at the
    // width.
    lua_pushlstring(L, sBuffer + sPosition, strnlen(sBuffer + sPosition, kTextWidth));
    sPosition += kTextWidth;
    Push<float>(L);
    Push<double>(L);
    Push<uint32_t>(L);
    return 6;
}

}  // namespace minimal

int RewindMinimal(lua_State*) {
    // Reading starts behind the message type, which ReadFields does not expect.
    minimal::sPosition = Protocal::kTypeSize;
    return 0;
}

int RewindCodec(lua_State*) {
    Protocal::g_read_msg_length = Protocal::kTypeSize;
    return 0;
}

// The functions are looked up once, outside the returned closure, so the timed loop calls them
// through locals.
constexpr const char* kWriteLoop = R"(
    local begin, write = Protocal.WriteBegin, Protocal.WriteFMT
    return function()
        for i = 1, 1000 do
            begin(1001)
            write("iHs16fdI", -i, 65535, "a name", 0.5, 0.25, i)
        end
    end)";

// One message is written up front and read a thousand times. The codec needs its written buffer
// assigned as the one to read. The minimal functions share one buffer, and for them both names are
// nil, so the assignment changes nothing.
constexpr const char* kReadLoop = R"(
    Protocal.WriteBegin(1001)
    Protocal.WriteFMT("iHs16fdI", -1, 65535, "a name", 0.5, 0.25, 1)
    Protocal.g_read_msg = Protocal.g_write_msg
    local rewind, read = Rewind, Protocal.ReadFMT
    return function()
        for i = 1, 1000 do
            rewind()
            local a, b, name, c, d, e = read("iHs16fdI")
        end
    end)";

void RunLoop(benchmark::State& state, lua::State& lua, const char* chunk) {
    // Running the chunk only prepares the loop. The function it returns is what gets timed.
    const lua::Function loop = lua.Run(chunk).value().at(0).AsFunction();
    for (auto _ : state) loop();
}

auto WithCodec(const char* chunk) {
    return [chunk](benchmark::State& state) {
        lua::State lua;
        ProtocalWrap(lua);
        lua_register(lua.Native(), "Rewind", RewindCodec);
        RunLoop(state, lua, chunk);
    };
}

auto WithMinimalFunctions(const char* chunk) {
    return [chunk](benchmark::State& state) {
        const luaL_Reg functions[] = {{"WriteBegin", minimal::WriteBegin},
                                      {"WriteFMT", minimal::WriteFields},
                                      {"ReadFMT", minimal::ReadFields},
                                      {}};
        lua::State lua;
        luaL_register(lua.Native(), "Protocal", functions);
        // Registering leaves the library table on the stack.
        lua_pop(lua.Native(), 1);
        lua_register(lua.Native(), "Rewind", RewindMinimal);
        RunLoop(state, lua, chunk);
    };
}

const bench::Comparison kWrite("online/write a message", 1.5, WithCodec(kWriteLoop), WithMinimalFunctions(kWriteLoop));
const bench::Comparison kRead("online/read a message", 1.5, WithCodec(kReadLoop), WithMinimalFunctions(kReadLoop));

// Receiving, against a loop on `recv` that makes the same Lua call.

constexpr int kBodies = 200'000;
constexpr size_t kBodySize = 64;

/// A server with a stream of bodies ready, and a script that counts them.
struct Flood {
    Flood() {
        // A body is a four-byte number and sixty fillers, 64 bytes in all. With the length in
        // front a frame takes 68, so the stream is 13.6 million bytes, built once and sent anew in
        // each iteration.
        for (int i = 0; i < kBodies; ++i) stream += TcpPeer::Frame(TcpPeer::Word(i) + Bytes(kBodySize - 4, 'x'));
        LuaScriptMgr::Instance().DoString("count = 0 function OnNetRecv(type, id) count = count + 1 end");
    }

    std::jthread Pour() {
        // The count is reset before the thread starts, so no new body can arrive ahead of the
        // reset. The returned thread uses this object and joins when destroyed, so it must go
        // first.
        LuaScriptMgr::Instance().State().SetGlobal("count", 0);
        return std::jthread([this] { server.Send(stream); });
    }
    static bool IsOver() { return LuaScriptMgr::Instance().State().Globals().Get<int>("count") == kBodies; }

    GameFolders folders;
    TcpPeer server;
    Bytes stream;
};

void ReceiveThroughManager(benchmark::State& state) {
    Flood flood;
    ProtocalAnalyze::RegisterRecvCallback();
    NetManager& net = NetManager::Instance();
    net.OnInit();
    net.Start();
    net.Connect(TcpPeer::kAddress, flood.server.Port(), 0);
    flood.server.Accept();
    for (auto _ : state) {
        const std::jthread sender = flood.Pour();
        while (!flood.IsOver()) {
            net.Update();
            std::this_thread::yield();  // On a busy machine, polling would keep the sender waiting.
        }
    }
    net.Stop();
}

void ReceivePlainly(benchmark::State& state) {
    Flood flood;
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(flood.server.Port()), {htonl(TcpPeer::kAddress)}};
    if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address)) throw Error("Cannot connect");
    // The system completes a connection to a listening socket by itself, so one thread can connect
    // first and accept afterwards.
    flood.server.Accept();
    lua_State* L = LuaScriptMgr::Instance().GetL();
    const int receiver = LuaScriptMgr::Instance().GetLuaReference("OnNetRecv");
    Bytes buffer(Protocal::kBufferSize, 0);
    for (auto _ : state) {
        const std::jthread sender = flood.Pour();
        for (size_t held = 0; !flood.IsOver();) {
            // New bytes go behind the part of a frame left over from the last call.
            held += recv(client, &buffer[held], buffer.size() - held, 0);
            size_t at = 0;
            // Eight bytes are needed to see the length and the first word of the body. With 100
            // bytes held, the first frame of 68 is passed on, the next has only 32, and the loop
            // breaks.
            for (uint32_t head[2]; held - at >= sizeof head; at += sizeof head[0] + head[0]) {
                std::memcpy(head, &buffer[at], sizeof head);
                if (held - at < sizeof head[0] + head[0]) break;
                lua_rawgeti(L, LUA_REGISTRYINDEX, receiver);
                lua_pushnumber(L, head[1]);
                lua_pushnumber(L, 1);
                lua_pcall(L, 2, 0, 0);
            }
            // The unfinished frame moves to the front, and the size argument also updates the
            // count held: 100 less 68 leaves 32.
            std::memmove(buffer.data(), &buffer[at], held -= at);
        }
    }
    close(client);
}

const bench::Comparison kReceive("online/receive 200,000 bodies", 2.0, ReceiveThroughManager, ReceivePlainly);

}  // namespace
}  // namespace vyr
