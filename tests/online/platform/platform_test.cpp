#include "client/core/config/client_info.h"
#include "client/core/runtime/client_runtime.h"
#include "online/http/http_accessor.h"
#include "online/online_hooks.h"
#include "online/platform/vdevice.h"
#include "online/update/res_service.h"
#include "platform/base/settings.h"
#include "platform/engine/system/system_info.h"
#include "support/bridge_fixture.h"
#include "support/own_process.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

struct PlatformBridge : BridgeTest {
    PlatformBridge() {
        Register({{PlatformSDKWrap}, {Singleton_PlatformSDKWrap}, {VDeviceWrap}, {Singleton_VDeviceWrap}});
        Run("sdk = PlatformSDK.GetInstance() device = VDevice.GetInstance()");
        SystemInfo::Current().device_model = "Model 1";
        host.Answer("getOsType", "id");
        host.Answer("getSingleOsType", "single");
        ClientInfo::DitchName = "7";
    }

    Bytes UploadedLog() {
        ResService::Instance().SetGlobalVersion(12);
        Run("device:PostUploadLog('ann')");
        EXPECT_TRUE(RunUntil([this] { return !server.Requests("/log").empty(); }));
        return server.Requests("/log").at(0).body;
    }

    // The log goes to where the settings and the server's reply say.
    Restore<bool> mUploadWanted{ClientInfo::upLoad_last_clientLog_flag};
    Restore<std::string> mUploadUrl{ClientInfo::upLoad_clientLog_url};
    Restore<std::string> mDevelopmentUploadUrl{Settings::Current().log_upload_url};
    Restore<std::string> mChannel{ClientInfo::DitchName};
};

TEST_F(PlatformBridge, TheSdkPassesItsValuesOnInOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"OpenPay(1, 2, 3.5, 4, 5, 6, 'g', 'h', 'i', 'j', 0.25, 'l', 'm', 'n', 'o', 'p')",
         R"(OpenPay(1, 2, 3.5, 4, 5, 6, "g", "h", "i", "j", 0.25, "l", "m", "n", "o", "p"))"},
        {"setUserInfo(1, 2, 3, 'd', 'e', 'f', 'g', 8, 'i')", R"(setUserInfo(1, 2, 3, "d", "e", "f", "g", 8, "i"))"},
        {"SubmitTlogExtendsInfo(1, 'b', 3, 4, 5, 'f', 'g', 'h', 'i', 'j')",
         R"(SubmitTlogExtendsInfo(1, "b", 3, 4, 5, "f", "g", "h", "i", "j"))"},
        {"SendStatistic(1, 'm') sdk:OpenUserPanel() sdk:Logout('u')",
         R"(SendStatistic(1, "m") OpenUserPanel() Logout("u"))"},
        {"ShowLoadCircle(true) sdk:ShowLoadCircle(false)", R"(showProgress("Loading...") closeProgress())"},
        {"getStaticMsg(2) sdk:CallPlatformFunc(4, 'd', 9)", R"(getStaticMsg(2) CallPlatformFunc(4, "d", 9))"},
    };
    for (const auto& [call, expected] : cases) EXPECT_EQ(HostCallsOf(Format("sdk:{0}", call)), expected);

    EXPECT_EQ(VDevice::Instance().getChannelId(), "desktop");
    EXPECT_THAT(Eval<std::string>("sdk:GetUserIPAddress()"), MatchesRegex("([0-9]+\\.){3}[0-9]+"));
    host.Fail("Logout");
    EXPECT_THAT(ErrorOf("sdk:Logout('u')"), HasSubstr("failed"));
}

