#pragma once

#include <cstdint>

namespace vyr {

/// Turns the network library's callbacks into calls of the scripts. They come only inside `NetManager::Update`.
class ProtocalAnalyze {
public:
    /// Longer bodies vanish.
    static constexpr int32_t MAX_MSG_LENGHT = 131072;

    /// Fetches the scripts' "OnNetRecv", which gets all later bodies; earlier ones are dropped. Throws `Error` when it
    /// is missing.
    static void RegisterRecvCallback();

    static void OnAccept();
    /// A body too short to hold its type is dropped.
    static void OnRecv(uint32_t net_id, const char* body, int32_t length);
    static void OnConnect(bool is_suc, int32_t handle, uint32_t net_id, uint32_t ip, uint16_t port);
    static void OnDisconnect(uint32_t net_id);
};

}  // namespace vyr
