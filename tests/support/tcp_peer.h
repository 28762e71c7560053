#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/base/text.h"
#include "support/loopback.h"

namespace vyr {

/// The far end of a game connection, on loopback. It sends whatever bytes it is given, and every call blocks.
class TcpPeer {
public:
    static constexpr uint32_t kAddress = INADDR_LOOPBACK;
    /// Nobody listens there.
    static constexpr uint16_t kDeadPort = 1;

    static Bytes Word(uint32_t value) { return Bytes(reinterpret_cast<const char*>(&value), sizeof value); }
    static Bytes Frame(std::string_view body) { return Word(static_cast<uint32_t>(body.size())).append(body); }

    explicit TcpPeer(int backlog = SOMAXCONN) { mPort = ListenOnLoopback(mListener, backlog); }
    ~TcpPeer() {
        Close();
        close(mListener);
    }
    TcpPeer(const TcpPeer&) = delete;

    uint16_t Port() const { return mPort; }
    /// Takes the next connection, in place of the last.
    void Accept() {
        Close();
        mSocket = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
        const int on = 1;
        setsockopt(mSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    void Send(std::string_view bytes) const { send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    /// Fewer only at the end of the stream.
    Bytes Receive(size_t count) const {
        Bytes bytes(count, 0);
        bytes.resize(std::max<ssize_t>(recv(mSocket, bytes.data(), count, MSG_WAITALL), 0));
        return bytes;
    }
    void Close() {
        if (mSocket >= 0) close(mSocket);
        mSocket = -1;
    }
    void Reset() {
        const linger abortive{.l_onoff = 1, .l_linger = 0};
        setsockopt(mSocket, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        Close();
    }

private:
    const int mListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int mSocket = -1;
    uint16_t mPort = 0;
};

}  // namespace vyr
