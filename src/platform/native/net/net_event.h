#pragma once

#include <cstdint>

namespace vyr {

/// Names a connection, an attempt at one or a listener. Never 0, and never used twice in a process.
using ConnectionId = uint32_t;

struct PeerAddress {
    /// a.b.c.d has a in its top byte. 0 for an IPv6 peer, and for a name that was not found.
    uint32_t ip = 0;
    uint16_t port = 0;
};

/// Something that happened on a socket and is yet to be told.
struct NetEvent {
    enum class Kind { Accepted, Connected, ConnectFailed, Received, Ended };

    Kind kind;
    ConnectionId id;
    PeerAddress peer = {};
};

}  // namespace vyr
