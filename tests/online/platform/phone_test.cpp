/*
 * Checks the classes through which scripts reach a phone's features: voice input, recording,
 * location, pictures, push messages and notifications. A script's request becomes a named call to
 * the host, which HostCallsOf writes out as text. The host's replies come back as text messages
 * sent with Tell, and the class parses them and calls the script's handler, whose arguments Heard
 * collects. Calls that return a value get it from host.Answer. The remaining tests cover the files
 * of the recorder, pictures loaded into widgets, and a sweep of odd arguments.
 */
#include "client/core/config/client_info.h"
#include "online/connection/protocal.h"
#include "online/online_hooks.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/transform.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"
#include "support/bridge_fixture.h"
#include "support/glue_abuse.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Phone : BridgeTest {
    Phone() {
        Register({{IflytekVoiceHelperWrap}, {Singleton_IflytekVoiceHelperWrap},
                  {WXVoiceHelperWrap},      {Singleton_WXVoiceHelperWrap},
                  {SoundRecorderWrap},      {Singleton_SoundRecorderWrap},
                  {LocationServiceWrap},    {Singleton_LocationServiceWrap},
                  {ImagePickerWrap},        {Singleton_ImagePickerWrap},
                  {MiPushHelperWrap},       {Singleton_MiPushHelperWrap},
                  {JPushHelperWrap},        {Singleton_JPushHelperWrap},
                  {ReYunTrackHelperWrap},   {Singleton_ReYunTrackHelperWrap},
                  {GoogleAdsWrap},          {Singleton_GoogleAdsWrap},
                  {NoticePushWrap},         {ObjectWrap, kEngineModule}});
        // NoticePush is made with New, while the others are shared instances that keep their
        // handlers from one chunk to the next.
        Run(R"(
            fly, wx, recorder = IflytekVoiceHelper.Instance, WXVoiceHelper.Instance, SoundRecorder.Instance
            gps, picker = LocationService.GetInstance(), ImagePicker.Instance
            mi, j, notice = MiPushHelper.Instance, JPushHelper.Instance, NoticePush.New()
        )");
    }
};

TEST_F(Phone, EachRequestIsOneCallOfTheHost) {
    // InitReYunTrack passes this value on to the host, as the last case expects.
    ClientInfo::DitchName = "7";
    const std::pair<const char*, const char*> cases[] = {
        {"fly:VoiceStart() wx:VoiceStop() fly:VoiceCancel() fly:VoiceSetPath() wx:setWXKey('k')",
         R"(VoiceStart() VoiceStop() VoiceCancel() VoiceSetPath("~") setWXKey("k"))"},
        {"recorder:StartRecord() recorder:StopRecord() recorder:PlayRecord('a') recorder:EndRecord()",
         R"(startRecord("~") stopRecord() playRecord("a", "~") endRecord())"},
        {"gps:startUpdatingLocation() gps:stopUpdatingLocation() gps:calcGPSDistance(Vector2(1, 2), Vector2(3, 4))",
         "startUpdatingLocation() stopUpdatingLocation() calcGPSDistance(1, 2, 3, 4)"},
        {"picker:OpenPhotoLibrary() picker:OpenCamera() picker:ResizeJpegImage('/a', 'b', 1, 2, 3)",
         R"(openPhotoLibrary() openCamera() resizeJpegImage("~/cache/a", "~/cacheb", 1, 2, 3))"},
        {"mi:InitMiPush() mi:CloseMiPush() mi:PauseMiPush() mi:ResumeMiPush()",
         "MiPush_Init() MiPush_Close() MiPush_Pause() MiPush_Resume()"},
        {"mi:SetMiPushAlias('a') mi:UnSetMiPushAlias('b') mi:SetMiPushUserAccount('c') mi:UnSetMiPushUserAccount('d')",
         R"(MiPush_SetAlias("a") MiPush_UnSetAlias("b") MiPush_SetUserAccount("c") MiPush_UnSetUserAccount("d"))"},
        {"j:InitJpush() j:StopJpush() j:ResumeJpush()", "Jpush_Init() Jpush_Stop() Jpush_Resume()"},
        {"j:SetJpushTag('t') j:SetJpushAlias('a') j:SetJpushPushTime('d', 's', 'e')",
         R"(Jpush_SetTag("t") Jpush_SetAlias("a") Jpush_SetPushTime("d", "s", "e"))"},
        {"notice:scheduleNotification(1, 2, 't', 'c', 5) notice:unscheduleNotification(1)",
         R"(scheduleNotification(1, 2, "t", "c", 5) unscheduleNotification(1))"},
        {"notice:unscheduleAllNotifications() notice:readyForNotificationService()",
         "unscheduleAllNotifications() readyForNotificationService()"},
        {"ReYunTrackHelper.Instance:InitReYunTrack() GoogleAds.Instance:OpenGoogleAds()",
         R"(ReYunTrack_Init("7") OpenGoogleAds())"},
    };
    // "~" in the expected calls stands for the writable folder, whose path is known only when the
    // test runs.
    for (const auto& [chunk, calls] : cases) EXPECT_EQ(HostCallsOf(chunk), ReplaceAll(calls, "~", writable.Path()));
    // The folder is a side effect of the recorder's calls above, since nothing else here asks for
    // it.
    EXPECT_TRUE(FolderExists(writable.Path("record/local")));

    host.Answer("Jpush_GetRegistationID", "");
    Run("assert(mi:GetMiPushRegID() == 'Not Found' and j:GetJpushRegistationID() == '')");
}

