/*
 * Runs the HTTP classes that Lua scripts use, HttpManager and UploadFile, against the local web
 * server. The fixture gives one object of each class the same parameters, and most tests pass the
 * Lua function Heard as the callback. It records a call's arguments joined by "|", and the C++
 * Heard(n) collects n such records for comparison. For HttpManager they read result code, text,
 * length and a flag; for UploadFile, success and an error text.
 */
#include "platform/engine/render/texture/image.h"
#include "support/bridge_fixture.h"

namespace vyr {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::StartsWith;

struct ScriptHttp : BridgeTest {
    ScriptHttp() {
        Register({{HttpManagerWrap}, {UploadFileWrap}});
        HttpAccessor::Instance().Start();
        // The second value for "a" replaces the first but keeps its place, so the query reads
        // a=1&b=x%26y. A nil name is ignored.
        Run(R"(
            http = HttpManager.New()
            http:SetUrl(root .. "/data/pack.zip")
            http:SetCallBackFunc(Heard)
            pictures = UploadFile.New()
            for _, request in ipairs({http, pictures}) do
                request:SetParams("a", "0")
                request:SetParams("b", "x&y")
                request:SetParams("a", 1)
                request:SetParams(nil, "ignored")
            end
        )");
    }

    WebServer::Request LastRequest() { return server.Requests().back(); }

