/*
 * Checks the calls that go from the engine to the platform under it and the messages that come
 * back. Calls go by name through `HostChannel`, often from behind `Engine3DHelper`; some tests put
 * a `RecordingHost` in place to see names and arguments, others use the desktop host itself. Later
 * answers arrive as messages at the `Inbox` component while frames run, so those tests create it
 * first and then run frames.
 */
#include <gmock/gmock.h>

#include "platform/base/settings.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/texture/image.h"
#include "platform/host/engine3d_helper.h"
#include "platform/host/host_hooks.h"
#include "platform/host/inbox.h"
#include "support/app_folders.h"
#include "support/engine_log_capture.h"
#include "support/frames.h"
#include "support/own_process.h"
#include "support/recording_host.h"
#include "support/restore.h"
#include "support/web_server.h"

namespace vyr {

// Ties the names used in messages to the private methods of `Inbox`. The two names may differ, as
// they do for `RecordFinish`.
VYR_DESCRIBE(Inbox) {
    type.Message("LoginResult", &Inbox::LoginResult)
        .Message("HttpGetResponse", &Inbox::HttpGetResponse)
        .Message("SoundRecorderHelper_OnRecordFinish", &Inbox::RecordFinish);
}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(HostChannel, PassesArgumentsInOrderAndFailuresToTheCaller) {
    EXPECT_THROW(HostChannel::Call("noSuchMethod"), Error);
    EXPECT_THROW(HostChannel::Call<HostText>("getStaticMsg", "not a number"), Error);

    // Takes the calls from here on; the two above went to the host that was there before.
    RecordingHost host;
    HostChannel::Call("OpenPay", 1, 2.5f, "gold", true);
    EXPECT_THAT(host.Lines(), ElementsAre(R"(OpenPay(1, 2.5, "gold", True))"));

    // An empty answer means no address and is no error, while 1.5 is an error for `getDPI` and is
    // not rounded.
    host.Answer("getMacAddress", {});
    EXPECT_EQ(Engine3DHelper::getMacAddress(), std::nullopt);
    host.Answer("getDPI", 1.5f);
    EXPECT_THROW(Engine3DHelper::getDPI(), Error);
    host.Fail("closeProgress");
    EXPECT_THROW(Engine3DHelper::closeProgress(), Error);
}

TEST(Engine3DHelper, ConvertsAnswersAndCallsTheHostByItsOwnNames) {
    RecordingHost host;
    std::string logged;
    // Made after `logged` and so destroyed before it, which keeps the hook below from outliving
    // the string it writes to.
    const Restore hooks(HostHooks::Get());
    HostHooks::Get().log = [&](const std::string& line) { logged = line; };
    host.Answer("getVailMemory", int64_t{1'572'864});
    host.Answer("getScreenWidth", 1920.0f);
    host.Answer("getScreenHeight", 1080.0f);

    // 1'572'864 bytes / 1024 / 1024 = 1.5.
    EXPECT_EQ(Engine3DHelper::get_memory_vail(), 1.5f);
    EXPECT_EQ(Engine3DHelper::getScreenSize(), Vector2(1920, 1080));
    // This answer is fixed: no call for it appears in the list below.
    EXPECT_EQ(Engine3DHelper::getDeviceSystemInfo(), "android");
    Engine3DHelper::getDeviceId();
    Engine3DHelper::getSingleDeviceId();
    Engine3DHelper::getPackageName();
    Engine3DHelper::getBatteryLevel();
    Engine3DHelper::jumpToLink("u");
    Engine3DHelper::UpdateLibrary("f");
    Engine3DHelper::InitBugly("id");
    // Several names on the host's side differ from the helper's, such as `getOsType` for
    // `getDeviceId` and `updatePhoto` for `UpdateLibrary`. Renaming a helper must leave these
    // strings as they are.
    EXPECT_EQ(Join(host.Lines(), " "),
              "getVailMemory() getScreenWidth() getScreenHeight() getOsType() getSingleOsType() getPkgName() "
              R"(GetBatteryLevel() openLink("u") updatePhoto("f") Bugly_Init("id"))");
    EXPECT_EQ(logged, "Bugly_Init: id");
}

TEST(DesktopHost, AnswersForTheMachineAndFromTheSettings) {
    const AppFolders folders;
    EXPECT_GE(Engine3DHelper::getNumberOfCPUCores(), 1);
    EXPECT_GT(Engine3DHelper::get_memory_vail(), 0);
    EXPECT_GT(Engine3DHelper::getSDCardAvailaleSize(), 0);
    EXPECT_TRUE(Engine3DHelper::checkSDCardUsable());
    Screen::SetResolution(384, 288);
    EXPECT_EQ(Engine3DHelper::getScreenSize(), Vector2(384, 288));
    // The diagonal of 384 x 288 pixels is 480, which at 96 pixels an inch makes 5.
    EXPECT_FLOAT_EQ(Engine3DHelper::getScreenInches(), 5);
    Engine3DHelper::copyToClipBoard("文字");
    EXPECT_EQ(Engine3DHelper::getTextFormClipBoard(), "文字");
    // Latitude comes first in each pair: a degree of longitude at latitude 60 is about 111,195 m *
    // cos 60 = 55,597 m. With longitude first the result would be twice that.
    EXPECT_NEAR(HostChannel::Call<double>("calcGPSDistance", 60.0f, 0.0f, 60.0f, 1.0f), 55'597, 1);

    Settings::Current() = Settings::Parse(R"({"host": {"channel_id": "88", "application_id": "app", "network": "3g",
                                                       "answers": {"getOsType": "device"}}})");
    EXPECT_EQ(HostChannel::Call<HostText>("getStaticMsg", 1), "88");
    EXPECT_EQ(HostChannel::Call<HostText>("getStaticMsg", 2), "app");
    EXPECT_EQ(HostChannel::Call<HostText>("CallPlatformFunc", 3, "", 0), "88");
    // `getDeviceId` asks the host for `getOsType`, so the answer set under that name comes back.
    EXPECT_EQ(Engine3DHelper::getDeviceId(), "device");
    EXPECT_TRUE(Engine3DHelper::is3GConnected());
    EXPECT_FALSE(Engine3DHelper::isWifiConnected());
}

