#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/net/framing.h"
#include "platform/native/net/net_event.h"

namespace asio {
class io_context;
}

namespace vyr {

/// The sockets of a started `NetworkManager`. It calls nobody: what happens is appended to a queue of events.
class SocketSet {
public:
    struct Inbox {
        FrameReader frames;
        /// False once this side has closed the connection.
        bool wanted = true;
    };

    explicit SocketSet(std::deque<NetEvent>& events);
    ~SocketSet();

    /// Does the work that is ready.
    void Poll();
    /// Waits for a piece of work and does it.
    void Wait(std::chrono::milliseconds limit);

    std::optional<ConnectionId> Listen(const std::string& address, uint16_t port, int backlog);
    uint16_t ListeningPort(ConnectionId id) const;
    ConnectionId Connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout);
    bool IsConnecting(ConnectionId id) const;
    std::string PeerName(ConnectionId id) const;

    /// Null once the connection is gone.
    std::shared_ptr<Inbox> InboxOf(ConnectionId id) const;
    /// After a `Received` event, nothing is read until this says that the inbox was emptied.
    void ReadMore(ConnectionId id);
    bool Send(ConnectionId id, std::string_view body);

    void Close(ConnectionId id);
    void CloseAll();

private:
    struct Link;
    struct Listener;

    /// A completion handler that calls `step` unless its owner has been removed meanwhile.
    template <class Owner, class Step>
    static auto While(std::map<ConnectionId, std::unique_ptr<Owner>>& owners, ConnectionId id, Step step);

    Link* Find(ConnectionId id) const;
    Link& AddLink();
    void AcceptNext(Listener& listener);
    void Dial(Link& link);
    void Establish(Link& link, NetEvent::Kind report);
    void Flush(Link& link);
    void RemoveAfter(Link& link, std::chrono::milliseconds time);
    /// Reports the end or the failure, unless that was done before.
    void Remove(Link& link);

    std::deque<NetEvent>& mEvents;
    std::unique_ptr<asio::io_context> mContext;
    std::map<ConnectionId, std::unique_ptr<Link>> mLinks;
    std::map<ConnectionId, std::unique_ptr<Listener>> mListeners;
};

}  // namespace vyr