    static constexpr const char* kPath = "/data/pack.zip";
};

TEST_F(ScriptHttp, ParametersTravelAsQueryFormOrHeaders) {
    server.ServeFile(kPath, "你好😀");
    Run("http:AsyncHttpRequest()");
    // The length counts UTF-16 units: one for each of the two Chinese characters and two for the
    // emoji, which makes 4.
    EXPECT_THAT(Heard(1), ElementsAre("1|你好😀|4|true"));
    EXPECT_EQ(LastRequest().target, "/data/pack.zip?a=1&b=x%26y");

    Run("http:SetIsPost(true) http:AsyncHttpRequest()");
    Heard(1);
    // As a form post, the parameters move to the body and the address stays bare.
    EXPECT_EQ(LastRequest().target, kPath);
    EXPECT_EQ(LastRequest().body, "a=1&b=x%26y");

    // The object is dropped and collected while its request is under way, and the callback must
    // still be heard. This post has a body of its own, so the parameters go out as headers,
    // unescaped.
    Run("http:AsyncHttpPost('raw text') http = nil collectgarbage()");
    Lua().ReleaseCollected();
    EXPECT_THAT(Heard(1), ElementsAre("1|你好😀|4|true"));
    EXPECT_EQ(LastRequest().body, "raw text");
    EXPECT_EQ(LastRequest().headers["b"], "x&y");
}

TEST_F(ScriptHttp, AnythingButStatus200IsAFailure) {
    server.Serve(kPath, {{.status = 201, .body = "made"}, {.status = 500}});
    Run("http:AsyncHttpRequest()");
    EXPECT_THAT(Heard(1), ElementsAre("-1||0|true"));
    Run("http:SetRetryCount(3) http:AsyncHttpRequest()");
    EXPECT_THAT(Heard(1), ElementsAre(MatchesRegex("-1\\|.+\\|true")));
    // One request for the 201 and three for the 500, so the 201 was not tried again and the retry
    // count includes the first attempt.
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(ScriptHttp, ARequestEndsWithinItsTimeOutAndABodyWithinTheLimit) {
    server.Serve("/trickle", {{.fault = WebServer::Fault::Trickle}});
    server.Serve("/flood", {{.fault = WebServer::Fault::Flood}});
    server.ServeFile(kPath, "data");
    // The second number is a time-out in seconds. The managers are locals that nothing in the
    // script keeps after the loop.
    Run(R"(
        for _, way in ipairs({{"/trickle", 2}, {"/flood", 10}}) do
            local endless = HttpManager.New()
            endless:SetUrl(root .. way[1])
            endless:SetConnectTimeOut(way[2])
            endless:SetCallBackFunc(Heard)
            endless:AsyncHttpRequest()
        end
        http:AsyncHttpRequest()
    )");
    // The results come in the order of the requests, although the last one is the quickest to
    // answer.
    EXPECT_THAT(Heard(3),
                ElementsAre(MatchesRegex("-1\\|.*timed out.*\\|true"),
                            MatchesRegex("-1\\|.*larger than the 67108864 bytes allowed.*\\|true"), "1|data|4|true"));

    // The raw post of a script has the same bound.
    Run("http:SetUrl(root .. '/flood') http:AsyncHttpPost('raw text')");
    EXPECT_THAT(Heard(1), ElementsAre(MatchesRegex("-1\\|.*larger than the 67108864 bytes allowed.*\\|true")));
    // And a reply that comes steadily, but for longer than the default time-out, ends at that time-out.
    server.Serve("/slow", {{.body = Bytes(1 << 21, 'x'), .fault = WebServer::Fault::Slow}});
    Run("http:SetUrl(root .. '/slow') http:AsyncHttpPost('raw text')");
    EXPECT_THAT(Heard(1), ElementsAre(MatchesRegex("-1\\|.*timed out.*\\|true")));
}

TEST_F(ScriptHttp, ASavedFileTakesAsLongAsItMakesProgressButAReplyOnlyItsTimeOut) {
    const Bytes content(48 * WebServer::kSlowPiece, 'x');  // More than twice the time-out to come.
    server.Serve(kPath, {{.body = content, .fault = WebServer::Fault::Slow}});
    server.Serve("/trickle.zip", {{.fault = WebServer::Fault::Trickle}});
    const auto start = std::chrono::steady_clock::now();
    // When the reply is saved, the callback gets the file's name in place of the text, and the
    // length is that of the name: 8 for pack.zip.
    Run("http:SetConnectTimeOut(1) http:SetWriteFileMode(true) http:AsyncHttpRequest()");
    EXPECT_THAT(Heard(1), ElementsAre("1|pack.zip|8|true"));
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(writable.Read("pack.zip"), content);

    Run("http:SetWriteFileMode(false) http:AsyncHttpRequest()");
    // The mode and address change while the request above is still under way, and each request
    // must keep what it started with. The last flag tells them apart: false belongs to the failed
    // save.
    Run("http:SetWriteFileMode(true) http:SetUrl(root .. '/trickle.zip') http:AsyncHttpRequest()");
    EXPECT_THAT(Heard(2),
                ElementsAre(MatchesRegex("-1\\|.*timed out.*\\|true"), MatchesRegex("-1\\|.*timed out.*\\|false")));
}

TEST_F(ScriptHttp, ASavedReplyStaysInTheWritableFolder) {
    server.ServeFile(kPath, "\xFF bytes");
    server.ServeFile("/data/", "a listing");
    // The address is changed right after the start, but the file is still fetched from, and named
    // after, the earlier one.
    Run("http:SetWriteFileMode(true) http:SetDownloadPath('packs') http:AsyncHttpRequest() http:SetUrl('other')");
    EXPECT_THAT(Heard(1), ElementsAre("1|pack.zip|8|true"));
    // The saved bytes are exactly those served, although 0xFF is not valid text.
    EXPECT_EQ(writable.Read("packs/pack.zip"), "\xFF bytes");

    // The cases are a page that does not exist, an address without a file name at its end, a
    // folder outside the writable one, and a folder whose name is already taken by a file.
    for (const auto& [path, folder] : {std::pair("/missing", "packs"), std::pair("/data/", "packs"),
                                       std::pair(kPath, "../out"), std::pair(kPath, "packs/pack.zip")}) {
        Run(Format("http:SetUrl(root .. '{0}') http:SetDownloadPath('{1}') http:AsyncHttpRequest()", path, folder));
        EXPECT_THAT(Heard(1), ElementsAre(MatchesRegex("-1\\|.+\\|false"))) << path << " to " << folder;
    }
}

TEST_F(ScriptHttp, TheHostsRepliesGoToTheLatestCallback) {
    EXPECT_EQ(HostCallsOf("http:SetUrl('U') http:AsyncHttpGetRequest()"), R"(DoGetRequest("U?a=1&b=x%26y"))");
    // The host sends nothing but a text, so "error" and the empty text both stand for failure.
    for (const char* reply : {"abc", "error", ""}) Tell("HttpGetResponse", reply);
    EXPECT_THAT(Heard(), ElementsAre("1|abc|3|true", "-1||0|true", "-1||0|true"));

    // This manager has no callback but made the latest request, so the reply is not passed to the
    // earlier manager's callback.
    Run("HttpManager.New():AsyncHttpGetRequest()");
    Tell("HttpGetResponse", "abc");
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(ScriptHttp, AnUploadOutlivesOtherRepliesAndLaterChanges) {
    writable.Write("voice.amr", "sound");
    // The reply is held back until server.Release(), which leaves time for another request and a
    // change of address.
    server.Serve("/upload", {{.body = "stored", .fault = WebServer::Fault::Silence}});
    server.ServeFile(kPath, "other");
    Run(R"(
        http:SetUrl(nil)
        http:StartToUploadFile()
        http:SetUrl(root .. "/upload")
        http:SetUpLoadPath("voice", writable .. "/voice.amr")
        http:SetContentType("audio/amr")
        http:StartToUploadFile()
        http:SetUrl(root .. "/data/pack.zip")
        http:AsyncHttpRequest()
    )");
    EXPECT_THAT(engine_log.Errors(), ElementsAre("url is null, please check your parament"));
    // The later request is answered while the upload still waits, so an upload does not hold up
    // the requests behind it.
    EXPECT_THAT(Heard(1), ElementsAre("1|other|5|true"));
    server.Release();
    EXPECT_THAT(Heard(1), ElementsAre("1|stored|6|true"));
    EXPECT_THAT(server.Requests("/upload").at(0).body,
                AllOf(HasSubstr("name=\"voice\""), HasSubstr("audio/amr\r\n\r\nsound"), HasSubstr("x&y")));
}

TEST_F(ScriptHttp, UploadsWhoseRepliesNeverEndLeaveRoomForTheNext) {
    writable.Write("voice.amr", "sound");
    server.Serve("/trickle", {{.fault = WebServer::Fault::Trickle}});
    server.Serve("/slow", {{.body = Bytes(1 << 21, 'x'), .fault = WebServer::Fault::Slow}});
    server.ServeFile("/upload", "stored");
    const auto start = std::chrono::steady_clock::now();
    // The first four uploads get replies that do not finish in time. The fifth must be answered
    // within ten seconds all the same.
    Run(R"(
        for _, path in ipairs({"/trickle", "/slow", "/trickle", "/slow", "/upload"}) do
            local upload = HttpManager.New()
            upload:SetUrl(root .. path)
            upload:SetUpLoadPath("voice", writable .. "/voice.amr")
            upload:SetContentType("audio/amr")
            upload:SetCallBackFunc(Heard)
            upload:StartToUploadFile()
        end
    )");
    EXPECT_THAT(Heard(1), ElementsAre("1|stored|6|true"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // A slow but steady reply is cut off as well, so the bound covers the whole upload and not
    // just the pauses in it.
    EXPECT_TRUE(Eventually([&] { return log.Count("Error uploading file :The request timed out") == 4; }));
}

TEST_F(ScriptHttp, APictureRequestEndsWithinItsBoundsWhateverTheServerSends) {
    writable.Write("me.png", "pixels");
    server.Serve("/flood", {{.fault = WebServer::Fault::Flood}});
    server.Serve("/trickle", {{.fault = WebServer::Fault::Trickle}});
    server.Serve("/slow", {{.body = Bytes(1 << 21, 'x'), .fault = WebServer::Fault::Slow}});
    Run(R"(
        for _, path in ipairs({"/flood", "/trickle"}) do
            UploadFile.New():StartUploadFile(root .. path, writable .. "/me.png", Heard)
            UploadFile.New():StartDownLoadFile(root .. path, Heard, writable .. "/them.png")
        end
        UploadFile.New():StartUploadFile(root .. "/slow", writable .. "/me.png", Heard)
    )");
    const auto too_large = MatchesRegex("false\\|.*larger than the 67108864 bytes allowed.*");
    const auto timed_out = MatchesRegex("false\\|.*timed out.*");
    // The flood ends one upload and one download at the size limit. The trickle ends one of each,
    // and the slow reply one upload, at the time-out. They run side by side, so the order is open.
    EXPECT_THAT(Heard(5), testing::UnorderedElementsAre(too_large, too_large, timed_out, timed_out, timed_out));
    // Both downloads failed, so not even a part of a picture may be left behind.
    EXPECT_FALSE(writable.Read("them.png"));
}

TEST_F(ScriptHttp, APictureUploadUsesUpItsCallbackButKeepsARetry) {
    writable.Write("me.png", "pixels");
    // The first request is answered with 500 and the second with success, so "true" can come only
    // from the retry.
    server.Serve("/head", {{.status = 500}, {}});
    // The retry starts from inside the callback of the upload that failed. Letting go of the used
    // callback must not take away the one the retry has just set.
    Run(R"(
        pictures:StartUploadFile(root .. "/head", writable .. "/missing.png", Heard)
        pictures:StartUploadFile(root .. "/head", writable .. "/me.png", function(...)
            Heard(...)
            pictures:StartUploadFile(root .. "/head", writable .. "/me.png", Heard)
        end)
    )");
    EXPECT_THAT(Heard(2), ElementsAre(MatchesRegex("false\\|.+"), "true"));
    // Three uploads are started but two reach the server, as the missing file stops the first.
    EXPECT_EQ(server.Requests().size(), 2u);
    // The field's name, the file's name and the type are the same whatever the local file is
    // called: me.png goes out as head.jpg.
    EXPECT_THAT(LastRequest().body,
                MatchesRegex(".*x&y.*name=\"myFile\"; filename=\"head.jpg\".*image/jpg\r\n\r\npixels.*"));
}

TEST_F(ScriptHttp, EachDownloadedPictureIsEncodedForItsOwnPath) {
    server.ServeFile("/a", Image(4, 4).EncodeJpeg());
    server.ServeFile("/b", Image(8, 8).EncodePng());
    server.ServeFile("/text", "no picture");
    // Both downloads share one object and so one callback, which is used up by the first to
    // finish.
    Run(R"(
        pictures:StartDownLoadFile(root .. "/a", Heard, writable .. "/a.png.tmp")
        pictures:StartDownLoadFile(root .. "/b", Heard, writable .. "/b")
    )");
    // Waiting for the files and not for the callback is needed here, since two pictures bring a
    // single "true".
    ASSERT_TRUE(RunUntil([this] { return writable.Read("a.png.tmp") && writable.Read("b"); }));
    EXPECT_THAT(Heard(), ElementsAre("true"));
    // The path decides the format and not the data: a JPEG goes to a name with .png in it and
    // becomes PNG, while a PNG goes to a bare name and becomes JPEG.
    EXPECT_THAT(*writable.Read("a.png.tmp"), StartsWith("\x89PNG"));
    EXPECT_THAT(*writable.Read("b"), StartsWith("\xFF\xD8"));
    EXPECT_EQ(server.Requests("/a").at(0).target, "/a?a=1&b=x%26y");

    for (const auto& [url, path] : {std::pair("/missing", "b"), std::pair("/text", "b"), std::pair("/a", "b/under")}) {
        Run(Format("pictures:StartDownLoadFile(root .. '{0}', Heard, writable .. '/{1}')", url, path));
        EXPECT_THAT(Heard(1), ElementsAre(MatchesRegex("false\\|.+"))) << url;
    }
    // The picture from the first part is still whole, so a failed download does not touch the file
    // it was to replace.
    EXPECT_EQ(Image::Decode(*writable.Read("b")).Width(), 8);
}

}  // namespace
}  // namespace vyr
