/*
 * Drives the scripts' network manager against a TCP peer, and in the last test against a scripted
 * development server, all in one process. The fixture installs Lua callbacks that turn a network
 * event into one line of text in the Lua table `events`. A test acts from Lua or from the peer and
 * then calls Take, which pumps net:Update until enough lines are there. Message bodies reach the
 * scripts once ProtocalAnalyze::RegisterRecvCallback has run, so a test that wants them calls it
 * first.
 */
#include "online/connection/net_manager.h"

#include "online/connection/protocal_analyze.h"
#include "online/glue/glue.h"
#include "platform/native/net/network_api.h"
#include "support/frames.h"
#include "support/lua_host.h"
#include "support/tcp_peer.h"
#include "tools/serve/game_server.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Connection : LuaHostTest {
    Connection() {
        ForgetAtEnd<NetManager>();
        Register({{ProtocalWrap}, {NetManagerWrap}, {Singleton_NetManagerWrap}});
        Lua().SetGlobal("port", peer.Port());
        // OnNetRecv goes through the global Handle, so a test can change the handling later by
        // redefining Handle alone. The connect note compares both handles with `id`: "true true"
        // means success on the right connection.
        Run(R"(
            events = {}
            function Note(...) events[#events + 1] = table.concat({...}, " ") end
            function OnNetAsyncConnected(ok, handle, net_id) Note(tostring(ok), tostring(handle == id and net_id == id)) end
            function OnNetDisconnect() Note("end") end
            function OnNetRecv(type, net_id) Handle(type, net_id) end
            function Handle(type) Note(type, Protocal.ReadFMT("s8")) end
            net = NetManager.GetInstance()
            net:OnInit()
            net:Start()
        )");
    }
    /// The count of events that a frame deals with holds for the process.
    ~Connection() { NetworkManager_SetFrameDealCount(0); }

    void Connect() {
        // The address goes into the chunk without quotes, so kAddress has to be a complete Lua
        // expression.
        Run(Format("id = net:Connect({0}, port, 0)", TcpPeer::kAddress));
        peer.Accept();
    }
    // The type takes the first four bytes of the body: Message(7, "hi") frames six bytes.
    static Bytes Message(uint32_t type, const Bytes& fields) { return TcpPeer::Frame(TcpPeer::Word(type) + fields); }

    /// Updates until the scripts have noted `count` events, and takes them.
    std::vector<std::string> Take(int count) {
        // The server gets its turns from this loop, so it answers while Take runs. One Update may
        // bring more than `count` events, and those are returned too.
        EXPECT_TRUE(Eventually([&] {
            if (server) server->Serve({});
            Run("net:Update()");
            return Eval<int>("#events") >= count;
        }));
        const auto events = Eval<std::vector<std::string>>("events");
        Run("events = {}");
        return events;
    }

    TcpPeer peer;
    std::optional<serve::GameServer> server;
};

TEST_F(Connection, ScriptsConnectSendAndHearTheEnd) {
    Run("id = net:ConnectAsyn('127.0.0.1', port, 5000)");
    EXPECT_THAT(Take(1), ElementsAre("true true"));
    EXPECT_TRUE(log.Contains(Format("ip:127.0.0.1 port:{0}", peer.Port())));
    peer.Accept();

    // The body is four bytes of type and two of text, hence the length 6. "abc" has three bytes,
    // so a length of 4 or -1 is refused, while 2 sends just "ab".
    Run(R"(
        Protocal.WriteBegin(7)
        Protocal.WriteFMT("s2", "hi")
        Protocal.Send(id)
        assert(Protocal.g_cur_write_length == 6 and Protocal.g_write_msg:byte(5) == 0)
        assert(not net:Send(id, "abc", 4) and not net:Send(id, "abc", -1) and net:Send(id, "abc", 2))
        assert(net:GetPeerName(id) == "127.0.0.1:" .. port)
        net.net_id = id
        net:OnDestroy()
    )");
    // Both frames arrive although the connection was ended right after the sends.
    EXPECT_EQ(peer.Receive(100), Message(7, "hi") + TcpPeer::Frame("ab"));
    EXPECT_THAT(Take(1), ElementsAre("end"));
}

TEST_F(Connection, FailuresAreSoftExceptForALookUp) {
    // A refused connection still yields a positive handle; the failure comes later through the
    // callback. An empty host raises a Lua error at once instead.
    Run(Format("id = net:ConnectAsyn('::1', {0}, 0) assert(id > 0)", TcpPeer::kDeadPort));
    EXPECT_THAT(Take(1), ElementsAre("false true"));
    EXPECT_THAT(ErrorOf("net:ConnectAsyn('', 1, 0)"), HasSubstr("Cannot find the host"));
    EXPECT_THAT(ErrorOf("NetManager.New(1)"), HasSubstr("invalid arguments to ctor method: NetManager.New"));
    // The fresh manager is started without OnInit, so its calls must answer with -1, false or an
    // empty text and not raise. The login handle set to 5 shows that the state went with the old
    // instance.
    Run(R"(
        assert(net:ConnectAsynByDotted("localhost", port, 0) == -1 and net:Listen(port, 1, "127.0.0.1") == -1)
        net.login_async_handle = 5
        NetManager.DestroyInstance()
        local fresh = NetManager.GetInstance()
        fresh:Start()
        fresh:Update()
        assert(fresh.login_async_handle == -1 and fresh:ConnectAsyn("127.0.0.1", port, 0) == -1)
        assert(not fresh:Send(1, "abcd", 4) and fresh:GetPeerName(1) == "")
        fresh:OnDestroy()
    )");
    EXPECT_TRUE(log.Contains("NetworkManager_ConnectAsynByDotted False"));
}