TEST(DesktopHost, ReadsOnlyPackagedFilesAndOpensOnlyWebLinks) {
    const TempFolder root;
    Application::SetFolders(root.Path("package"), root.Path("data"));
    root.Write("package/a/b.bin", Bytes("\0\xFF", 2));
    // Lies next to the package folder, so `../secret` names a file that exists and is still not
    // read.
    root.Write("secret", "x");
    EXPECT_EQ(Engine3DHelper::readBytesFromAssets("a/b.bin"), Bytes("\0\xFF", 2));
    EXPECT_EQ(Engine3DHelper::readBytesFromAssets("missing"), std::nullopt);
    EXPECT_EQ(Engine3DHelper::readBytesFromAssets("../secret"), std::nullopt);
    EXPECT_THROW(Engine3DHelper::jumpToLink("file:///bin/sh"), Error);
}

TEST(DesktopHost, ReportsSdkFailuresInALaterFrame) {
    const EngineLogCapture log;
    Inbox::OnGameMain();
    HostChannel::Call("OpenLogin");
    HostChannel::Call("startRecord", "folder");
    HostChannel::Call("setWXKey", "secret");
    HostChannel::Send("Nobody", "LoginResult", "");
    // Nothing may arrive during the calls themselves; the messages are delivered once a frame
    // runs.
    EXPECT_THAT(Inbox::received, IsEmpty());
    RunFrames();
    EXPECT_THAT(Inbox::received, ElementsAre(HasSubstr(R"("success":false)"), "record:error@0"));
    EXPECT_TRUE(log.Contains("no receiver on \"Nobody\""));
    EXPECT_FALSE(log.Contains("secret"));
}

// It ends with the quit path, which closes the engine for good.
TEST(DesktopHost, AnswersGetRequestsInOrder) {
    if (!InOwnProcess()) return;
    WebServer server;
    server.ServeFile("/hello", "world");
    server.Serve("/flood", {{.fault = WebServer::Fault::Flood}});
    Inbox::OnGameMain();
    const auto start = std::chrono::steady_clock::now();
    // All four requests are made before a frame runs. The answers keep that order, and the two
    // failures do not stop the request behind them.
    for (const char* path : {"/hello", "/missing", "/flood", "/hello"})
        HostChannel::Call("DoGetRequest", server.Url(path));
    ASSERT_TRUE(RunUntil([] { return Inbox::received.size() == 4; }));
    EXPECT_THAT(Inbox::received, ElementsAre("http:world", "http:error", "http:error", "http:world"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "a flood is cut short";
    FrameLoop::Shutdown();
}

TEST(DesktopHost, ResizesPicturesAndKeepsPhotos) {
    const AppFolders folders;
    Image picture(64, 32);
    picture.Fill({255, 0, 0, 255});
    // The left half stays red and the right half is covered. Halving the width moves the edge from
    // 32 to 16, so pixels 4 and 28 are well away from it, and the bounds 230 and 25 leave room for
    // JPEG loss.
    picture.Paste(Image(32, 32), 32, 0);
    const std::string source = folders.package.Write("big.jpg", picture.EncodeJpeg(95));
    const std::string small = folders.writable.Path("small.jpg");

    // A missing source and a negative width are answered with false and not with an error.
    EXPECT_FALSE(HostChannel::Call<bool>("resizeJpegImage", source + "x", small, 32, 8, 90));
    EXPECT_FALSE(HostChannel::Call<bool>("resizeJpegImage", source, small, -1, 8, 90));
    ASSERT_TRUE(HostChannel::Call<bool>("resizeJpegImage", source, small, 32, 8, 90));
    const Image resized = Image::Decode(*ReadFile(small));
    EXPECT_EQ(std::pair(resized.Width(), resized.Height()), std::pair(32, 8));
    EXPECT_GT(resized.Pixel(4, 4).r, 230);
    EXPECT_LT(resized.Pixel(28, 4).r, 25);

    Engine3DHelper::UpdateLibrary(source);
    EXPECT_EQ(folders.writable.Read("photos/big.jpg"), ReadFile(source));
}

}  // namespace
}  // namespace vyr
