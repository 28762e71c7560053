/*
 * Turns socket activity into callbacks: a `SocketSet` appends to `mEvents`, and `Update` takes
 * events from the front and calls the registered functions. The queue belongs to the manager, so
 * the ends that `Stop` causes outlive the sockets and wait for the next `Update`. A `Received`
 * event is a mere notice. The bodies stay in the connection's inbox, and the next read starts
 * after they have run out.
 */
#include "platform/native/net/network_manager.h"

#include <algorithm>

#include "platform/native/net/framing.h"
#include "platform/native/net/socket_set.h"

namespace vyr {
namespace {

/// Ends an update that a peer feeds with nothing but bytes to skip.
constexpr int kMaxPollsPerUpdate = 256;

}  // namespace

// Defined here, where `SocketSet` is complete, since the `unique_ptr` member must be able to
// delete it.
NetworkManager::NetworkManager() = default;
NetworkManager::~NetworkManager() = default;

void NetworkManager::SetCallbacks(Callbacks callbacks) {
    // A new object rather than an assignment: an `Update` in progress holds the old set and
    // finishes with it, even if one of its own callbacks made this call.
    mCallbacks = std::make_shared<Callbacks>(std::move(callbacks));
}

void NetworkManager::Start() {
    if (!mSockets) mSockets = std::make_unique<SocketSet>(mEvents);
}

void NetworkManager::Stop() {
    // Queues the final events, which destroying the set alone would not do.
    if (mSockets) mSockets->CloseAll();
    mSockets.reset();
}

void NetworkManager::Update(int max_events) {
    if (mUpdating) return;
    mUpdating = true;
    // Clears the flag on every way out, including an exception from a callback.
    const std::unique_ptr<bool, void (*)(bool*)> done(&mUpdating, [](bool* updating) { *updating = false; });
    const std::shared_ptr<const Callbacks> callbacks = mCallbacks;

    for (int polls = 0; polls < kMaxPollsPerUpdate && max_events > 0; ++polls) {
        // Polls in each round, since emptying an inbox starts a new read that may already have
        // data.
        if (mSockets) mSockets->Poll();
        if (mEvents.empty()) return;
        while (!mEvents.empty() && max_events > 0) max_events -= DeliverFirst(*callbacks, max_events);
    }
}

int NetworkManager::DeliverFirst(const Callbacks& callbacks, int max_events) {
    using enum NetEvent::Kind;
    // Copied, because the entry is popped before its callback runs.
    const NetEvent event = mEvents.front();
    if (event.kind == Received) return DeliverBodies(callbacks, event.id, max_events);

    mEvents.pop_front();
    if (event.kind == Accepted) {
        if (callbacks.accept) callbacks.accept(event.id);
    } else if (event.kind == Ended) {
        if (callbacks.disconnect) callbacks.disconnect(event.id);
    } else if (callbacks.connect) {
        callbacks.connect(event.kind == Connected, event.id, event.peer);
    }
    return 1;
}

// The event stays first in the queue until its bodies have run out.
int NetworkManager::DeliverBodies(const Callbacks& callbacks, ConnectionId id, int max_events) {
    // Held, since a callback may end the connection while it reads the body.
    const std::shared_ptr<SocketSet::Inbox> inbox = mSockets ? mSockets->InboxOf(id) : nullptr;
    int delivered = 0;
    while (const auto body = inbox ? inbox->frames.Next() : std::nullopt) {
        // Unwanted bodies are still cut and dropped, so the inbox empties and reading can go on to
        // notice that the peer closed.
        if (!inbox->wanted || !callbacks.receive) continue;
        callbacks.receive(id, *body);
        // With a limit of 2 and five bodies waiting, two are delivered now and the next `Update`
        // goes on with the third.
        if (++delivered == max_events) return delivered;
    }
    // This event is still the first: a nested `Update` does nothing, and new events join at the
    // back.
    mEvents.pop_front();
    if (mSockets) mSockets->ReadMore(id);
    return delivered;
}

void NetworkManager::Wait(std::chrono::milliseconds limit) {
    // Events that are already queued are work for `Update`, so there is no sleep then.
    if (mSockets && mEvents.empty()) mSockets->Wait(limit);
}

std::optional<ConnectionId> NetworkManager::Listen(const std::string& address, uint16_t port, int backlog) {
    return mSockets ? mSockets->Listen(address, port, backlog) : std::nullopt;
}

std::optional<ConnectionId> NetworkManager::Connect(const std::string& address, uint16_t port, uint64_t timeout_ms) {
    const std::optional<ConnectionId> id = ConnectAsync(address, port, timeout_ms);
    if (!id) return std::nullopt;
    while (mSockets->IsConnecting(*id)) mSockets->Wait(std::chrono::seconds(1));

    // The caller hears the outcome in place of the callback.
    const auto outcome = std::ranges::find(mEvents, *id, &NetEvent::id);
    // The search succeeds because an attempt leaves the connecting state by queuing either
    // `Connected` or `ConnectFailed`. Events of other connections keep their places.
    const bool succeeded = outcome->kind == NetEvent::Kind::Connected;
    mEvents.erase(outcome);
    return succeeded ? id : std::nullopt;
}

std::optional<ConnectionId> NetworkManager::ConnectAsync(const std::string& host, uint16_t port, uint64_t timeout_ms) {
    constexpr uint64_t kDefaultMs = 15'000;
    constexpr uint64_t kLongestMs = 24 * 3'600'000;
    if (!mSockets || host.empty()) return std::nullopt;
    // Limited before the conversion, as a huge unsigned value would not fit the signed count of
    // milliseconds. 0 gives 15,000, and 100,000,000 is cut to 86,400,000.
    return mSockets->Connect(host, port,
                             std::chrono::milliseconds(timeout_ms ? std::min(timeout_ms, kLongestMs) : kDefaultMs));
}

bool NetworkManager::Send(ConnectionId id, std::string_view body) {
    return mSockets && mSockets->Send(id, body);
}

void NetworkManager::Disconnect(ConnectionId id) {
    if (mSockets) mSockets->Close(id);
}

std::string NetworkManager::PeerName(ConnectionId id) const {
    return mSockets ? mSockets->PeerName(id) : std::string();
}

uint16_t NetworkManager::ListeningPort(ConnectionId id) const {
    return mSockets ? mSockets->ListeningPort(id) : 0;
}

}  // namespace vyr
