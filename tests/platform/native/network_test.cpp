/*
 * Runs NetworkManager over loopback sockets, against a second manager or a plain TcpPeer, and
 * compares the events it reports with exact lists of lines. Endpoint turns the callbacks into
 * text; they come from Update, so a test has to pump with UpdateUntil or Take before it looks. A
 * blocking Connect adds no line of its own, whereas ConnectAsync reports either open or failed.
 * The framing test needs no socket and feeds FrameReader from memory.
 */
#include <atomic>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/native/net/addresses.h"
#include "platform/native/net/framing.h"
#include "platform/native/net/network_manager.h"
#include "support/tcp_peer.h"

namespace vyr {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

/// A started manager that notes its events as lines.
struct Endpoint : NetworkManager {
    // The callbacks capture this, so an Endpoint has to stay where it was built.
    Endpoint() {
        SetCallbacks({.accept = [this](ConnectionId id) { Note("accept", id); },
                      .receive = [this](ConnectionId id, std::string_view body) { Receive(id, body); },
                      .disconnect = [this](ConnectionId id) { Note("end", id); },
                      .connect =
                          [this](bool succeeded, ConnectionId id, PeerAddress peer) {
                              Note(Format("{0} {1}", succeeded ? "open" : "failed", DottedAddress(peer.ip)), id);
                          }});
        Start();
    }

    void Note(std::string event, ConnectionId id) {
        events.push_back(std::move(event));
        last_id = id;
    }
    void Receive(ConnectionId id, std::string_view body) {
        // Runs before the body is copied, so the view must remain valid even if on_body ends the
        // connection. An end delivered by a nested Update would also be noted ahead of this body.
        if (on_body) on_body();
        Note(Bytes(body), id);
    }
    void UpdateUntil(const std::function<bool()>& done) {
        for (const auto end = std::chrono::steady_clock::now() + 1min; !done(); Update()) {
            // On a timeout this leaves only UpdateUntil; Take carries on and returns whatever has
            // come.
            ASSERT_LT(std::chrono::steady_clock::now(), end);
            Wait(10ms);
        }
    }
    /// Waits for at least `count` events and takes all.
    std::vector<std::string> Take(size_t count) {
        UpdateUntil([&] { return events.size() >= count; });
        // One more round lets a surplus event, such as a second end, show up in the result.
        Update();
        return std::exchange(events, {});
    }

    std::vector<std::string> events;
    ConnectionId last_id = 0;
    std::function<void()> on_body;
};

struct Network : testing::Test {
    ConnectionId Connect() {
        const ConnectionId id = net.Connect("127.0.0.1", peer.Port(), 0).value();
        peer.Accept();
        return id;
    }

