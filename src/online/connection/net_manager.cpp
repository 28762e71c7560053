/*
 * Passes the scripts' calls on to the native network library, with the handle that `OnInit`
 * stores. Events come back the other way: `Start` hands over the `ProtocalAnalyze` callbacks, and
 * `Update` lets the library deliver what has happened. The calls that open a connection get its id
 * through an output argument and turn a refusal into `kFailed`.
 */
#include "online/connection/net_manager.h"

#include "foundation/log/ylog.h"
#include "online/connection/protocal_analyze.h"
#include "platform/native/net/addresses.h"
#include "platform/native/net/network_api.h"

namespace vyr {

void NetManager::OnInit() {
    YLog::Log("NetManager Init");
    m_net_manager = NetworkManager_Init(m_net_manager);
}

void NetManager::Start() {
    YLog::Log("NetManager Start");
    // Registered before the start, so that the first event already finds its receivers.
    NetworkManager_RegisterCallback(m_net_manager, ProtocalAnalyze::OnAccept, ProtocalAnalyze::OnRecv,
                                    ProtocalAnalyze::OnDisconnect, ProtocalAnalyze::OnConnect);
    NetworkManager_Start(m_net_manager);
}

void NetManager::Update() {
    // Nothing of this object is touched afterwards: a script may drop it meanwhile.
    NetworkManager_Update(m_net_manager);
}

void NetManager::Stop() {
    NetworkManager_Stop(m_net_manager);
}

void NetManager::OnDestroy() {
    YLog::Log("NetManager ondestroy");
    // Disconnected before `Stop`, while the library still runs for this manager.
    Disconnect(net_id);
    Stop();
}

void NetManager::SetFrameDealCount(int32_t count) {
    YLog::Log("[keypath] NetManager.SetFrameDelaCount    {0}", count);
    NetworkManager_SetFrameDealCount(count);
}

int32_t NetManager::Listen(uint16_t port, int32_t backlog, const std::string& bind_address) {
    int32_t id = 0;
    // The library fills in `id`, which counts only when the call succeeds; the 0 it starts with is
    // not handed out after a failure.
    return NetworkManager_Listen(m_net_manager, port, backlog, id, bind_address) ? id : kFailed;
}

int32_t NetManager::Connect(uint32_t ip, uint16_t port, uint64_t time_out) {
    int32_t id = 0;
    return NetworkManager_Connect(m_net_manager, ip, port, id, time_out) ? id : kFailed;
}

int32_t NetManager::ConnectAsyn(const std::string& host, uint16_t port, uint64_t time_out) {
    // A numeric address is used as it stands; only a name costs a lookup.
    const HostAddress address = IsIpAddress(host) ? HostAddress{host} : LookUpHost(host);
    YLog::Log("[KeyPath] Connect IP {0}", address.text);
    // Dotted notation belongs to IPv4, so an IPv6 result takes the other call.
    if (address.is_ipv6) return ConnectAsynByWithDns(address.text, port, time_out);
    const int32_t id = ConnectAsynByDotted(address.text, port, time_out);
    if (id == kFailed) YLog::Log("[KeyPath] NetManaInterface.NetworkManager_ConnectAsynByDotted False");
    return id;
}

int32_t NetManager::ConnectAsynByDotted(const std::string& address, uint16_t port, uint64_t time_out) {
    int32_t id = 0;
    return NetworkManager_ConnectAsynByDotted(m_net_manager, address, port, id, time_out) ? id : kFailed;
}

int32_t NetManager::ConnectAsynByWithDns(const std::string& address, uint16_t port, uint64_t time_out) {
    int32_t id = 0;
    return NetworkManager_ConnectAsynByWithDns(m_net_manager, address, port, id, time_out) ? id : kFailed;
}

bool NetManager::Send(uint32_t id, std::string_view body, int32_t length) {
    // The library gets a bare pointer and cannot know where the body ends. A `length` of 12 for a
    // body of 10 bytes is therefore refused before the call.
    return length <= std::ssize(body) && NetworkManager_Send(m_net_manager, id, body.data(), length);
}

void NetManager::Disconnect(uint32_t id) {
    NetworkManager_Disconnect(m_net_manager, id);
}

std::string NetManager::GetPeerName(uint32_t id) const {
    return NetworkManager_GetPeerName(m_net_manager, id);
}

}  // namespace vyr
