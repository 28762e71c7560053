#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/common/singleton.h"

namespace vyr {

/// The scripts' connection to the game server. They drive it: `OnInit`, `Start`, a connect, and `Update` every frame.
/// Until it is started, every call fails softly. Dropping the manager leaves its connections open. Main thread only.
class NetManager : public Singleton<NetManager> {
public:
    static constexpr std::string_view NETWORKDLL = "kvyrlib";
    static constexpr int32_t kFailed = -1;

    // Slots for the scripts.
    int32_t login_async_handle = -1;
    /// The connection that `OnDestroy` closes.
    uint32_t net_id = 0;

    void OnInit();
    void Start();
    /// Calls the scripts for what has happened since the last time.
    void Update();
    void Stop();
    void OnDestroy();
    /// Bounds the events of one `Update`, for all managers.
    void SetFrameDealCount(int32_t count);

    // Each gives a connection id, or `kFailed`. Time-outs are in milliseconds.
    int32_t Listen(uint16_t port, int32_t backlog, const std::string& bind_address);
    /// Blocks until the outcome is known. The address a.b.c.d has a in its top byte.
    int32_t Connect(uint32_t ip, uint16_t port, uint64_t time_out);
    // The outcome of these goes to the scripts' "OnNetAsyncConnected".
    /// Blocks while it looks up a host name, and throws `Error` when that fails.
    int32_t ConnectAsyn(const std::string& host, uint16_t port, uint64_t time_out);
    int32_t ConnectAsynByDotted(const std::string& address, uint16_t port, uint64_t time_out);
    int32_t ConnectAsynByWithDns(const std::string& address, uint16_t port, uint64_t time_out);

    /// Sends the first `length` bytes. False when `body` has no such part, or the connection is not open.
    bool Send(uint32_t id, std::string_view body, int32_t length);
    void Disconnect(uint32_t id);
    std::string GetPeerName(uint32_t id) const;

private:
    int32_t m_net_manager = 0;
};

}  // namespace vyr