TEST_F(Phone, TheHostsTextsAreParsedOrRefused) {
    Run("fly:VoiceStart(Heard, Heard) wx:VoiceStart(Heard, Heard) recorder:StartRecord(Heard, Heard)");
    Run("picker:OpenCamera(Heard)");
    // Nothing is heard of a text that is refused.
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"IflytekVoiceHelper_OnVoiceFinish", "error", "false|error|0|"},
        {"IflytekVoiceHelper_OnVoiceFinish", "@3@path@more", "true||3|path"},
        {"IflytekVoiceHelper_OnVoiceFinish", "words@3", ""},
        {"IflytekVoiceHelper_OnVoiceFinish", "words@3x@path", ""},
        {"IflytekVoiceHelper_OnVolumeChange", "12", "12"},
        {"WXVoiceHelper_OnVoiceFinish", "", "false|"},
        {"WXVoiceHelper_OnVoiceFinish", "error", "true|error"},
        {"WXVoiceHelper_OnVolumeChange", "1.5", ""},
        {"SoundRecorderHelper_OnRecordFinish", "local/a@5", "true|local/a|5"},
        {"SoundRecorderHelper_OnRecordFinish", "error@5", "false|error|5"},
        {"SoundRecorderHelper_OnRecordFinish", "error", "false|error|0"},
        {"SoundRecorderHelper_OnRecordFinish", "local/a", ""},
        {"SoundRecorderHelper_VolumeChanged", "-4", "-4"},
        {"ImagePicker_OnPickFinish", "/a.jpg", "true|/a.jpg"},
        {"ImagePicker_OnPickFinish", "", "false|"},
    };
    // The first voice text holds words, a number and a path, split at "@": "@3@path@more" gives
    // empty words, 3 and path, and the rest is ignored. Without a path, or with "3x" as the
    // number, it is refused. The WX helper takes its text whole, so "error" counts as words there,
    // while the recorder reads it as failure.
    for (const auto& [message, text, heard] : cases) {
        engine_log.Clear();
        Tell(message, text);
        EXPECT_EQ(Join(Heard(), " "), heard) << message << ' ' << text;
        // The bool counts as 0 or 1: a refused text logs exactly one error, and an accepted one
        // logs none.
        EXPECT_EQ(engine_log.Errors().size(), heard.empty()) << message << ' ' << text;
    }
}

TEST_F(Phone, AHandlerMayClearItselfAndThenVolumeIsDropped) {
    // The handler removes the reference to itself and collects garbage while it is still running,
    // so the caller must keep it alive until it returns.
    Run("wx:VoiceStart(function() WXVoiceHelper.m_voice_finish_handler = nil collectgarbage() end, Heard)");
    Tell("WXVoiceHelper_OnVolumeChange", "1");
    // No script has set a volume handler on this helper, so the message goes nowhere, and not to
    // the other helper's handler.
    Tell("IflytekVoiceHelper_OnVolumeChange", "2");
    Tell("WXVoiceHelper_OnVoiceFinish", "words");
    // Dropped because the recording is over: the last line shows that the handler itself is still
    // set.
    Tell("WXVoiceHelper_OnVolumeChange", "3");
    EXPECT_THAT(Heard(), ElementsAre("1"));
    Run("assert(wx:GetVolumeChangeHandler() == Heard)");
}

TEST_F(Phone, RecordsMoveWithinTheirFolderAndAreNeverLost) {
    writable.Write("record/local/a", "sound");
    writable.Write("record/b", "older");
    writable.Write("outside", "kept");
    // The moves must create the missing folders x/y, replace the older b, and leave b whole when
    // it is moved onto itself under another spelling.
    Run("recorder:MoveRecord('local/a', 'x/y/a') recorder:MoveRecord('x/y/a', 'b') recorder:MoveRecord('b', './b')");
    EXPECT_FALSE(writable.Read("record/local/a") || writable.Read("record/x/y/a"));
    // A missing source must not cost the target its content, and names that lead out of the record
    // folder must change nothing there. What counts is the files afterwards, so the error texts
    // are not compared.
    for (const char* call :
         {"MoveRecord('missing', 'b')", "MoveRecord('b', '../outside')", "MoveRecord('../outside', 'b')",
          "RemoveRecord('../outside')", "PlayRecord('../outside')"}) {
        ErrorOf(Format("recorder:{0}", call));
    }
    EXPECT_EQ(writable.Read("record/b"), "sound");
    EXPECT_EQ(writable.Read("outside"), "kept");
    // The second removal finds no file and must pass quietly.
    Run("recorder:RemoveRecord('b') recorder:RemoveRecord('b')");
    EXPECT_FALSE(writable.Read("record/b"));
}

