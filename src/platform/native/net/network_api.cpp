/*
 * Maps integer handles to shared network managers and forwards each call to the manager that its
 * handle names. A handle that finds none gives false, an empty string or no effect. The table, the
 * last handle and the event limit sit in one `Library` that the whole process shares, with no lock
 * around them here. A manager needs `NetworkManager_Start` before it can listen or connect, and
 * `NetworkManager_Update` again and again to deliver its callbacks.
 */
#include "platform/native/net/network_api.h"

#include <map>

#include "platform/base/immortal.h"
#include "platform/native/net/addresses.h"
#include "platform/native/net/network_manager.h"

namespace vyr {
namespace {

struct Library {
    std::map<int32_t, std::shared_ptr<NetworkManager>> managers;
    int32_t last_handle = 0;
    int frame_deal_count = NetworkManager::kDefaultEventsPerUpdate;
};

/// Shared, since a callback may replace the manager that is calling it.
std::shared_ptr<NetworkManager> Find(int32_t handle) {
    const auto& managers = Immortal<Library>().managers;
    const auto found = managers.find(handle);
    return found == managers.end() ? nullptr : found->second;
}

// Leaves `net_id` as it was when there is no id, so callers must go by the result.
bool Store(std::optional<ConnectionId> id, int32_t& net_id) {
    if (id) net_id = static_cast<int32_t>(*id);
    return id.has_value();
}

}  // namespace

int32_t NetworkManager_Init(int32_t manager) {
    Library& library = Immortal<Library>();
    // Closes the old sockets even if a call in progress still shares the old manager and keeps it
    // alive past the erase.
    NetworkManager_Stop(manager);
    library.managers.erase(manager);
    // Handles count up from 1, so the handle of a replaced manager does not come to name its
    // successor.
    library.managers[++library.last_handle] = std::make_shared<NetworkManager>();
    return library.last_handle;
}

void NetworkManager_RegisterCallback(int32_t manager, AcceptCallback accept, RecvCallback receive,
                                     DisconnectCallback disconnect, ConnectCallback connect) {
    const auto found = Find(manager);
    if (!found) return;
    // `disconnect` already has the right shape, while the others are wrapped to drop or convert
    // arguments. The body is a view into a buffer with no terminator, so `receive` must go by the
    // length.
    found->SetCallbacks({
        .accept = [accept](ConnectionId) { accept(); },
        .receive = [receive](ConnectionId id,
                             std::string_view body) { receive(id, body.data(), static_cast<int32_t>(body.size())); },
        .disconnect = disconnect,
        .connect = [connect](
                       bool succeeded, ConnectionId id,
                       PeerAddress peer) { connect(succeeded, static_cast<int32_t>(id), id, peer.ip, peer.port); },
    });
}

void NetworkManager_Start(int32_t manager) {
    if (const auto found = Find(manager)) found->Start();
}

void NetworkManager_Update(int32_t manager) {
    if (const auto found = Find(manager)) found->Update(Immortal<Library>().frame_deal_count);
}

void NetworkManager_Stop(int32_t manager) {
    if (const auto found = Find(manager)) found->Stop();
}

void NetworkManager_SetFrameDealCount(int32_t count) {
    // An `Update` that is already running keeps the limit it was given.
    Immortal<Library>().frame_deal_count = count > 0 ? count : NetworkManager::kDefaultEventsPerUpdate;
}

bool NetworkManager_Listen(int32_t manager, uint16_t port, int32_t backlog, int32_t& net_id,
                           const std::string& bind_address) {
    const auto found = Find(manager);
    return found && Store(found->Listen(bind_address, port, backlog), net_id);
}

bool NetworkManager_Connect(int32_t manager, uint32_t ip, uint16_t port, int32_t& net_id, uint64_t time_out) {
    const auto found = Find(manager);
    return found && Store(found->Connect(DottedAddress(ip), port, time_out), net_id);
}

bool NetworkManager_ConnectAsynByDotted(int32_t manager, const std::string& address, uint16_t port, int32_t& net_id,
                                        uint64_t time_out) {
    return IsIpAddress(address) && NetworkManager_ConnectAsynByWithDns(manager, address, port, net_id, time_out);
}

bool NetworkManager_ConnectAsynByWithDns(int32_t manager, const std::string& host, uint16_t port, int32_t& net_id,
                                         uint64_t time_out) {
    const auto found = Find(manager);
    return found && Store(found->ConnectAsync(host, port, time_out), net_id);
}

bool NetworkManager_Send(int32_t manager, uint32_t net_id, const char* body, int32_t length) {
    const auto found = Find(manager);
    // The sign is checked before the cast, which would turn -1 into an enormous size.
    return found && length >= 0 && found->Send(net_id, {body, static_cast<size_t>(length)});
}

void NetworkManager_Disconnect(int32_t manager, uint32_t net_id) {
    if (const auto found = Find(manager)) found->Disconnect(net_id);
}

std::string NetworkManager_GetPeerName(int32_t manager, uint32_t net_id) {
    const auto found = Find(manager);
    return found ? found->PeerName(net_id) : std::string();
}

}  // namespace vyr
