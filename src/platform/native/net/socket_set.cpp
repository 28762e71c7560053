/*
 * Runs asynchronous TCP sockets on one asio context and records what happens to them in the
 * caller's event queue. Completion handlers run inside `Poll` and `Wait`, not inside the calls
 * that start an operation. A link begins as `Connecting`, becomes `Open` in `Establish`, and is
 * `Closing` once this side ends it; `Remove` takes it out of the map. Handlers carry ids instead
 * of pointers, so a link may be erased while its operations are pending.
 */
#include "platform/native/net/socket_set.h"

#include <atomic>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <fcntl.h>

#include "platform/base/format.h"

namespace vyr {
namespace {

using asio::error_code;
using asio::ip::tcp;
using namespace std::chrono_literals;

/// How long a connection that this side closed waits for a peer that takes nothing.
constexpr auto kLingerTime = 10s;
/// After a failure such as running out of descriptors.
constexpr auto kAcceptPause = 100ms;
// 33,554,432 bytes for each connection.
constexpr size_t kMaxUnsentBytes = 32 << 20;

// Links and listeners of every set draw from this one counter, so an id is found in at most one of
// the two maps. The first is 1.
ConnectionId NewId() {
    static std::atomic<ConnectionId> last = 0;
    return ++last;
}

/// Keeps a socket from the programs that this one starts.
void KeepPrivate(int descriptor) {
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

}  // namespace

// One attempt or connection. Destroying it cancels its pending operations, whose handlers then
// find no entry under its id.
struct SocketSet::Link {
    enum class State { Connecting, Open, Closing };

    explicit Link(asio::io_context& context) : socket(context), resolver(context), deadline(context) {}

    PeerAddress Peer() const { return {peer.address().is_v4() ? peer.address().to_v4().to_uint() : 0, peer.port()}; }

    const ConnectionId id = NewId();
    State state = State::Connecting;
    tcp::endpoint peer;
    // Null until the connection is established. Shared, so that bodies being read outlive the
    // link.
    std::shared_ptr<Inbox> inbox;
    tcp::socket socket;
    tcp::resolver resolver;
    asio::steady_timer deadline;
    /// Empty unless the socket is full, and `Flush` is waiting for it.
    Bytes outbox;
    // How many bytes at the front of `outbox` the socket has already taken.
    size_t sent = 0;
};

struct SocketSet::Listener {
    explicit Listener(asio::io_context& context) : acceptor(context), pause(context) {}

