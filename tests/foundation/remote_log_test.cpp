#include "foundation/log/remote_log.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include "support/engine_log_capture.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"

namespace vyr {
namespace {

using namespace testing;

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

class RemoteLogging : public Test, public FoundationFixture {
protected:
    RemoteLogging() { YLog::m_out_to_log_server = true; }
    ~RemoteLogging() override { RemoteLog::Instance().Stop(); }

    void Connect() {
        server.Listen();
        RemoteLog::Instance().Start("127.0.0.1", server.port);
        server.Accept();
    }

    LogServer server;
};

TEST_F(RemoteLogging, SendsTheGreetingAndThenEveryLineInOrder) {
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
    constexpr int kThreads = 4;
    constexpr int kLines = 1500;
    YLog::m_out_to_file = false;
    Connect();
    const std::string text(8000, 'x');
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&] {
                for (int line = 0; line < kLines; ++line) YLog::Log(text);
            });
        }
    }
    YLog::Log("last");

    int received = 0;
    for (std::string line; (line = server.Next()) != "Log:\tlast"; ++received) ASSERT_EQ(line, "Log:\t" + text);
    EXPECT_GT(received, 100);
    EXPECT_LT(received, kThreads * kLines);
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
