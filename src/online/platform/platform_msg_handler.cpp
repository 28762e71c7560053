#include "online/platform/platform_msg_handler.h"

#include <filesystem>

#include "client/core/config/config_value.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/database/sql_tools.h"
#include "foundation/files/file_helper_ex.h"
#include "foundation/log/ylog.h"
#include "online/http/http_manager.h"
#include "online/phone/host_result.h"
#include "online/phone/image_picker.h"
#include "online/phone/sound_recorder.h"
#include "online/phone/voice_helpers.h"
#include "online/platform/platform_sdk.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/application.h"
#include "platform/engine/system/engine_log.h"
#include "platform/host/engine3d_helper.h"

namespace vyr {
namespace {

// The steps of the host's own life. They are only logged.
constexpr std::string_view kOnStart = "OnStart";
constexpr std::string_view kOnPause = "OnPause";
constexpr std::string_view kOnStop = "OnStop";
constexpr std::string_view kOnRestart = "OnRestart";
constexpr std::string_view kOnResume = "OnResume";

struct HostGet {
    lua::Function call_back;
};

}  // namespace

template <const std::string_view& kStep>
void PlatformMsgHandler::LogLifeStep() {
    YLog::Log("PlatformMsgHandler>>>>><<<<< {0} -> ", kStep);
}

VYR_DESCRIBE(PlatformMsgHandler) {
    using Handler = PlatformMsgHandler;
    type.Message("LoginResult", &Handler::LoginResult)
        .Message("CallScriptFunc", &Handler::CallScriptFunc)
        .Message("HttpGetResponse", &Handler::HttpGetResponse)
        .Message("ImagePicker_OnPickFinish", &Handler::ImagePicker_OnPickFinish)
        .Message("WXVoiceHelper_OnVoiceFinish", &Handler::WXVoiceHelper_OnVoiceFinish)
        .Message("WXVoiceHelper_OnVolumeChange", &Handler::WXVoiceHelper_OnVolumeChange)
        .Message("IflytekVoiceHelper_OnVoiceFinish", &Handler::IflytekVoiceHelper_OnVoiceFinish)
        .Message("IflytekVoiceHelper_OnVolumeChange", &Handler::IflytekVoiceHelper_OnVolumeChange)
        .Message("SoundRecorderHelper_OnRecordFinish", &Handler::SoundRecorderHelper_OnRecordFinish)
        .Message("SoundRecorderHelper_VolumeChanged", &Handler::SoundRecorderHelper_VolumeChanged)
        .Message("QuitGame", &Handler::QuitGame)
        .Message("ClearVersionFile", &Handler::ClearVersionFile)
        .Message("DeleteDir", &Handler::DeleteDir)
        .Message("ReadCrashConfig", &Handler::ReadCrashConfig)
        .Message(kOnStart, &Handler::LogLifeStep<kOnStart>)
        .Message(kOnPause, &Handler::LogLifeStep<kOnPause>)
        .Message(kOnStop, &Handler::LogLifeStep<kOnStop>)
        .Message(kOnRestart, &Handler::LogLifeStep<kOnRestart>)
        .Message(kOnResume, &Handler::LogLifeStep<kOnResume>);
}

PlatformMsgHandler* PlatformMsgHandler::GetInstance() {
    if (!instance) {
        const SceneObject* main = SceneObject::Find(HostChannel::kMainReceiver);
        instance = main ? main->GetComponent<PlatformMsgHandler>() : nullptr;
    }
    return instance.Get();
}

void PlatformMsgHandler::Attach() {
    if (SceneObject* main = SceneObject::Find(HostChannel::kMainReceiver)) {
        main->GetOrAddComponent<PlatformMsgHandler>();
    }
}

void PlatformMsgHandler::Init() {
    Attach();
    ReadPlatformConfigBool("open_kdcrash", is_open_kdcrash);
    YLog::Log("PlatformMsgHandler Init, is_open_kdcrash: {0}", is_open_kdcrash);
    if (is_open_kdcrash) {
        YLog::Log("open_kdcrash");
        Engine3DHelper::openCrashReport();
    }
}

void PlatformMsgHandler::ReadPlatformConfigBool(std::string_view key, bool& value) {
    try {
        value = ConfigInt(ConfigEntry("PlatformTable.common", key)) != 0;
    } catch (const Error& failure) {
        YLog::Log("Read Config Error: {0}", failure.what());
    }
}

void PlatformMsgHandler::SetHttpCallBack(lua::Function callback) {
    Immortal<HostGet>().call_back = std::move(callback);
}

void PlatformMsgHandler::OnPause(bool paused) {
    isPause = paused;
    YLog::Log("OnApplicationPause {0} {1}", isPause, isFocus);
    LuaScriptMgr::Instance().CallLuaFunction("OnBackstageFlag", paused);
    if (paused) {
        PlatformSDK::Instance().CallPauseEvent();
    } else {
        PlatformSDK::Instance().CallReBackEvent();
    }
}

void PlatformMsgHandler::OnFocus(bool focused) {
    isFocus = focused;
    EngineLog::Info("OnApplicationFocus  {0}  {1}", isPause, isFocus);
}

void PlatformMsgHandler::OnQuit() {
    YLog::QuitGame();
}

void PlatformMsgHandler::LoginResult(const std::string& text) {
    PlatformSDK::Instance().nativeLoginCallback(text);
}

void PlatformMsgHandler::CallScriptFunc(const std::string& text) {
    PlatformSDK::Instance().CallScriptFunc(text);
}

void PlatformMsgHandler::HttpGetResponse(const std::string& reply) {
    YLog::Log("HttpGetResponse callback response = {0}", reply);
    const bool succeeded = !reply.empty() && reply != kHostFailure;
    HttpManager::Reply(Immortal<HostGet>().call_back, succeeded, succeeded ? reply : std::string());
}

void PlatformMsgHandler::ImagePicker_OnPickFinish(const std::string& name) {
    YLog::Log(">>>>><<<<< ImagePicker_OnPickFinish -> {0}", name);
    ImagePicker::Instance().OnPickFinish(name);
}

void PlatformMsgHandler::WXVoiceHelper_OnVoiceFinish(const std::string& text) {
    WXVoiceHelper::Instance().OnVoiceFinish(text, true);
}

void PlatformMsgHandler::WXVoiceHelper_OnVolumeChange(const std::string& volume) {
    WXVoiceHelper::Instance().OnVolumeChange(HostInteger(volume));
}

void PlatformMsgHandler::IflytekVoiceHelper_OnVoiceFinish(const std::string& text) {
    IflytekVoiceHelper::Instance().OnVoiceFinish(text);
}

void PlatformMsgHandler::IflytekVoiceHelper_OnVolumeChange(const std::string& volume) {
    IflytekVoiceHelper::Instance().OnVolumeChange(HostInteger(volume));
}

void PlatformMsgHandler::SoundRecorderHelper_OnRecordFinish(const std::string& text) {
    SoundRecorder::Instance().nativeOnRecordFinish(text);
}

void PlatformMsgHandler::SoundRecorderHelper_VolumeChanged(const std::string& volume) {
    SoundRecorder::Instance().nativeOnVolumeChanged(volume);
}

void PlatformMsgHandler::QuitGame() {
    YLog::Log("QuitGame begin");
    Application::Quit();
}

void PlatformMsgHandler::ClearVersionFile() {
    SQLTools::Instance().RetDBTable();
    Application::Quit();
}

void PlatformMsgHandler::DeleteDir(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) throw Error("DeleteDir needs a folder");
    const std::vector<fs::directory_entry> entries(fs::directory_iterator(path), {});
    for (const fs::directory_entry& entry : entries) fs::remove_all(entry.path());
}

void PlatformMsgHandler::ReadCrashConfig() {
    const std::string name = "platform/crashConfig.lua";
    try {
        LuaScriptMgr::Instance().DoFile(FileHelperEx::ReadAllText(name), name);
        return;
    } catch (const Error& failure) {
        YLog::Log("Load crashConfig error, try to reload crashConfig from asset : {0}", failure.what());
    }
    try {
        LuaScriptMgr::Instance().DoFile(FileHelperEx::ReadAllTextInStreamingAsset(name), name);
    } catch (const Error& failure) {
        YLog::Log("Load crashConfig error, stop the game : {0}", failure.what());
    }
}

}  // namespace vyr
