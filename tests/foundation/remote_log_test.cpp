#include "foundation/log/remote_log.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include "support/engine_log_capture.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"
#include "support/own_process.h"

namespace vyr {
namespace {

using namespace testing;
using namespace std::string_literals;

/// Refuses connections until it is told to listen.
class LogServer {
public:
    LogServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(mListener, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~LogServer() {
        HangUp();
        close(mListener);
    }

    void Listen() { listen(mListener, 4); }
    bool HasCaller() const {
        pollfd listener{mListener, POLLIN};
        return poll(&listener, 1, 0) == 1;
    }
    void Accept() {
        mPeer = accept(mListener, nullptr, nullptr);
        // A line that never comes reads as "closed" instead of stopping the test.
        const timeval patience{.tv_sec = 30};
        setsockopt(mPeer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        EXPECT_EQ(Next(), "CMD_START Android\r\n");
    }
    void HangUp() {
        if (mPeer >= 0) close(std::exchange(mPeer, -1));
    }
    /// Closes with a reset, without reading what waits.
    void Reset() {
        const linger at_once{.l_onoff = 1, .l_linger = 0};
        setsockopt(mPeer, SOL_SOCKET, SO_LINGER, &at_once, sizeof at_once);
        HangUp();
    }
    void AcceptAndReset() {
        mPeer = accept(mListener, nullptr, nullptr);
        Reset();
    }

    std::string Next() {
        uint32_t size = 0;
        if (recv(mPeer, &size, sizeof size, MSG_WAITALL) != sizeof size) return "closed";
        std::string text(std::min<size_t>(size, RemoteLog::kMaxTextBytes), '\0');
        EXPECT_EQ(recv(mPeer, text.data(), text.size(), MSG_WAITALL), size);
        return text;
    }

    int port = 0;

private:
    int mListener = socket(AF_INET, SOCK_STREAM, 0);
    int mPeer = -1;
};

/// The log opens its stream file once in a process, so the tests of one process share their folders.
struct SharedFolders {
    SharedFolders() {
        static const GameFolders folders;
        Application::SetFolders(folders.package.Path(), folders.writable.Path());
        Util::Initpath();
    }
};

/// The sink is one for the process: each test starts it with an empty queue and the log's switches as they begin.
class RemoteLogging : public Test, SharedFolders {
protected:
    RemoteLogging() {
        YLog::m_out_to_file = true;
        YLog::m_out_to_log_server = true;
        SendWhatWaits();
        log.Clear();
    }
    ~RemoteLogging() override { RemoteLog::Instance().Stop(); }

    void Connect() {
        server.Listen();
        RemoteLog::Instance().Start("127.0.0.1", server.port);
        server.Accept();
    }

    static constexpr int kFloodThreads = 4;
    static constexpr int kFloodLines = 1500;

    /// Logs from several threads far more than the queue and the sockets hold while the server reads nothing, then
    /// `last`, and reads up to that. Gives how many of the flood's lines came through.
    int Flood(std::string_view last) {
        YLog::m_out_to_file = false;
        const std::string text(8000, 'x');
        {
            std::vector<std::jthread> threads;
            for (int thread = 0; thread < kFloodThreads; ++thread) {
                threads.emplace_back([&] {
                    for (int line = 0; line < kFloodLines; ++line) YLog::Log(text);
                });
            }
        }
        YLog::m_out_to_file = true;
        YLog::Log(last);

        int received = 0;
        for (std::string line; (line = server.Next()) != "Log:\t" + std::string(last);) {
            // The queue may run dry while the threads still log, and then says what it has dropped so far.
            if (line.starts_with("Warning:\t" + std::string(kTold))) continue;
            if (line != "Log:\t" + text) {
                ADD_FAILURE() << "Unexpected line: " << line.substr(0, 80);
                break;
            }
            ++received;
        }
        return received;
    }

    static constexpr std::string_view kTold = "RemoteLog lines dropped while more than 1 MiB waited for the server: ";
    static std::string Told(int dropped) { return std::string(kTold) + std::to_string(dropped); }

    /// Lines that only wait, as they do while the sink is stopped: how many of `lines` the bound drops.
    static int Overflow(int lines) {
        const std::string text(8000, 'x');
        const int frame = static_cast<int>(sizeof(int32_t) + "Log:\t"s.size() + text.size());
        for (int line = 0; line < lines; ++line) YLog::Log(text);
        return lines - static_cast<int>(RemoteLog::kMaxPendingBytes) / frame;
    }

    YLogCapture log;
    LogServer server;

private:
    /// Hands what an earlier test left in the queue to a server of its own.
    static void SendWhatWaits() {
        LogServer drain;
        drain.Listen();
        RemoteLog::Instance().Start("127.0.0.1", drain.port);
        drain.Accept();
        constexpr std::string_view kLast = "the queue is empty";
        YLog::Log(kLast);
        for (std::string line; (line = drain.Next()) != "Log:\t" + std::string(kLast);) ASSERT_NE(line, "closed");
        RemoteLog::Instance().Stop();
    }
};

// It ends with the quit path, which closes the engine for good.
TEST_F(RemoteLogging, SendsTheGreetingAndThenEveryLineInOrder) {
    if (!InOwnProcess()) return;
    YLog::m_out_to_file = false;
    YLog::LogWarning("abc");
    Connect();
    YLog::Log("");
    YLog::DebugLog(LL_ERROR, "stays at home");
    YLog::LuaLog(LL_ERROR, "错误");
    YLog::EngineLog(LL_COUNT, "six");
    YLog::Log(std::string(8182, 'a') + "长");
    YLog::Log("last");
    for (const std::string& line : std::vector<std::string>{"Warning:\tabc", "Error:\t错误", "Log:\tsix",
                                                            "Log:\t" + std::string(8182, 'a'), "Log:\tlast"}) {
        EXPECT_EQ(server.Next(), line);
    }
    FrameLoop::Shutdown();
    EXPECT_EQ(server.Next(), "closed");
}

TEST_F(RemoteLogging, KeepsLinesUntilTheServerComesAndReconnectsWhenItGoes) {
    const EngineLogCapture engine_log;
    YLog::Log("early");
    RemoteLog::Instance().Start("127.0.0.1", server.port);
    ASSERT_TRUE(Eventually([&] { return log.Contains("RemoteLog网络错误："); }));
    server.Listen();
    server.Accept();
    EXPECT_EQ(server.Next(), "Log:\tearly");

    server.HangUp();
    ASSERT_TRUE(Eventually([&] {
        YLog::Log("again");
        return server.HasCaller();
    }));
    server.Accept();
    EXPECT_TRUE(engine_log.Contains("RemoteLog网络连接已经断开。"));
}

TEST_F(RemoteLogging, AConnectionThatGoesCostsAtMostTheLineWrittenIntoIt) {
    YLog::m_out_to_file = false;
    const EngineLogCapture engine_log;
    Connect();
    YLog::Log("before");
    ASSERT_EQ(server.Next(), "Log:\tbefore");

    server.HangUp();
    std::vector<std::string> logged;
    for (int i = 0; i < 20; ++i) {
        YLog::Log("line {0}", i);
        logged.push_back(Format("Log:\tline {0}", i));
    }
    ASSERT_TRUE(Eventually([&] { return server.HasCaller(); })) << "the waiting lines ask for a connection";
    server.Accept();
    YLog::Log("end");
    std::vector<std::string> received;
    for (std::string line; (line = server.Next()) != "Log:\tend";) {
        ASSERT_NE(line, "closed");
        if (line.starts_with("Log:")) received.push_back(line);
    }
    // The first write after the hang-up is taken and lost; the write that fails keeps its line.
    const std::vector<std::string> all_but_first(logged.begin() + 1, logged.end());
    EXPECT_THAT(received, AnyOf(ElementsAreArray(logged), ElementsAreArray(all_but_first)));
    EXPECT_TRUE(engine_log.Contains("RemoteLog网络连接已经断开。"));
}

TEST_F(RemoteLogging, AServerThatDoesNotReadBlocksNobodyAndCostsTheOldestLines) {
    Connect();
    const int received = Flood("last");
    EXPECT_GT(received, 100);
    EXPECT_LT(received, kFloodThreads * kFloodLines);
}

TEST_F(RemoteLogging, SaysOnceForEachOverflowHowManyLinesItDropped) {
    // The lines wait for the server, so what the bound drops does not depend on how fast the sender drains.
    // Gives how many of them came, and the line after them.
    const auto receive = [&] {
        std::pair<int, std::string> received;
        for (; (received.second = server.Next()).starts_with("Log:\txxxx"); ++received.first) {
        }
        return received;
    };
    const int first = Overflow(200);
    Connect();
    EXPECT_EQ(receive(), std::pair(200 - first, "Warning:\t" + Told(first)));

    RemoteLog::Instance().Stop();
    server.HangUp();
    const int second = Overflow(250);
    Connect();
    EXPECT_EQ(receive(), std::pair(250 - second, "Warning:\t" + Told(second)));
    YLog::Log("after");
    EXPECT_EQ(server.Next(), "Log:\tafter");
    RemoteLog::Instance().Stop();
    EXPECT_THAT(log.Warnings(), ElementsAre(Told(first), Told(second)));
}

TEST_F(RemoteLogging, TellsOnStoppingOfTheLinesDroppedWhileNoServerCame) {
    const int dropped = Overflow(200);
    RemoteLog::Instance().Stop();
    EXPECT_THAT(log.Warnings(), ElementsAre(Told(dropped)));
}

TEST_F(RemoteLogging, TellsTheAgentsOfTheLinesDroppedBeforeTheyCloseAtQuit) {
    YLog::m_log_by_stream_write = false;
    YLog::m_log_by_agent = true;
    const int dropped = Overflow(200);
    // The quit path closes the log's agents before it stops the sink.
    YLog::QuitGame();
    RemoteLog::Instance().Stop();
    EXPECT_TRUE(log.Contains("[Engine] [Warn] " + Told(dropped)));
}

TEST_F(RemoteLogging, DoublesThePauseAfterEachConnectionUntilOneHasProvenItself) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kPause = RemoteLog::kFirstPause;
    server.Listen();
    RemoteLog::Instance().Start("127.0.0.1", server.port);
    // The game goes on logging, so each lost connection is called again as soon as the pause allows.
    const auto next_caller = [&] {
        EXPECT_TRUE(Eventually([&] {
            YLog::Log("tick");
            return server.HasCaller();
        }));
        return Clock::now();
    };
    std::vector<Clock::time_point> calls;
    for (int i = 0; i < 3; ++i) {
        calls.push_back(next_caller());
        server.AcceptAndReset();
    }
    EXPECT_GE(calls[1] - calls[0], kPause);
    EXPECT_GE(calls[2] - calls[1], 2 * kPause);

    calls.push_back(next_caller());
    EXPECT_GE(calls[3] - calls[2], 4 * kPause);
    server.Accept();
    // Still there, with a line written, well after the pause before it.
    ASSERT_TRUE(Eventually([&] { return Clock::now() > calls[3] + 5 * kPause; }));
    YLog::Log("lasted");
    for (std::string line; (line = server.Next()) != "Log:\tlasted";) ASSERT_NE(line, "closed");
    server.Reset();
    const Clock::time_point reset = Clock::now();
    EXPECT_LT(next_caller() - reset, 8 * kPause) << "the pause starts again from the first";
}

TEST_F(RemoteLogging, AHostNameIsRefusedWithOneWarning) {
    server.Listen();
    // As every reading of the configuration does, and one that names another host in between.
    for (const char* host : {"localhost", "localhost", "loghost", "localhost"}) {
        RemoteLog::Instance().Start(host, server.port);
    }
    YLog::Log("only queued");
    RemoteLog::Instance().Stop();
    EXPECT_THAT(log.Warnings(),
                ElementsAre(Format("RemoteLog网络错误：localhost:{0} is not a numeric address", server.port),
                            Format("RemoteLog网络错误：loghost:{0} is not a numeric address", server.port)));
    EXPECT_FALSE(server.HasCaller());
}

}  // namespace
}  // namespace vyr
