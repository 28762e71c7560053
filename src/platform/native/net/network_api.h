#pragma once

#include <cstdint>
#include <string>

namespace vyr {

// The library's entries to its network managers; "network_manager.h" has their contracts. A handle that is no
// manager's makes a call fail or do nothing. For one thread.

using AcceptCallback = void (*)();
using RecvCallback = void (*)(uint32_t net_id, const char* body, int32_t length);
using DisconnectCallback = void (*)(uint32_t net_id);
/// `handle` is what the connecting call gave, and equals `net_id`.
using ConnectCallback = void (*)(bool succeeded, int32_t handle, uint32_t net_id, uint32_t ip, uint16_t port);

/// Makes a manager, in place of the one that `manager` names. Gives its handle, which is never 0.
int32_t NetworkManager_Init(int32_t manager);
void NetworkManager_RegisterCallback(int32_t manager, AcceptCallback accept, RecvCallback receive,
                                     DisconnectCallback disconnect, ConnectCallback connect);
void NetworkManager_Start(int32_t manager);
void NetworkManager_Update(int32_t manager);
void NetworkManager_Stop(int32_t manager);
/// For every manager. A count below 1 restores the default.
void NetworkManager_SetFrameDealCount(int32_t count);

// On success, each writes the new id to `net_id`. Time-outs are in milliseconds.
bool NetworkManager_Listen(int32_t manager, uint16_t port, int32_t backlog, int32_t& net_id,
                           const std::string& bind_address);
bool NetworkManager_Connect(int32_t manager, uint32_t ip, uint16_t port, int32_t& net_id, uint64_t time_out);
/// Takes an IPv4 or IPv6 address, but no name.
bool NetworkManager_ConnectAsynByDotted(int32_t manager, const std::string& address, uint16_t port, int32_t& net_id,
                                        uint64_t time_out);
bool NetworkManager_ConnectAsynByWithDns(int32_t manager, const std::string& host, uint16_t port, int32_t& net_id,
                                         uint64_t time_out);

bool NetworkManager_Send(int32_t manager, uint32_t net_id, const char* body, int32_t length);
void NetworkManager_Disconnect(int32_t manager, uint32_t net_id);
std::string NetworkManager_GetPeerName(int32_t manager, uint32_t net_id);

}  // namespace vyr
