#pragma once

#include <chrono>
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
    /// The oldest of the lines that wait for the server are dropped beyond this. The local log is told how many, once
    /// the waiting lines have all been sent, at quit, or when the sink stops.
    static constexpr size_t kMaxPendingBytes = 1 << 20;
    /// After a failure the next attempt waits this long, and each further failure doubles the pause up to
    /// `kLongestPause`. Only a connection that proves itself starts it again from `kFirstPause`: one that is still
    /// there, with a line written, after longer than the pause before it.
    static constexpr std::chrono::milliseconds kFirstPause{250};
    static constexpr std::chrono::milliseconds kLongestPause{30'000};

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
    /// Closes the connection and joins the sending thread, until the next `Start`. The quit path calls it. Lines that
    /// were dropped and not yet told of are told now.
    void Stop();
    /// Logs how many lines were dropped and not yet told of, if any. The log's quit calls it: its agents close before
    /// the sink stops.
    void TellDropped();

private:
    class Sender;
    const std::unique_ptr<Sender> mSender;
    std::set<std::string> mRefused;  ///< Every address that `Start` has refused.
    Subscription mShutdownStep = 0;
};

}  // namespace vyr
