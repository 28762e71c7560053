#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/net/net_event.h"

namespace vyr {

class SocketSet;

/// Framed TCP connections, over IPv4 and IPv6, for one thread.
///
/// Callbacks come only inside `Update`, and may call anything here. Each connection that was established reports its
/// end once, whichever side closed it; each asynchronous attempt reports one outcome. What is not yet delivered stays
/// in the system's buffers, so a fast peer is slowed down and costs no memory.
class NetworkManager {
public:
    static constexpr int kDefaultEventsPerUpdate = 256;

    /// Any of them may be empty.
    struct Callbacks {
        std::function<void(ConnectionId id)> accept;
        /// The body is good until the callback returns.
        std::function<void(ConnectionId id, std::string_view body)> receive;
        std::function<void(ConnectionId id)> disconnect;
        std::function<void(bool succeeded, ConnectionId id, PeerAddress peer)> connect;
    };

    NetworkManager();
    ~NetworkManager();

    void SetCallbacks(Callbacks callbacks);
    /// Before `Start` and after `Stop`, whatever needs a socket fails.
    void Start();
    /// Closes everything at once. The next `Update` reports it.
    void Stop();
    /// Moves data and delivers at most `max_events` events. Does nothing inside a callback.
    void Update(int max_events = kDefaultEventsPerUpdate);
    /// Sleeps until `Update` may have work, but no longer than `limit`.
    void Wait(std::chrono::milliseconds limit);

    // Each gives the new id, or nothing for a failure. A time-out of 0 stands for 15 seconds.
    /// An empty address stands for all IPv4 interfaces, and port 0 for any free one.
    std::optional<ConnectionId> Listen(const std::string& address, uint16_t port, int backlog);
    /// Blocks until the outcome is known, and calls no callback for it.
    std::optional<ConnectionId> Connect(const std::string& address, uint16_t port, uint64_t timeout_ms);
    /// Takes an address, or a name, which is looked up in the background.
    std::optional<ConnectionId> ConnectAsync(const std::string& host, uint16_t port, uint64_t timeout_ms);

    /// Never blocks. False unless the connection is open, and while the peer is many megabytes behind.
    bool Send(ConnectionId id, std::string_view body);
    /// What was sent still goes out, but nothing more is received. An attempt ends as a failure.
    void Disconnect(ConnectionId id);

    /// "address:port"; empty unless the connection is open.
    std::string PeerName(ConnectionId id) const;
    /// 0 unless the id is a listener's.
    uint16_t ListeningPort(ConnectionId id) const;

private:
    /// Each gives the number of events that it delivered.
    int DeliverFirst(const Callbacks& callbacks, int max_events);
    int DeliverBodies(const Callbacks& callbacks, ConnectionId id, int max_events);

    std::shared_ptr<const Callbacks> mCallbacks = std::make_shared<Callbacks>();
    std::deque<NetEvent> mEvents;
    /// Only while started.
    std::unique_ptr<SocketSet> mSockets;
    bool mUpdating = false;
};

}  // namespace vyr
