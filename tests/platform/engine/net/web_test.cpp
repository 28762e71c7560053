/*
 * Runs real transfers against a small HTTP server on the local machine, whose handlers echo,
 * redirect, stall, fail or break off. RunTransfer is tested as a blocking call that returns a
 * TransferResult, and WebRequest as its counterpart that finishes while frames run. The fixture
 * starts a server for each test on a free port and has to release stalled handlers before it
 * stops. The last test reads local files through the same WebRequest interface and needs no
 * server.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include "platform/engine/assets/text_asset.h"
#include "platform/engine/net/web_form.h"
#include "platform/engine/net/web_request.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/own_process.h"

namespace vyr {
namespace {

using Failure = TransferResult::Failure;
using httplib::Request;
using httplib::Response;

class Web : public testing::Test {
protected:
    void SetUp() override {
        // One request per connection, so no idle connection keeps a server thread busy.
        mServer.set_keep_alive_max_count(1);
        mServer.Get("/stall", [this](const Request&, Response&) {
            mStalling = true;
            // Blocks the handler until mOver turns true, so the client gets no reply in the
            // meantime.
            mOver.wait(false);
        });
        mServer.Get("/go",
                    [](const Request& request, Response& reply) { reply.set_redirect(request.get_param_value("to")); });
        mServer.Get("/fail", [](const Request&, Response& reply) { reply.status = 503, reply.body = "busy"; });
        mServer.Get("/cut", [](const Request&, Response& reply) {
            // Promises 100 bytes, sends 4 and then returns false, which breaks the connection in
            // the middle of the body.
            reply.set_content_provider(100, "a/b",
                                       [](size_t, size_t, httplib::DataSink& sink) { return !sink.write("half", 4); });
        });
        mServer.Get("/text", [](const Request& request, Response& reply) {
            // The reply's text is the Accept-Encoding header itself, so a decoded body shows what
            // the client asked for.
            reply.set_content(request.get_header_value("Accept-Encoding"), "text/plain");
        });
        // Handlers are tried in the order they were added, so this catch-all has to come after the
        // special paths.
        mServer.Get(".*", [](const Request& request, Response& reply) { reply.body = request.target; });
        mServer.Post(".*", [](const Request& request, Response& reply) {
            // Expect is echoed as well, so a client that adds this header by itself would spoil
            // the expected text before the bar.
            reply.body = request.get_header_value("X-Key") + request.get_header_value("Expect") + '|' + request.body;
            for (const auto& [name, part] : request.files)
                reply.body += Format("[{0},{1},{2}]", name, part.filename, part.content);
        });
        // Binding comes before the thread starts, so mPort is known by the time Url needs it.
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::jthread([this] { mServer.listen_after_bind(); });
        // A stop reaches only a server that is already running, so a test must not get to TearDown
        // earlier than that.
        ASSERT_TRUE(Eventually([this] { return mServer.is_running(); }));
    }

    void TearDown() override {
        // The flag and the wake-up come before the stop, since the server's thread cannot finish
        // while a handler still waits in /stall.
        mOver = true;
        mOver.notify_all();
        mServer.stop();
    }

    std::string Url(std::string_view path) const { return Format("http://127.0.0.1:{0}{1}", mPort, path); }

    // Also checks that a request is never done right after its creation, even when it is bound to
    // fail; only running frames completes it.
    static std::shared_ptr<WebRequest> Finished(std::shared_ptr<WebRequest> request) {
        EXPECT_FALSE(request->IsDone());
        EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
        return request;
    }

    httplib::Server mServer;
    std::atomic<bool> mStalling = false;
    std::atomic<bool> mOver = false;
    int mPort = 0;
    // Declared last and so destroyed first: its destructor joins the thread while the server and
    // the flags still exist.
    std::jthread mThread;
};

TEST_F(Web, ATransferSendsExactlyWhatItWasGiven) {
    // Names a proxy at which nothing listens. The transfers below succeed only if they ignore it.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    EXPECT_EQ(RunTransfer({Url("//a/../b?v=7")}).body, "//a/../b?v=7");
    EXPECT_EQ(RunTransfer({Url("/go?to=/there")}).body, "/there");
    // 2 MiB of zero bytes show that a body is not cut at a zero. The plain comparison keeps a
    // failure from printing it all.
    const Bytes large(2 << 20, '\0');
    EXPECT_TRUE(RunTransfer({Url("/"), large, {{"X-Key", "k"}, {"Content-Type", "a/b"}}}).body == "k|" + large);
}

TEST_F(Web, EveryFailureHasItsKindAndAText) {
    // The status is the last one received before the failure: 302 when a redirect leads to a
    // forbidden scheme, 200 when the body breaks off or the sink gives up, and 0 when no reply
    // came. A sink that returns false cancels, while one that throws counts as a network failure.
    const struct {
        Transfer transfer;
        Failure failure;
        int status;
    } cases[] = {
        {{"file:///etc/hostname"}, Failure::Invalid, 0},
        {{Url("/go?to=file:///etc/hostname")}, Failure::Invalid, 302},
        {{.url = Url("/"), .headers = {{"A", "b\r\nC: d"}}}, Failure::Invalid, 0},
        {{"http://127.0.0.1:1/"}, Failure::Network, 0},
        {{Url("/cut")}, Failure::Network, 200},
        {{Url("/fail")}, Failure::Status, 503},
        {{.url = Url("/stall"), .timeout_ms = 50}, Failure::TimeOut, 0},
        {{.url = Url("/"), .sink = [](std::string_view) { return false; }}, Failure::Cancelled, 200},
        {{.url = Url("/"), .sink = [](std::string_view) -> bool { throw Error("disk full"); }}, Failure::Network, 200},
    };
    for (const auto& bad : cases) {
        const TransferResult result = RunTransfer(bad.transfer);
        EXPECT_EQ(std::tie(result.failure, result.status), std::tie(bad.failure, bad.status))
            << bad.transfer.url << result.error;
        EXPECT_NE(result.error, "");
    }
}

TEST_F(Web, ASinkGetsNoErrorPage) {
    Bytes taken;
    const auto sink = [&](std::string_view piece) { return taken += piece, true; };
    // The body of an error reply goes into the result and not to the sink, which would otherwise
    // mix "busy" into the data it collects.
    EXPECT_EQ(RunTransfer({.url = Url("/fail"), .sink = sink}).body, "busy");
    EXPECT_EQ(RunTransfer({.url = Url("/ok"), .sink = sink}).body, "");
    EXPECT_EQ(taken, "/ok");
}

TEST_F(Web, AnEncodedReplyIsDecodedOnRequest) {
    EXPECT_EQ(RunTransfer({.url = Url("/text"), .decode_content = true}).body, "gzip, deflate");
    // A caller who sets the header without asking for decoding gets the raw bytes; 1F 8B is how
    // gzip data begins.
    EXPECT_THAT(RunTransfer({.url = Url("/text"), .headers = {{"Accept-Encoding", "gzip"}}}).body,
                testing::StartsWith("\x1F\x8B"));
}

TEST(Https, AServerThatNobodyVouchesForIsRefused) {
    const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    const std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), &X509_free);
    // Valid from an hour ago until an hour from now, so the dates give no reason to refuse it.
    // What remains is that it is signed with its own key.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer server(certificate.get(), key.get());
    const int port = server.bind_to_any_port("127.0.0.1");
    const std::jthread thread([&] { server.listen_after_bind(); });
    EXPECT_TRUE(Eventually([&] { return server.is_running(); }));

    const TransferResult result = RunTransfer({Format("https://127.0.0.1:{0}/", port)});
    // Must come before the end of the test, where the thread is joined: listening returns only
    // after a stop.
    server.stop();
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.error, testing::HasSubstr("certificate problem"));
}

TEST_F(Web, AStopRequestEndsAWaitingTransfer) {
    // The destructor of the jthread requests the stop and then joins, so leaving the test is what
    // cancels the transfer. The long timeout cannot be what ended it.
    std::jthread client([&](std::stop_token stop) {
        EXPECT_EQ(RunTransfer({.url = Url("/stall"), .timeout_ms = 1'000'000}, stop).failure, Failure::Cancelled);
    });
    // Without this wait the stop could come before the request has reached the server.
    EXPECT_TRUE(Eventually([&] { return mStalling.load(); }));
}

TEST_F(Web, FormsAreUrlEncodedUntilTheyHoldAFile) {
    WebForm form;
    form.AddField("a b", "é&=~");
    form.AddField("c", "");
    // Nothing stands before the bar because neither header was sent. The é becomes its two UTF-8
    // bytes, and ~ stays as it is.
    EXPECT_EQ(Finished(WebRequest::Post(Url("/"), form))->Body(), "|a%20b=%C3%A9%26%3D~&c=");
    // A file turns the form into multipart. The quote and the line break in its name are
    // percent-encoded, while those in its content stay untouched.
    form.AddFile("file", "one\r\ntwo", "x\"\r\ny.jpg", "image/jpg");
    EXPECT_EQ(Finished(WebRequest::Post(Url("/"), form))->Body(), "|[a b,,é&=~][c,,][file,x%22%0D%0Ay.jpg,one\r\ntwo]");
}

// It ends with the quit path, which closes the engine for good.
TEST_F(Web, ARequestTellsHttpErrorsFromOthersAndEndsAtQuit) {
    if (!InOwnProcess()) return;
    const auto refused = Finished(WebRequest::Get(Url("/fail")));
    EXPECT_EQ(std::tuple(refused->Status(), refused->IsHttpError(), refused->IsNetworkError()),
              std::tuple(503, true, false));
    EXPECT_TRUE(Finished(WebRequest::Get("ftp://host/"))->IsNetworkError());

    WebRequest::Get(Url("/stall"));  // Dropped, and so cancelled.
    const auto waiting = WebRequest::Get(Url("/stall"));
    // The server is still stalling here, so the waiting request can be done only because the
    // shutdown ended it.
    FrameLoop::Shutdown();
    EXPECT_TRUE(waiting->IsDone() && waiting->IsNetworkError());
}

TEST(WebRequest, AFileArrivesInTheNextFrame) {
    TempFolder folder;
    const std::string path = folder.Write("100% a.abnd", PackBundle({{"a.txt", "hi"}}));
    for (const std::string& url : {path, "file://" + path, "file:///" + path}) {
        const auto request = WebRequest::Get(url);
        EXPECT_EQ(request->GetBundle(), nullptr);
        RunFrames();
        EXPECT_EQ(request->Progress(), 1);
        ASSERT_TRUE(request->GetBundle());
        EXPECT_EQ(request->GetBundle(), request->GetBundle());
        EXPECT_EQ(request->GetBundle()->Load<TextAsset>("a")->Data(), "hi");
    }
    // An empty address, a folder and a missing file fail in the same way: silent at first, with a
    // text after one frame.
    for (const std::string& url : {std::string(), folder.Path(), folder.Path("lost")}) {
        const auto request = WebRequest::Get(url);
        EXPECT_EQ(request->ErrorText(), "");
        RunFrames();
        EXPECT_NE(request->ErrorText(), "");
    }
}

}  // namespace
}  // namespace vyr
