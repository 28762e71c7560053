#include "foundation/log/remote_log.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

// Asio orders its handlers with a mutex as well, and ThreadSanitizer cannot follow its fences.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wtsan"
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#pragma GCC diagnostic pop

#include "foundation/codec/struct_operate_helper.h"
#include "foundation/log/ylog.h"
#include "platform/base/immortal.h"
#include "platform/base/worker.h"
#include "platform/engine/frame/frame_loop.h"

namespace vyr {
namespace {

using asio::ip::tcp;
using std::chrono::milliseconds;

using Clock = std::chrono::steady_clock;

constexpr std::string_view kGreeting = "CMD_START Android\r\n";

Bytes Frame(std::string_view text) {
    text = Utf8Prefix(text, RemoteLog::kMaxTextBytes);
    return StructOperateHelper::StructToBytes(static_cast<int32_t>(text.size())).append(text);
}

std::string_view TypeName(LogType type) {
    return type == LogType::Log ? "Log" : type == LogType::Warning ? "Warning" : "Error";
}

void WarnOfFailure(const std::string& reason) {
    Guarded("RemoteLog", [&] { YLog::LogWarning("RemoteLog网络错误：{0}", reason); });
}

void TellOfDropped(size_t count) {
    if (!count) return;
    Guarded("RemoteLog", [&] {
        YLog::LogWarning("RemoteLog lines dropped while more than 1 MiB waited for the server: {0}", count);
    });
}

}  // namespace

/// Logging threads only add frames to a queue. The socket belongs to the sender's own thread, which logs its failures
/// without holding the queue's lock.
class RemoteLog::Sender {
public:
    ~Sender() { Stop(); }

    void Start(const tcp::endpoint& server) {
        mServer = server;
        mPause = kFirstPause;
        mWaited = {};
        mNextAttempt = {};
        mIo.restart();
        mRunning = true;  // Before the thread runs: the warning of its first failure must ask for the next attempt.
        asio::post(mIo, [this] { Connect(); });
        mThread.Post([this] {
            const auto keep_running = asio::make_work_guard(mIo);
            mIo.run();
        });
    }

    void Stop() {
        if (!mRunning.exchange(false)) return;
        // Behind the work that is already posted, so that the last lines get their chance.
        asio::post(mIo, [this] {
            Close();
            mIo.stop();
        });
        mThread.WaitUntilIdle();
        mThread.Stop();
    }

    void Disconnect() {
        if (mRunning) asio::post(mIo, [this] { Close(); });
    }

    void Enqueue(Bytes frame) {
        const std::lock_guard lock(mMutex);
        mPendingBytes += frame.size();
        mPending.push_back(std::move(frame));
        for (; mPendingBytes > kMaxPendingBytes; mPending.pop_front(), ++mDropped) {
            mPendingBytes -= mPending.front().size();
        }
        if (mRunning && !mWakePosted.exchange(true)) asio::post(mIo, [this] { Wake(); });
    }

    /// How many lines the bound has dropped since this was last asked.
    size_t TakeDropped() {
        const std::lock_guard lock(mMutex);
        return std::exchange(mDropped, 0);
    }

private:
    /// One attempt and, if that succeeds, its connection. Handlers hold it, and do nothing once it is not the current.
    struct Link {
        explicit Link(asio::io_context& io) : socket(io), pause(io) {}

        tcp::socket socket;
        asio::steady_timer pause;
        Bytes sending;
        bool idle = false;  ///< Connected, with no send in flight.
        /// A line written after this proves the connection.
        Clock::time_point proven_after = Clock::time_point::max();
    };

    void Wake() {
        mWakePosted = false;
        if (!mLink) return Connect();
        if (mLink->idle) SendNextLine();
    }

    void Connect() {
        if (mLink) return;
        mLink = std::make_shared<Link>(mIo);
        mLink->pause.expires_at(mNextAttempt);
        mLink->pause.async_wait([this, link = mLink](std::error_code) {
            if (link != mLink) return;
            link->socket.async_connect(mServer, [this, link](std::error_code failure) {
                if (link != mLink) return;
                if (!failure) link->socket.set_option(tcp::no_delay(true), failure);
                if (failure) return Fail(failure);
                link->proven_after = Clock::now() + mWaited;
                Send(Frame(kGreeting), false);
            });
        });
    }