    // Members are destroyed in reverse order, so net goes down while peer still exists.
    TcpPeer peer;
    Endpoint net;
};

TEST(Framing, GivesTheSameBodiesHoweverTheStreamIsCut) {
    const Bytes largest(FrameReader::kMaxBodySize, 'x');
    Bytes stream;
    // The two bodies above kMaxBodySize are to be dropped while the frames after them are still
    // found.
    for (const Bytes& body : {Bytes("a"), Bytes(), largest + "!", largest, largest + largest, Bytes("last")}) {
        AppendFrame(stream, body);
    }
    // The announced length exceeds the rest of the stream, so the frame that follows counts as
    // part of the skipped body and is never delivered.
    stream += TcpPeer::Word(0xFFFFFFFF) + TcpPeer::Frame("inside a skipped body");

    for (const size_t piece : {1, 3, 4096, 1 << 20}) {
        FrameReader reader;
        std::vector<Bytes> bodies;
        for (std::string_view rest = stream; !rest.empty();) {
            const std::span<char> space = reader.Space();
            const size_t count = rest.copy(space.data(), std::min(piece, space.size()));
            // If the reader offered no room, nothing would be copied and the loop would not end.
            ASSERT_GT(count, 0u);
            reader.Commit(count);
            rest.remove_prefix(count);
            while (const auto body = reader.Next()) bodies.emplace_back(*body);
        }
        EXPECT_TRUE(bodies == (std::vector<Bytes>{"a", "", largest, "last"})) << piece;
    }
}

TEST_F(Network, TwoManagersTalkOverEitherFamily) {
    for (const std::string host : {"127.0.0.1", "localhost", "::1"}) {
        Endpoint server;
        const HostAddress address = LookUpHost(host);
        const auto listener = server.Listen(address.text, 0, 4);
        if (!listener && address.is_ipv6) GTEST_SKIP() << "This machine has no IPv6";
        // Listening on port 0 lets the system pick a free port, so the number has to be asked for.
        const uint16_t port = server.ListeningPort(listener.value());
        EXPECT_FALSE(net.Listen(address.text, port, 4));

        const ConnectionId id = net.ConnectAsync(host, port, 0).value();
        EXPECT_THAT(net.Take(1), ElementsAre(address.is_ipv6 ? "open 0.0.0.0" : "open 127.0.0.1"));
        EXPECT_EQ(net.PeerName(id), Format(address.is_ipv6 ? "[::1]:{0}" : "127.0.0.1:{0}", port));
        net.Send(id, "ping");
        EXPECT_THAT(server.Take(2), ElementsAre("accept", "ping"));
        server.Send(server.last_id, "pong");
        // Disconnecting right after Send must not lose the pong: the other side gets it first and
        // the end second.
        server.Disconnect(server.last_id);
        EXPECT_THAT(net.Take(2), ElementsAre("pong", "end"));
        EXPECT_EQ(net.last_id, id);
        EXPECT_THAT(server.Take(1), ElementsAre("end"));
    }
}

TEST_F(Network, EachFailedAttemptReportsOnce) {
    EXPECT_FALSE(net.Connect("127.0.0.1", TcpPeer::kDeadPort, 0));
    net.ConnectAsync("127.0.0.1", TcpPeer::kDeadPort, UINT64_MAX);
    EXPECT_THAT(net.Take(1), ElementsAre("failed 127.0.0.1"));

    // An attempt given up before its result was reported ends as failed, not as end.
    net.Disconnect(net.ConnectAsync("127.0.0.1", peer.Port(), 0).value());
    EXPECT_THAT(net.Take(1), ElementsAre("failed 127.0.0.1"));

    // Once its backlog is full, a listener leaves attempts unanswered.
    const TcpPeer busy(0);
    while (net.Connect("127.0.0.1", busy.Port(), 200)) continue;
    // The loop above has filled the backlog. The connections it opened add no lines, so only this
    // attempt is reported.
    net.ConnectAsync("127.0.0.1", busy.Port(), 20);
    EXPECT_THAT(net.Take(1), ElementsAre("failed 127.0.0.1"));
}

TEST_F(Network, EachConnectionEndsOnceAfterItsWholeBodies) {
    const ConnectionId id = Connect();
    // Seven bytes cannot hold the nine of this body, so it stays incomplete and is dropped at the
    // close.
    peer.Send(TcpPeer::Frame("whole") + TcpPeer::Frame("cut short").substr(0, 7));
    peer.Close();
    EXPECT_THAT(net.Take(2), ElementsAre("whole", "end"));
    net.Disconnect(id);
    EXPECT_FALSE(net.Send(id, "late"));

    const ConnectionId reset = Connect();
    peer.Reset();
    // On POSIX systems, writing to a reset connection can raise SIGPIPE, which by default kills
    // the process. Several sends are made because the first may go out before the reset is
    // noticed.
    for (int i = 0; i < 3; ++i) net.Send(reset, "raises no signal");
    EXPECT_THAT(net.Take(1), ElementsAre("end"));

    net.Disconnect(Connect());
    net.Stop();
    EXPECT_THAT(net.Take(1), ElementsAre("end"));
    EXPECT_FALSE(net.ConnectAsync("127.0.0.1", peer.Port(), 0));
}

TEST_F(Network, AnUpdateDeliversNoMoreThanItsShare) {
    Connect();
    peer.Send(TcpPeer::Frame("1") + TcpPeer::Frame("2") + TcpPeer::Frame("3"));
    // Wait returns once data is there but calls no callbacks, so the list is still empty.
    net.Wait(1min);
    EXPECT_THAT(net.events, IsEmpty());
    net.Update(2);
    EXPECT_THAT(net.events, ElementsAre("1", "2"));
    net.Update(2);
    EXPECT_THAT(net.events, ElementsAre("1", "2", "3"));
}

TEST_F(Network, ACallbackMayEndWhatIsCallingIt) {
    ConnectionId id = 0;
    const std::function<void()> endings[] = {[&] { net.Disconnect(id); }, [&] { net.Stop(), net.Start(); }};
    for (const auto& end : endings) {
        id = Connect();
        // The nested Update runs while the manager is still delivering the first body; it must
        // neither deliver the second nor report the end early.
        net.on_body = [&] { end(), net.Update(); };
        peer.Send(TcpPeer::Frame("first") + TcpPeer::Frame("unwanted"));
        EXPECT_THAT(net.Take(2), ElementsAre("first", "end"));
        EXPECT_EQ(peer.Receive(1), "");
    }
}

TEST_F(Network, ASlowPeerGetsAllThatWasAcceptedBeforeTheClose) {
    const ConnectionId id = Connect();
    // Closing a socket with unread input can make TCP reset the connection and discard data still
    // on its way, so some input is left unread on purpose.
    peer.Send(TcpPeer::Frame("never read"));
    Bytes expected;
    for (char fill = 0; net.Send(id, Bytes(100'000, fill)); ++fill) AppendFrame(expected, Bytes(100'000, fill));
    net.Disconnect(id);

    Bytes received;
    std::atomic<bool> done = false;
    // The peer reads on its own thread because this one has to keep calling Update for the queued
    // bytes to leave.
    const std::jthread reader([&] {
        // Asking for one byte more than expected makes the read last until the close and exposes
        // any surplus.
        received = peer.Receive(expected.size() + 1);
        done = true;
    });
    net.UpdateUntil([&] { return done.load(); });
    EXPECT_TRUE(received == expected);
    EXPECT_THAT(net.events, ElementsAre("end"));
}

}  // namespace
}  // namespace vyr
