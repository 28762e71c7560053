#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "client/core/config/service_config.h"
#include "platform/engine/scene/component.h"
#include "platform/lua/reference.h"

namespace vyr {

struct CrashReport {
    std::chrono::system_clock::time_point time;
    std::optional<std::string> text;
};

/// The component on "GameMain" that answers the host's messages and follows the application's pause, focus and quit.
/// It also sends the start-up statistics and the previous run's log.
class PlatformMsgHandler : public Component, public PlatformMsgHandlerConfig {
    VYR_CLASS(PlatformMsgHandler, Component);

public:
    /// Null while there is no "GameMain", or it has no handler.
    static PlatformMsgHandler* GetInstance();
    /// Gives "GameMain" its handler, and starts the crash reporter if the platform script asks for it.
    static void Init();
    /// From "PlatformTable.common". A failure is logged and leaves `value` as it was.
    static void ReadPlatformConfigBool(std::string_view key, bool& value);

    // Statistics. They go through the host's GET, so they need neither `Init` nor the HTTP client.
    static void WebLog();
    static void HollinWebLog(const std::string& step);
    static void FirstTimeGame();

    /// Chooses who hears the replies to the host's GET requests. There is one such callback for the process.
    static void SetHttpCallBack(lua::Function callback);

    /// Posts the previous run's log, once in a run.
    void StartPostUpload(const std::string& platUserName);
    /// Keeps a report as a file in the writable folder "dump". Throws `Error` rather than replace an earlier one.
    static void BackUpDumpFile(const CrashReport* report);

private:
    static void Attach();

    void OnEnable() override { isPause = isFocus = false; }
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

    // The host's messages.
    void LoginResult(const std::string& text);
    void CallScriptFunc(const std::string& text);
    void HttpGetResponse(const std::string& reply);
    void ImagePicker_OnPickFinish(const std::string& name);
    void WXVoiceHelper_OnVoiceFinish(const std::string& text);
    void WXVoiceHelper_OnVolumeChange(const std::string& volume);
    void IflytekVoiceHelper_OnVoiceFinish(const std::string& text);
    void IflytekVoiceHelper_OnVolumeChange(const std::string& volume);
    void SoundRecorderHelper_OnRecordFinish(const std::string& text);
    void SoundRecorderHelper_VolumeChanged(const std::string& volume);
    void QuitGame();
    void ClearVersionFile();
    /// Empties a folder, following no links.
    void DeleteDir(const std::string& path);
    void ReadCrashConfig();
    template <const std::string_view& kStep>
    void LogLifeStep();

    static inline Handle<PlatformMsgHandler> instance;
    static inline bool is_upload_last_log = false;

    bool isPause = false;
    bool isFocus = false;
};

}  // namespace vyr
