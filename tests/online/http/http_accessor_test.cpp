/*
 * Checks the HTTP client against a local web server that is told, path by path, which replies or
 * faults to give. Requests go out in the background, and their callbacks run while the test runs
 * frames, so a test starts requests and then pumps frames until the recorder has put results into
 * `results`. Get and Await handle one request at a time; tests with several in flight read
 * `results` themselves. What the server saw is then compared with what the callback was told.
 */
#include <gmock/gmock.h>

#include "foundation/codec/data_deflate.h"
#include "support/online_fixture.h"

namespace vyr {
namespace {

using Fault = WebServer::Fault;
using testing::HasSubstr;

class Http : public testing::Test, public OnlineFixture {
protected:
    // A limit of 1 MB, or 1048576 bytes, keeps the bodies that reach or pass it small enough to
    // build in memory.
    static constexpr int kReplyLimitMb = 1;
    static constexpr size_t kReplyLimit = kReplyLimitMb << 20;

    Http() {
        Configure(0, Format("http_reply_limit_mb = {0}", kReplyLimitMb));
        Client().Start();
    }
    HttpAccessor& Client() { return HttpAccessor::Instance(); }

    HttpCallback Recorder() {
        // The callback holds the fixture's address, so it must not run after the test has ended.
        return [this](const HttpRequestResult& result) { results.push_back(result); };
    }
    // Takes the first result and drops the others, so it suits a single request in flight. If none
    // came, at(0) throws and the test stops there.
    HttpRequestResult Await() {
        EXPECT_TRUE(RunUntil([&] { return !results.empty(); }));
        return std::exchange(results, {}).at(0);
    }
    HttpRequestResult Get(const std::string& url, int attempts = 0, int timeout = 0) {
        // The client takes the time-out before the attempts, the reverse of the order of Get's own
        // parameters.
        Client().StartRequestGetEx(url, Recorder(), timeout, attempts);
        return Await();
    }

