#pragma once

#include <cstdint>

#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/base/error.h"

namespace vyr {

/// Makes a socket listen on a free port of the loopback address, and gives that port.
inline uint16_t ListenOnLoopback(int listener, int backlog = SOMAXCONN) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(listener, generic, size) || listen(listener, backlog) || getsockname(listener, generic, &size)) {
        throw Error("Cannot listen on loopback");
    }
    return ntohs(address.sin_port);
}

}  // namespace vyr
