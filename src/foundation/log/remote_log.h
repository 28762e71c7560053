#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/system/engine_log.h"

namespace vyr {

/// Streams log lines to a developer's log server over TCP: each is its byte count, as a little-endian int32, and its
/// text. Any thread may hand it lines, and none ever waits for the network; only the main thread starts and stops it.
class RemoteLog {
public:
    /// A longer line is cut between characters.
    static constexpr size_t kMaxTextBytes = 8188;
    /// The oldest of the lines that wait for the server are dropped beyond this.
    static constexpr size_t kMaxPendingBytes = 1 << 20;

    static RemoteLog& Instance();

    RemoteLog();
    ~RemoteLog();

    /// Connects to a numeric IPv4 address, leaving any earlier server. Anything else ends the work, and is logged the
    /// first time it is given.
    void Start(const std::string& host, int port);
    /// Queues a line. After a lost connection it also asks for a new one. The stack text is not sent.
    void SendToServerLogHandler(std::string_view logString, std::string_view stackTrace, LogType type);
    /// Closes the connection. The next line opens another.
    void Disconnect();
    /// Closes the connection and joins the sending thread, until the next `Start`. The quit path calls it.
    void Stop();

private:
    class Sender;
    const std::unique_ptr<Sender> mSender;
    std::set<std::string> mRefused;  ///< Every address that `Start` has refused.
    Subscription mShutdownStep = 0;
};

}  // namespace vyr