    /// One frame at a time, so that a failed write costs no line but the one in it, and that one goes back to the
    /// head of the queue: a write that fails has not handed the server the whole frame.
    void Send(Bytes frame, bool is_line) {
        mLink->idle = false;
        mLink->sending = std::move(frame);
        asio::async_write(mLink->socket, asio::buffer(mLink->sending),
                          [this, link = mLink, is_line](std::error_code failure, size_t) {
                              if (link != mLink) return;
                              if (!failure) {
                                  if (is_line) CheckProven();
                                  return SendNextLine();
                              }
                              if (is_line) PutBack(std::move(link->sending));
                              Fail(failure);
                          });
    }

    /// A finished write says only that the line is in this side's buffer, so the lines written soon after the connect
    /// prove nothing: a server that accepts and resets at once takes those as well.
    void CheckProven() {
        if (Clock::now() <= mLink->proven_after) return;
        mLink->proven_after = Clock::time_point::max();
        mPause = kFirstPause;
    }

    void SendNextLine() {
        std::optional<Bytes> frame = TakeOldest();
        if (!frame) {
            mLink->idle = true;
            // The queue has come through the overflow: said once for each.
            return TellOfDropped(TakeDropped());
        }
        Send(std::move(*frame), true);
    }

    std::optional<Bytes> TakeOldest() {
        const std::lock_guard lock(mMutex);
        if (mPending.empty()) return std::nullopt;
        Bytes frame = std::move(mPending.front());
        mPending.pop_front();
        mPendingBytes -= frame.size();
        return frame;
    }

    void PutBack(Bytes frame) {
        const std::lock_guard lock(mMutex);
        mPendingBytes += frame.size();
        mPending.push_front(std::move(frame));
    }

    bool HasPending() {
        const std::lock_guard lock(mMutex);
        return !mPending.empty();
    }

    void Fail(std::error_code failure) {
        Close();
        mNextAttempt = Clock::now() + mPause;
        mWaited = mPause;
        // Doubled also after a connection that came up, unless it proved itself: a server that accepts and resets at
        // once would otherwise be called four times a second.
        mPause = std::min(2 * mPause, kLongestPause);
        if (failure == asio::error::broken_pipe || failure == asio::error::connection_reset) {
            EngineLog::Warning("RemoteLog网络连接已经断开。");
        } else {
            WarnOfFailure(failure.message());
        }
        // The lines that wait ask for the next connection themselves.
        if (HasPending()) Connect();
    }

    void Close() {
        const std::shared_ptr<Link> link = std::move(mLink);
        if (!link) return;
        std::error_code ignored;
        link->pause.cancel();
        link->socket.shutdown(tcp::socket::shutdown_both, ignored);
        link->socket.close(ignored);
    }

    asio::io_context mIo;
    std::atomic<bool> mRunning = false;
    std::atomic<bool> mWakePosted = false;

    std::mutex mMutex;  ///< Guards the queue.
    std::deque<Bytes> mPending;
    size_t mPendingBytes = 0;
    size_t mDropped = 0;  ///< Not yet told of.

    // While the thread runs, these are its own.
    tcp::endpoint mServer;
    std::shared_ptr<Link> mLink;
    milliseconds mPause = kFirstPause;  ///< What the next failure waits.
    milliseconds mWaited{};             ///< What the current attempt waited.
    Clock::time_point mNextAttempt;

    Worker mThread{"remote log"};
};

RemoteLog& RemoteLog::Instance() {
    return Immortal<RemoteLog>();
}

RemoteLog::RemoteLog() : mSender(std::make_unique<Sender>()) {}

RemoteLog::~RemoteLog() {
    if (mShutdownStep) FrameLoop::Remove(mShutdownStep);
}

void RemoteLog::Start(const std::string& host, int port) {
    Stop();
    std::error_code failure;
    const auto address = asio::ip::make_address_v4(host, failure);
    if (failure || port < 0 || port > UINT16_MAX) {
        // Every reading of the configuration starts the sink again, mostly with the same address.
        const std::string refused = Format("{0}:{1}", host, port);
        if (!mRefused.insert(refused).second) return;
        return WarnOfFailure(Format("{0} is not a numeric address", refused));
    }
    if (!mShutdownStep) mShutdownStep = FrameLoop::Add(FramePhase::Shutdown, [this] { Stop(); });
    mSender->Start({address, static_cast<uint16_t>(port)});
}

void RemoteLog::SendToServerLogHandler(std::string_view logString, std::string_view /*stackTrace*/, LogType type) {
    if (!logString.empty()) mSender->Enqueue(Frame(Format("{0}:\t{1}", TypeName(type), logString)));
}

void RemoteLog::Disconnect() {
    mSender->Disconnect();
}

void RemoteLog::Stop() {
    mSender->Stop();
    TellDropped();
}

void RemoteLog::TellDropped() {
    TellOfDropped(mSender->TakeDropped());
}

}  // namespace vyr