    const ConnectionId id = NewId();
    tcp::acceptor acceptor;
    asio::steady_timer pause;
};

template <class Owner, class Step>
auto SocketSet::While(std::map<ConnectionId, std::unique_ptr<Owner>>& owners, ConnectionId id, Step step) {
    // The owner is looked up when the handler runs, not when it is made. The map is held by
    // reference and must outlive each call of the handler.
    return [&owners, id, step](const error_code& failure, auto... results) {
        const auto found = owners.find(id);
        if (found != owners.end()) step(*found->second, failure, std::move(results)...);
    };
}

SocketSet::SocketSet(std::deque<NetEvent>& events) : mEvents(events), mContext(std::make_unique<asio::io_context>(1)) {}
// The maps are declared after the context and so are destroyed first, while the context that their
// sockets and timers need still exists. Handlers left in the context are destroyed without being
// called.
SocketSet::~SocketSet() = default;

void SocketSet::Poll() {
    // A context that ran out of work counts as stopped, and would do nothing until restarted.
    mContext->restart();
    mContext->poll();
}

void SocketSet::Wait(std::chrono::milliseconds limit) {
    // Without the guard, a context with no pending operation would return at once instead of
    // sleeping for `limit`.
    const auto even_without_sockets = asio::make_work_guard(*mContext);
    mContext->restart();
    mContext->run_one_for(limit);
}

SocketSet::Link* SocketSet::Find(ConnectionId id) const {
    const auto found = mLinks.find(id);
    return found == mLinks.end() ? nullptr : found->second.get();
}

SocketSet::Link& SocketSet::AddLink() {
    auto link = std::make_unique<Link>(*mContext);
    // `std::move` is just a cast, so `link->id` is read while the pointer is still whole. The link
    // itself stays in place on the heap, and the reference holds until `Remove`.
    return *mLinks.emplace(link->id, std::move(link)).first->second;
}

std::optional<ConnectionId> SocketSet::Listen(const std::string& address, uint16_t port, int backlog) {
    auto listener = std::make_unique<Listener>(*mContext);
    try {
        // Text that is no address throws here, and so ends as a failure like a port in use.
        const tcp::endpoint local(address.empty() ? asio::ip::address() : asio::ip::make_address(address), port);
        listener->acceptor.open(local.protocol());
        KeepPrivate(listener->acceptor.native_handle());
        // Must come before `bind`. It lets a port be bound again while old connections on it are
        // still winding down.
        listener->acceptor.set_option(tcp::acceptor::reuse_address(true));
        listener->acceptor.bind(local);
        listener->acceptor.listen(backlog);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    // The listener is not in the map yet, but the handler cannot run before a later `Poll` or
    // `Wait`, when it is.
    AcceptNext(*listener);
    return mListeners.emplace(listener->id, std::move(listener)).first->first;
}

void SocketSet::AcceptNext(Listener& listener) {
    const auto on_accepted = [this](Listener& listener, const error_code& failure, tcp::socket socket) {
        if (failure) {
            // Trying again at once would spin, since the cause of the failure usually persists.
            listener.pause.expires_after(kAcceptPause);
            return listener.pause.async_wait(While(
                mListeners, listener.id, [this](Listener& listener, const error_code&) { AcceptNext(listener); }));
        }
        Link& link = AddLink();
        error_code ignored;
        // Read before the socket is moved from. If the peer has already gone, the address stays
        // zero and the first read reports the end.
        link.peer = socket.remote_endpoint(ignored);
        link.socket = std::move(socket);
        Establish(link, NetEvent::Kind::Accepted);
        AcceptNext(listener);
    };
    listener.acceptor.async_accept(While(mListeners, listener.id, on_accepted));
}

uint16_t SocketSet::ListeningPort(ConnectionId id) const {
    const auto found = mListeners.find(id);
    return found == mListeners.end() ? 0 : found->second->acceptor.local_endpoint().port();
}

ConnectionId SocketSet::Connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout) {
    Link& link = AddLink();
    // One deadline covers the lookup and the dialling together.
    RemoveAfter(link, timeout);
    error_code is_name;
    link.peer = {asio::ip::make_address(host, is_name), port};
    if (!is_name) {
        Dial(link);
        return link.id;
    }
    const auto on_found = [this](Link& link, const error_code& failure, const tcp::resolver::results_type& found) {
        if (failure || found.empty()) return Remove(link);
        // The first result is the one that is tried; if it fails, the attempt fails.
        link.peer = *found.begin();
        Dial(link);
    };
    link.resolver.async_resolve(host, std::to_string(port), tcp::resolver::numeric_service,
                                While(mLinks, link.id, on_found));
    return link.id;
}

void SocketSet::Dial(Link& link) {
    link.socket.async_connect(link.peer, While(mLinks, link.id, [this](Link& link, const error_code& failure) {
                                  failure ? Remove(link) : Establish(link, NetEvent::Kind::Connected);
                              }));
}

void SocketSet::Establish(Link& link, NetEvent::Kind report) {
    error_code ignored;
    KeepPrivate(link.socket.native_handle());
    // Sends small frames at once instead of holding them back to be merged.
    link.socket.set_option(tcp::no_delay(true), ignored);
    // `Flush` relies on this: its writes must report a full socket rather than block.
    link.socket.non_blocking(true, ignored);
    link.deadline.cancel();
    link.state = Link::State::Open;
    link.inbox = std::make_shared<Inbox>();
    mEvents.push_back({report, link.id, link.Peer()});
    ReadMore(link.id);
}

bool SocketSet::IsConnecting(ConnectionId id) const {
    const Link* link = Find(id);
    return link && link->state == Link::State::Connecting;
}

std::string SocketSet::PeerName(ConnectionId id) const {
    const Link* link = Find(id);
    if (!link || link->state != Link::State::Open) return {};
    const asio::ip::address address = link->peer.address();
    return Format(address.is_v6() ? "[{0}]:{1}" : "{0}:{1}", address.to_string(), link->peer.port());
}

std::shared_ptr<SocketSet::Inbox> SocketSet::InboxOf(ConnectionId id) const {
    const Link* link = Find(id);
    return link ? link->inbox : nullptr;
}

void SocketSet::ReadMore(ConnectionId id) {
    Link* link = Find(id);
    if (!link) return;
    const auto on_read = [this](Link& link, const error_code& failure, size_t count) {
        // The peer's normal close arrives here as a failure too. Nothing received is lost, as a
        // read starts only once the inbox has been emptied.
        if (failure) return Remove(link);
        link.inbox->frames.Commit(count);
        mEvents.push_back({NetEvent::Kind::Received, link.id});
    };
    // `Space` moves the buffered bytes, so views from `Next` must no longer be in use.
    const std::span<char> space = link->inbox->frames.Space();
    link->socket.async_read_some(asio::buffer(space.data(), space.size()), While(mLinks, id, on_read));
}

bool SocketSet::Send(ConnectionId id, std::string_view body) {
    Link* link = Find(id);
    if (!link || link->state != Link::State::Open) return false;
    // Bytes already taken by the socket do not count. With 33,554,000 unsent, a body of 432 bytes
    // passes and one of 433 is refused.
    if (link->outbox.size() - link->sent + body.size() > kMaxUnsentBytes) return false;
    const bool was_idle = link->outbox.empty();
    AppendFrame(link->outbox, body);
    // A filled outbox means that `Flush` is already waiting and will take the new bytes along; a
    // second call would start a second wait.
    if (was_idle) Flush(*link);
    return true;
}

void SocketSet::Flush(Link& link) {
    error_code failure;
    while (!failure && link.sent < link.outbox.size()) {
        link.sent += link.socket.write_some(asio::buffer(link.outbox) + link.sent, failure);
    }
    // Starts the linger time afresh whenever the socket takes more, so a slow peer may finish
    // while a stuck one is cut off.
    if (link.state == Link::State::Closing) RemoveAfter(link, kLingerTime);
    if (failure == asio::error::would_block) {
        // Moves the rest forward only when more than half is sent, which keeps copying below what
        // was written. 20 of 30 bytes sent leaves 10 and a `sent` of 0; 10 of 30 moves nothing.
        if (link.sent > link.outbox.size() / 2) link.outbox.erase(0, std::exchange(link.sent, 0));
        return link.socket.async_wait(tcp::socket::wait_write,
                                      While(mLinks, link.id, [this](Link& link, const error_code&) { Flush(link); }));
    }
    // A broken connection is left to the reading side, which first delivers what the peer had sent.
    link.outbox.clear();
    link.sent = 0;
    // Ends the sending direction alone. Reading goes on until the peer closes or the deadline
    // passes.
    if (failure || link.state == Link::State::Closing) link.socket.shutdown(tcp::socket::shutdown_send, failure);
}

void SocketSet::Close(ConnectionId id) {
    mListeners.erase(id);
    Link* link = Find(id);
    if (!link || link->state == Link::State::Closing) return;
    if (link->state == Link::State::Connecting) return Remove(*link);

    // The socket stays until the peer closes too: closing it over unread bytes would discard the unsent ones.
    link->state = Link::State::Closing;
    link->inbox->wanted = false;
    mEvents.push_back({NetEvent::Kind::Ended, id});
    RemoveAfter(*link, kLingerTime);
    // With bytes left over, the waiting `Flush` shuts the socket down later; with none, no such
    // call is due, so it is made here.
    if (link->outbox.empty()) Flush(*link);
}

void SocketSet::CloseAll() {
    // Unlike `Close`, this does not linger: whatever is still in an outbox is dropped.
    mListeners.clear();
    while (!mLinks.empty()) Remove(*mLinks.begin()->second);
}

void SocketSet::RemoveAfter(Link& link, std::chrono::milliseconds time) {
    // Setting a new time cancels the earlier wait, whose handler then sees an error and does
    // nothing.
    link.deadline.expires_after(time);
    // The state tells of a deadline that had passed already when it was cancelled.
    link.deadline.async_wait(
        While(mLinks, link.id, [this, state = link.state](Link& link, const error_code& cancelled) {
            if (!cancelled && link.state == state) Remove(link);
        }));
}

void SocketSet::Remove(Link& link) {
    // Copied, because the erase below destroys the link. Callers must not touch their reference
    // afterwards.
    const ConnectionId id = link.id;
    if (link.state == Link::State::Connecting) mEvents.push_back({NetEvent::Kind::ConnectFailed, id, link.Peer()});
    // A `Closing` link adds no event, since `Close` has queued its end already.
    if (link.state == Link::State::Open) mEvents.push_back({NetEvent::Kind::Ended, id});
    if (link.inbox) link.inbox->wanted = false;
    mLinks.erase(id);
}

}  // namespace vyr