// Its last answer asks to quit, for good, for the rest of the process.
TEST_F(PlatformBridge, TheHostsAnswersReachTheScripts) {
    if (!InOwnProcess()) return;
    Tell("LoginResult", "unasked");
    EXPECT_EQ(HostCallsOf("sdk:OpenLogin(function() Heard('replaced') end) sdk:OpenYYBLogin(2, Heard)"),
              "OpenLogin() OpenYYBLogin(2)");
    Run("PlatformInterface = {CallScriptFunc = function(text) Heard('script', text) end}");
    Tell("LoginResult", "one");
    Tell("LoginResult", "two");
    Tell("CallScriptFunc", "three");
    EXPECT_THAT(Heard(), ElementsAre("one", "two", "script|three"));

    Tell("OnPause");
    EXPECT_TRUE(log.Contains("PlatformMsgHandler>>>>><<<<< OnPause -> "));
    Tell("QuitGame");
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(PlatformBridge, TheScriptsHearOfTheBackgroundBeforeTheCallbacks) {
    Run("sdk:SetPauseCallback(function() Heard('pause') end) sdk:SetRebackCallback(function() Heard('back') end)");
    FrameLoop::SetPaused(true);
    Run("OnBackstageFlag = Heard");
    FrameLoop::SetFocused(false);
    FrameLoop::SetPaused(false);
    EXPECT_THAT(Heard(), ElementsAre("pause", "false", "back"));
    EXPECT_TRUE(engine_log.Contains("OnApplicationFocus  True  False"));
}

TEST_F(PlatformBridge, TheFrameFunctionMayRestartTheUpdate) {
    OnlineHooks::Get().reopen_loading_screen = [] { Run("Heard('screen')"); };
    OnlineHooks::Get().restart_update_flow = [] { Run("Heard('flow')"); };
    Run("function Tick() sdk:ReStartResourceUpdate() end");
    Scripts().SetLuaUpdateFun("Tick");
    Scripts().Update();
    Scripts().Update();
    EXPECT_THAT(Heard(), ElementsAre("screen", "flow"));
    EXPECT_TRUE(ClientRuntime::IsReConnect);
}

TEST_F(PlatformBridge, TheDeviceAnswersFromHostEngineAndFiles) {
    host.Answer("getNativeHeapAllocateSize", int64_t{200 * 1024 * 1024 - 100'000});
    host.Answer("getMacAddress", {});
    writable.Write("file", "");
    Run(R"(
        assert(device:GetUsedMemory() == 199 and device:getMacAddress() == nil and not device:IsIos512M())
        assert(device:getTargetPlatform() == 3 and device:GetPlatForm() == "android")
        assert(device:getCachePath():sub(-1) == "/" and device:IsFileExist(device:getWriteablePath("file")))
        assert(device:CreateDictionary("a/b/c.txt") and device:CreateDictionary("a/b/c.txt"))
        assert(not device:CreateDictionary("file/b/c.txt") and not device:CreateDictionary("../out/c.txt"))
    )");
    EXPECT_TRUE(FolderExists(writable.Path("a/b")) && !FolderExists(writable.Path("a/b/c.txt")));
    EXPECT_EQ(log.Count("CreateDirectory error   file["), 2);
}

TEST_F(PlatformBridge, InitAddsTheHandlerAndReadsTheCrashSwitch) {
    DestroyNow(&PlatformMsgHandler::GetInstance()->GetSceneObject());
    EXPECT_EQ(PlatformMsgHandler::GetInstance(), nullptr);
    Run("device:PostUploadLog('ann')");
    const SceneObject* main = SceneObject::Create("GameMain");

    for (const auto& [entry, on] : {std::pair("2", true), std::pair("'yes'", true), std::pair("nil", false)}) {
        Run(Format("PlatformTable = {{common = {{open_kdcrash = {0}}}}}", entry));
        host.Clear();
        PlatformMsgHandler::Init();
        EXPECT_EQ(host.Count("openCrashReport"), on) << entry;
    }
    EXPECT_EQ(log.Count("Read Config Error: "), 1);
    EXPECT_THAT(main->GetComponents<PlatformMsgHandler>(), ElementsAre(PlatformMsgHandler::GetInstance()));
}

TEST_F(PlatformBridge, StatisticsGoThroughTheHost) {
    ClientInfo::StaticUrl = "S";
    PlatformMsgHandler::WebLog();
    PlatformMsgHandler::FirstTimeGame();
    std::vector<std::string> urls;
    for (const HostCall& call : host.Calls()) {
        if (call.method == "DoGetRequest") urls.push_back(call.Text(0));
    }
    const std::string step = "S?ditch_name=7&client_uid=single&client_type=Model%201&ac=open_step&step=";
    EXPECT_THAT(urls, ElementsAre("S?ditch_name=7&client_uid=id&client_type=Model%201&ac=init_loading", step + "1",
                                  step + "2"));
    EXPECT_TRUE(Eval<bool>("device.NeedHollinLog"));
}

// The log goes up once for the rest of the process, and nothing but a new process lets it go up again.
TEST_F(PlatformBridge, TheLogIsUploadedOnceWhenTheServerAllowsIt) {
    if (!InOwnProcess()) return;
    ClientInfo::upLoad_clientLog_url = server.Url("/log");
    ClientInfo::upLoad_last_clientLog_flag = false;
    Run("device:PostUploadLog('refused')");
    EXPECT_TRUE(log.Contains("upload log ===> False Open"));

    ClientInfo::upLoad_last_clientLog_flag = true;
    host.Answer("is4GConnected", true);
    EXPECT_EQ(UploadedLog(),
              "appName=Tarnwyle&appVersion=12&client_uid=id&deviceInfo=Model%201&ditch_name=7&fileType=log&game=vyrgame"
              "&netType=4g&problemMsg=log%20upload&platUserName=ann");
    Run("device:PostUploadLog('again')");
    EXPECT_EQ(log.Count("upload log ===> StartPostUpload"), 1);
}

// Each of these uploads the log, which goes up once a process.
TEST_F(PlatformBridge, TheLogUploadTakesNoMoreOfAnEndlessReplyThanTheHttpClientWould) {
    if (!InOwnProcess()) return;
    ClientInfo::upLoad_clientLog_url = server.Url("/log");
    ClientInfo::upLoad_last_clientLog_flag = true;
    server.Serve("/log", {{.fault = WebServer::Fault::Flood}});
    ResService::Instance().SetGlobalVersion(12);
    Run("device:PostUploadLog('ann')");
    ASSERT_TRUE(RunUntil([this] { return !server.EndlessBytesSent().empty(); }));
    EXPECT_LT(server.EndlessBytesSent().at(0), 2 * HttpAccessor::Instance().ReplyLimit());
}

TEST_F(PlatformBridge, TheDevelopmentChannelUploadsOnlyToTheAddressInTheSettings) {
    if (!InOwnProcess()) return;
    ClientInfo::DitchName = "88";
    ClientInfo::upLoad_last_clientLog_flag = false;
    Run("device:PostUploadLog('nowhere')");
    Settings::Current().log_upload_url = server.Url("/log");
    writable.Write(YLog::m_last_log_name, "old lines");
    EXPECT_THAT(UploadedLog(),
                MatchesRegex(".*\r\nann\r\n.*name=\"clientLog\"; filename=\"clientLog.dat\".*old lines.*"));
}

TEST_F(PlatformBridge, DeleteDirEmptiesThatFolderAndNoOther) {
    for (const char* file : {"dir/sub/a", "dir/b", "dirb", "linked/c"}) writable.Write(file, "");
    std::filesystem::create_directory_symlink(writable.Path("linked"), writable.Path("dir/link"));
    for (const std::string& path : {std::string(), writable.Path("missing/"), writable.Path("dir")}) {
        Tell("DeleteDir", path);
    }
    EXPECT_EQ(engine_log.Errors().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(writable.Path("dir")));
    EXPECT_TRUE(writable.Read("dirb") && writable.Read("linked/c"));
}

// Quitting is asked for good, for the rest of the process.
TEST_F(PlatformBridge, ClearVersionFileEmptiesTheDatabaseAndQuits) {
    if (!InOwnProcess()) return;
    ResService::Instance().SetLocalLevel(10);
    Tell("ClearVersionFile");
    EXPECT_EQ(Eval<int>("device:GetResLevel()"), 0);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(PlatformBridge, CrashFilesAreReadAndKept) {
    Tell("ReadCrashConfig");
    EXPECT_TRUE(log.Contains("Load crashConfig error, stop the game : "));
    writable.Write("platform/crashConfig.lua", "Heard('ran')");
    Tell("ReadCrashConfig");
    EXPECT_THAT(Heard(), ElementsAre("ran"));

    const CrashReport report{.text = "stack"};
    PlatformMsgHandler::BackUpDumpFile(&report);
    EXPECT_THROW(PlatformMsgHandler::BackUpDumpFile(&report), Error);
    const std::string path = std::filesystem::directory_iterator(writable.Path("dump"))->path();
    EXPECT_THAT(path, MatchesRegex(".*/dump([0-9]+_){5}00\\.plcrash"));
    EXPECT_EQ(ReadFile(path), "stack");
}

}  // namespace
}  // namespace vyr