TEST_F(Connection, OnlyWholeBodiesWithATypeReachTheFirstReceiver) {
    Connect();
    // No receiver is registered yet, so this message is dropped and the end is the one event
    // noted.
    peer.Send(Message(1, "early"));
    peer.Close();
    EXPECT_THAT(Take(1), ElementsAre("end"));

    ProtocalAnalyze::RegisterRecvCallback();
    // Clearing the global does not stop delivery: the function was taken before, and it still
    // calls Handle.
    Run("OnNetRecv = nil");
    Connect();
    // Messages of this size may fill the socket's buffers, which this test's own thread empties in
    // Take, so sending from it could block for good.
    const std::jthread sender([this] {
        const Bytes largest(ProtocalAnalyze::MAX_MSG_LENGHT - 4, 'x');
        // With its type, `largest` makes a body of exactly MAX_MSG_LENGHT bytes; the one with "!"
        // is a byte too long. "abc" and the empty body are too short to hold a type. Of these
        // four, type 3 alone gets through.
        peer.Send(Message(2, largest + "!") + Message(3, largest) + TcpPeer::Frame("abc") + TcpPeer::Frame(""));
        // Sent byte by byte, the frame has to be put together from many reads. The type 0xFFFFFFFF
        // reaches Lua as -1.
        for (const char byte : Message(0xFFFFFFFF, "split")) peer.Send({&byte, 1});
    });
    EXPECT_THAT(Take(2), ElementsAre("3 xxxxxxxx", "-1 split"));
}

TEST_F(Connection, TheDealCountBoundsAFrame) {
    ProtocalAnalyze::RegisterRecvCallback();
    Connect();
    Run("net:SetFrameDealCount(2)");
    peer.Send(Message(1, "a") + Message(2, "b") + Message(3, "c"));
    // Take asks for one event but gets two, since a single Update deals with both; the third waits
    // for the next frame.
    EXPECT_THAT(Take(1), ElementsAre("1 a", "2 b"));
    EXPECT_THAT(Take(1), ElementsAre("3 c"));
}

TEST_F(Connection, AReceiverMayFailOrReplaceTheManager) {
    ProtocalAnalyze::RegisterRecvCallback();
    Connect();
    // Message 1 raises, which is reported without stopping the messages behind it. Message 2
    // destroys the manager while it is delivering, so message 3 is not heard. Take still calls
    // Update on the old `net`, which brings the end.
    Run(R"(function Handle(type)
        assert(type ~= 1, "a bad message")
        net:OnInit()
        NetManager.DestroyInstance()
        Note(type)
    end)");
    peer.Send(Message(1, "") + Message(2, "") + Message(3, ""));
    EXPECT_THAT(Take(2), ElementsAre("2", "end"));
    EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("a bad message")));
}

TEST_F(Connection, TheDevelopmentServerDoesWhatItsScriptSays) {
    // A throwing emplace leaves the optional empty, so Take would not serve a half-made server.
    EXPECT_THROW(server.emplace(serve::GameServer::Options{package.Write("bad.lua", "(")}), Error);
    package.Write("types.lua", "return {hello = 1, chat = 2, leave = 3}");
    // The port asked for is the one the peer holds, so the clients take the real one from
    // server->Port().
    server.emplace(serve::GameServer::Options{.script = package.Write("server.lua", R"(
        local types = require "types"
        function OnConnect(client) Server.Send(client, Server.Pack(types.hello)) end
        function OnDisconnect() Server.Broadcast(Server.Pack(types.leave, "s8", "gone")) end
        function OnMessage(client, type)
            Server.Broadcast(Server.Pack(type, "s8", Server.Read("s8"):upper()))
            Server.Disconnect(client)
        end
    )"),
                                              .port = peer.Port()});
    ProtocalAnalyze::RegisterRecvCallback();
    Run(Format("for i = 1, 2 do id = net:Connect({0}, {1}, 0) end", TcpPeer::kAddress, server->Port()));
    EXPECT_THAT(Take(2), ElementsAre("1 ", "1 "));
    Run("Protocal.WriteBegin(2) Protocal.WriteFMT('s8', 'hi') Protocal.Send(id)");
    // Both clients hear "2 HI"; the sender, which is the second client, is then dropped, and the
    // other hears "3 gone". The order between two connections is not fixed.
    EXPECT_THAT(Take(4), testing::UnorderedElementsAre("2 HI", "2 HI", "end", "3 gone"));
}

}  // namespace
}  // namespace vyr