TEST_F(Phone, ALocationPollReportsOnlyAPendingPosition) {
    host.Answer("getLatitude", 1.5);
    host.Answer("getLongitude", 2.5);
    // With nothing pending, the poll stops after its first question and does not fetch a position.
    EXPECT_EQ(HostCallsOf("gps:SetCallBack(Heard) gps:update()"), "isPendingUpdate()");
    host.Answer("isPendingUpdate", true);
    // The flag is cleared after both coordinates are read, so the same position is not reported
    // again.
    EXPECT_EQ(HostCallsOf("gps:update()"), "isPendingUpdate() getLatitude() getLongitude() setPendingUpdate(False)");
    // The function given here is not the one that was set, yet no second position is heard after
    // it. The last position stays readable without a callback.
    Run("gps:UnsetCallBack(print) gps:update() assert(gps:getGPSLocation() == Vector2(1.5, 2.5))");
    EXPECT_THAT(Heard(), ElementsAre("1.5|2.5"));
    EXPECT_TRUE(log.Contains(">>>>>>>>>>>>> get LocationService instance!!!"));
}

TEST_F(Phone, APictureReachesOnlyAWidgetThatStillExists) {
    std::vector<std::string> shown;
    // Stands in for the real widget code and notes the widget's name and the picture's width.
    OnlineHooks::Get().set_widget_texture = [&](Component& widget, Texture* picture) {
        shown.push_back(Format("{0} {1}", widget.Name(), picture->Width()));
    };
    writable.Write("a.png", Image(8, 4).EncodePng());
    server.Serve("/flood", {{.fault = WebServer::Fault::Flood}});
    SceneObject* gone = SceneObject::Create("gone");
    Lua().SetGlobal("gone", &gone->GetTransform());
    Lua().SetGlobal("kept", &SceneObject::Create("kept")->GetTransform());
    Run(R"(
        assert(picker:ReadFileByPath(writable .. "/a.png") and not picker:ReadFileByPath(writable .. "/missing"))
        picker:ReadFileByWWW("file://" .. writable .. "/a.png", gone)
        picker:ReadFileByWWW("file://" .. writable .. "/a.png", kept)
        picker:ReadFileByWWW(root .. "/missing", kept)
        picker:ReadFileByWWW(root .. "/flood", kept)
    )");
    // The widget goes while its picture is still being loaded and before a frame has run. The
    // loader must notice this and drop the picture without an error.
    DestroyNow(gone);
    // Waits for the picture and for both failures, so the checks below do not run while a load is
    // still open.
    ASSERT_TRUE(RunUntil([&] { return !shown.empty() && log.Count("DownLoadFile error : ") == 2; }));
    EXPECT_TRUE(log.Contains("DownLoadFile error : The reply is larger than the 67108864 bytes allowed"));
    EXPECT_THAT(shown, ElementsAre("kept 8"));
    EXPECT_THAT(engine_log.Errors(), IsEmpty());
    // Two steps up lead out of the cache folder, and the call is refused before the host hears of
    // it.
    EXPECT_THAT(ErrorOf("picker:ResizeJpegImage('/a', '/../../b', 1, 1, 1)"), HasSubstr("leaves the cache folder"));
}

TEST_F(Phone, NoArgumentCrashesABridgeARequestOrTheCodec) {
    // Scripts may set where and as what the codec saves the files of a message, for the process.
    const Restore<std::string> save_folder{Protocal::g_cur_savefile_path}, save_format{Protocal::g_cur_savefile_format};
    Register({{HttpManagerWrap}, {UploadFileWrap}, {ProtocalWrap}, {VDeviceWrap}, {Singleton_VDeviceWrap}});
    // The second text lists Lua expressions, which are put in braces below to form the table of
    // values to try as arguments.
    const std::pair<std::string, std::string> classes[] = {{"WXVoiceHelper", "wx"},
                                                           {"SoundRecorder", "recorder"},
                                                           {"LocationService", "gps"},
                                                           {"ImagePicker", "picker"},
                                                           {"VDevice", "VDevice.Instance"},
                                                           {"Protocal", "'s4iF', 131071"},
                                                           {"UploadFile", "UploadFile.New()"},
                                                           {"HttpManager", "HttpManager.New()"}};
    const auto catalogue = lua::Catalogue(Lua());
    for (const auto& [name, values] : classes) {
        // The lookup goes by the full name, and a class missing from the catalogue has to stop the
        // test, because the entry is dereferenced next.
        const auto entry = std::ranges::find(catalogue, name, &lua::ClassEntry::full_name);
        ASSERT_NE(entry, catalogue.end()) << name;
        // A result above zero is required so that the sweep cannot pass by doing nothing.
        EXPECT_GT(AbuseGlue(Lua(), *entry, "{" + values + "}"), 0) << name;
        // Whatever the calls left for a later frame runs here, while the class under test is still
        // known.
        RunFrames(2);
    }
}

}  // namespace
}  // namespace vyr