    std::vector<HttpRequestResult> results;
};

TEST_F(Http, AFormIsPostedAndTheReplyComesAsTextAndAsBytes) {
    server.ServeFile("/form", "ok\xff");
    WebForm form;
    form.AddField("a b", "1&2");
    const int id = Client().StartRequestGetEx(server.Url("/form"), Recorder(), 0, 1, form);
    const HttpRequestResult result = Await();
    // Content is text, so the byte 0xFF, which is not valid UTF-8, becomes U+FFFD there; Buffer
    // keeps the bytes as they came.
    EXPECT_EQ(std::tie(result.Id, result.Url, result.Status, result.Content, result.Buffer, result.Error),
              std::tuple(id, server.Url("/form"), 200, "ok\uFFFD", "ok\xff", ""));
    WebServer::Request request = server.Requests().at(0);
    // Names and values are escaped one by one: the space becomes %20 and the & inside the value
    // %26, so it does not split the field.
    EXPECT_EQ(request.method + " " + request.body, "POST a%20b=1%262");
    EXPECT_EQ(request.headers["content-type"], "application/x-www-form-urlencoded");
}

TEST_F(Http, OnlyGzipAndDeflateAreDecodedAndNoBodyIsAResultToo) {
    // The length is given because the data contains zero bytes, at which a C string would end.
    const Bytes gzip("\x1f\x8b\x08\0\0\0\0\0\0\x03\xcb\xc8\x04\0\xac\x2a\x93\xd8\x02\0\0\0", 22);
    // The encoding's name is matched without regard to case, an unknown one leaves the body as it
    // came, and a 204 without a body is a success with an empty text.
    const std::pair<WebServer::Reply, std::string> cases[] = {
        {{200, gzip, "Content-Encoding: GZIP"}, "hi"},
        {{200, DataDeflate::Deflate(Bytes(100000, 'x')), "Content-Encoding: deflate"}, Bytes(100000, 'x')},
        {{200, "plain", "Content-Encoding: UTF-8"}, "plain"},
        {{204}, ""}};
    for (const auto& [reply, content] : cases) {
        server.Serve("/a", {reply});
        const HttpRequestResult result = Get(server.Url("/a"));
        EXPECT_EQ(std::tie(result.Status, result.Content, result.Error), std::tuple(reply.status, content, ""));
    }
}

TEST_F(Http, EveryFailureHasATextAndNoReplyCountsAs404) {
    server.Serve("/error", {{500, "page"}});
    server.Serve("/reset", {{.body = "page", .fault = Fault::Reset}});
    server.Serve("/stall", {{.body = "page", .fault = Fault::Stall}});
    server.Serve("/garbled", {{200, "page", "Content-Encoding: gzip"}});
    for (const std::string& url :
         {server.Url("/error"), server.Url("/reset"), server.Url("/stall"), server.Url("/garbled"),
          WebServer::DeadUrl(), "file://" + writable.Write("secret", "page")}) {
        // The stalled reply does not end by itself, so it gets a short time-out of 200 ms.
        const HttpRequestResult result = Get(url, 0, url.ends_with("/stall") ? 200 : 0);
        // A status the server really sent is kept. The five cases without a usable reply report
        // 404, among them a damaged gzip body sent with 200 and a file: address whose file exists.
        EXPECT_EQ(result.Status, url.ends_with("/error") ? 500 : 404) << url;
        EXPECT_NE(result.Error, "") << url;
        // The address is cleared on failure too, so a callback cannot tell from it which request
        // failed.
        EXPECT_EQ(result.Url + result.Content + result.Buffer, "") << url;
    }
}

TEST_F(Http, TheRetryCountCountsAttempts) {
    // The count includes the first attempt: 0 and 1 both send once, and 3 sends three times, not
    // four.
    for (const auto& [count, attempts] : {std::pair{0, 1u}, {1, 1u}, {3, 3u}}) {
        const std::string path = Format("/{0}", count);
        Get(server.Url(path), count);
        EXPECT_EQ(server.Requests(path).size(), attempts);
    }
    server.Serve("/flaky", {{503}, {.body = "ok"}});
    const int first_id = Client().StartRequestGetEx(server.Url("/flaky"), Recorder(), 0, 3);
    const HttpRequestResult result = Await();
    EXPECT_EQ(result.Content, "ok");
    // A retry takes a new id, so the result carries that of the attempt that succeeded and not the
    // one returned to the caller.
    EXPECT_EQ(result.Id, first_id + 1);
}

TEST_F(Http, TheTimeOutBoundsAWholeAttemptAndTheRequestsBehindItGoOut) {
    server.Serve("/trickle", {{.fault = Fault::Trickle}});
    server.ServeFile("/ok", "ok");
    const auto start = std::chrono::steady_clock::now();
    // Two attempts of 1000 ms each keep /trickle busy for about two seconds. /ok is started after
    // it and must still finish first.
    for (const char* path : {"/trickle", "/ok"}) Client().StartRequestGetEx(server.Url(path), Recorder(), 1000, 2);
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    EXPECT_EQ(results[0].Content, "ok");
    EXPECT_EQ(std::tie(results[1].Status, results[1].Content), std::tuple(404, ""));
    EXPECT_THAT(results[1].Error, HasSubstr("timed out"));
    EXPECT_EQ(server.Requests("/trickle").size(), 2u);
}

TEST_F(Http, ADownloadTakesAsLongAsItMakesProgressAndAReplyOnlyItsTimeOut) {
    constexpr auto kTimeout = std::chrono::milliseconds(1000);
    const Bytes slow_body(48 * WebServer::kSlowPiece, 'x');  // Longer than twice the time-out to come.
    server.Serve("/slow", {{.body = slow_body, .fault = Fault::Slow}});
    server.Serve("/trickle", {{.fault = Fault::Trickle}});
    // The same slow body passes as a download and times out as a plain reply. The trickle times
    // out even as a download, so a few bytes now and then do not count as progress.
    for (const auto& [is_download, path] : {std::pair(true, "/slow"), {true, "/trickle"}, {false, "/slow"}}) {
        const auto start = std::chrono::steady_clock::now();
        Client().StartRequestGetEx({.Url = server.Url(path),
                                    .Timeout = int(kTimeout.count()),
                                    .IsDownload = is_download,
                                    .Callback = Recorder()});
        const HttpRequestResult result = Await();
        const auto took = std::chrono::steady_clock::now() - start;
        // `path` is a C string, so a plain == would compare addresses and not text.
        if (is_download && path == std::string_view("/slow")) {
            EXPECT_EQ(std::tie(result.Buffer, result.Error), std::tie(slow_body, "")) << path;
            EXPECT_GT(took, 2 * kTimeout);
        } else {
            EXPECT_THAT(result.Error, HasSubstr("timed out")) << path;
            EXPECT_LT(took, 2 * kTimeout) << path;
        }
    }
}

TEST_F(Http, ABodyPastTheReplyLimitFailsAndSaysSo) {
    // Exactly the limit still fits. The deflated body is small on the wire and is counted after it
    // is unpacked, and a 500 page that is too large reports the limit with status 404.
    const std::pair<WebServer::Reply, bool> cases[] = {
        {{.body = Bytes(kReplyLimit, 'x')}, true},
        {{.body = Bytes(kReplyLimit + 1, 'x')}, false},
        {{.fault = Fault::Flood}, false},
        {{200, DataDeflate::Deflate(Bytes(kReplyLimit + 1, 'x')), "Content-Encoding: deflate"}, false},
        {{500, Bytes(kReplyLimit + 1, 'x')}, false}};
    for (const auto& [reply, fits] : cases) {
        server.Serve("/a", {reply});
        const HttpRequestResult result = Get(server.Url("/a"));
        EXPECT_EQ(result.Buffer.size(), fits ? kReplyLimit : 0) << reply.body.size();
        if (!fits) {
            EXPECT_EQ(result.Status, 404);
            EXPECT_EQ(result.Error, Format("The reply is larger than the {0} bytes allowed", kReplyLimit));
        }
    }
}

TEST_F(Http, ResultsComeOneToAFrameAndNoneAfterQuitting) {
    server.Serve("/hang", {{.fault = Fault::Silence}});
    // The requests start on another thread, yet their callbacks run in this thread's frames. With
    // a time-out of an hour, /hang cannot end by itself during the test.
    std::jthread([&] {
        for (const char* path : {"/1", "/2", "/3", "/hang"})
            Client().StartRequestGetEx(server.Url(path), Recorder(), 3600000, 0);
    }).join();
    ASSERT_TRUE(Eventually([&] { return server.Requests().size() == 4; }));
    // Three replies can be ready, but two frames hand out two. The third and the hanging request
    // are dropped by OnDestroy, so two more frames add nothing.
    RunFrames(2);
    EXPECT_EQ(results.size(), 2u);
    Client().OnDestroy();
    RunFrames(2);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(Http, AnUploadIsMultipartAndReportsOnlyStatus200) {
    const std::string file = writable.Write("log.txt", "lines");
    // Five uploads meet four replies, because the missing file fails before anything is sent.
    server.Serve("/up", {{201}, {500}, {.fault = Fault::Flood}, {.body = "thanks"}});
    std::jthread([&] {
        for (const std::string& path : {file + ".missing", file, file, file, file}) {
            Client().HttpUploadFile(server.Url("/up"), path, "file", "text/plain", {{"a\"\r\nb", "1"}}, Recorder());
        }
    }).join();
    // The four frames are enough only because HttpUploadFile returns when its upload is over, and
    // the thread has been joined.
    RunFrames(4);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Content, "thanks");
    EXPECT_EQ(log.Count("Error uploading file :"), 3);
    EXPECT_EQ(log.Count(Format("The reply is larger than the {0} bytes allowed", kReplyLimit)), 1);

    WebServer::Request request = server.Requests().at(2);
    const std::string boundary = Split(request.headers["content-type"], '=').at(1);
    EXPECT_THAT(boundary, testing::MatchesRegex("-{27}[89][0-9a-f]{14}"));
    EXPECT_THAT(request.body, testing::StartsWith("\r\n--" + boundary + "\r\n"));
    // Written as it is, the quote would end the field's name and the line break would start a new
    // header line.
    EXPECT_THAT(request.body, testing::Not(HasSubstr("a\"\r\nb")));
    // The field's value comes before the file, the file is named by its full path, and the
    // boundary with two more dashes closes the body.
    EXPECT_THAT(request.body,
                testing::EndsWith(Format("\r\n\r\n1\r\n--{0}\r\nContent-Disposition: form-data; name=\"file\"; "
                                         "filename=\"{1}\"\r\nContent-Type: text/plain\r\n\r\nlines\r\n--{0}--\r\n",
                                         boundary, file)));
}

TEST_F(Http, ARawPostSendsHeadersAndAlwaysCallsBack) {
    server.Serve("/raw", {{.body = "done"}, {500, "why"}});
    const auto post = [&](const std::string& url, const std::string& token) {
        Client().StartRequestPost(url, "{}", {{"X-Token", token}}, Recorder(), 0);
        const HttpRequestResult result = Await();
        return std::tuple(result.Status, result.Content, result.Error.empty());
    };
    // Unlike the other requests, a raw post keeps the body of a 500 next to its error, and reports
    // status 0 when there is no reply at all.
    EXPECT_EQ(post(server.Url("/raw"), "t"), std::tuple(200, "done", true));
    EXPECT_EQ(post(server.Url("/raw"), "t"), std::tuple(500, "why", false));
    EXPECT_EQ(post(WebServer::DeadUrl(), "t"), std::tuple(0, "", false));
    // A line break in a header value fails the request before it is sent, which is why the server
    // counts two requests below.
    EXPECT_EQ(post(server.Url("/raw"), "t\r\nEvil: 1"), std::tuple(0, "", false));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[0].headers["x-token"] + server.Requests()[0].body, "t{}");
}

}  // namespace
}  // namespace vyr
