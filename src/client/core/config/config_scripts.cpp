// Running the configuration scripts, and reading the platform's.

#include "client/core/config/client_info.h"
#include "client/core/config/config_value.h"
#include "client/core/config/service_config.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/files/file_helper_ex.h"
#include "foundation/log/ylog.h"
#include "platform/base/error.h"
#include "platform/engine/system/application.h"
#include "platform/host/host_channel.h"
#include "platform/lua/state.h"

namespace vyr {
namespace {

constexpr const char* kPlatformScript = "platform/platform.lua";
constexpr const char* kEngineScript = "scriptspak/engineconfig.lua";
constexpr const char* kDebugEngineScript = "scriptspak/engineconfig_debug.lua";
constexpr const char* kPanelScript = "misc/android/panel_setting.lua";

enum class Copy { DownloadedFirst, Packaged };

/// Throws `Error` when the script is missing or fails.
void RunScript(const std::string& path, Copy copy) {
    const std::optional<Bytes> text =
        copy == Copy::Packaged ? FileHelperEx::ReadAllBytesInStreamingAsset(path) : FileHelperEx::ReadAllBytes(path);
    if (!text) throw Error("{0} is missing", path);
    if (!LuaScriptMgr::Instance().DoFile(*text, path)) throw Error("{0} failed to run", path);
}

/// A broken download must not stop the game: the packaged copy runs instead, once `table` is rid of what it left.
void RunWithFallback(std::string_view what, const std::string& path, std::string_view table = {}) {
    try {
        return RunScript(path, Copy::DownloadedFirst);
    } catch (const std::exception& failure) {
        YLog::Log("Load {0} error, try to reload engineconfig from asset : {1}", what, failure.what());
    }
    try {
        LuaScriptMgr::Instance().ClearTable(table);
        RunScript(path, Copy::Packaged);
    } catch (const std::exception& failure) {
        YLog::Log("Load {0} error, stop the game : {1}", what, failure.what());
    }
}

std::string CommonText(std::string_view key) {
    return ConfigStrictText(ConfigEntry("PlatformTable.common", key));
}

bool CommonSwitch(std::string_view key) {
    return ConfigInt(ConfigEntry("PlatformTable.common", key)) == 1;
}

std::string AskHost(int kind) {
    return HostChannel::Call<HostText>("getStaticMsg", kind).value_or("");
}

/// The channel's name is listed by channel and application, or by channel alone. Without the second list the
/// script names it outright, whatever the first says.
void ReadChannel() {
    const std::string channel_id = AskHost(ClientInfo::CCH_ID);
    const std::string application_id = AskHost(ClientInfo::APP_ID);
    const lua::State& lua = LuaScriptMgr::Instance().State();

    const lua::Table by_application = lua.FindTable("PlatformTable.ditch_tb_p")[channel_id].AsTable();
    std::string name = ConfigStrictText(by_application[application_id]);
    if (const lua::Table by_channel = lua.FindTable("PlatformTable.ditch_tb")) {
        if (name.empty()) name = ConfigStrictText(by_channel[channel_id]);
        ClientInfo::DitchName = name;
        ClientInfo::LocalSDKVersion = Format("{0}_{1}", name, "v22");
    } else {
        ClientInfo::DitchName = CommonText("ditch_name");
        ClientInfo::LocalSDKVersion = CommonText("sdk_version");
    }
}

bool IsInHouseChannel(std::string_view name) {
    return name == "88" || name == "inhouse";
}

}  // namespace

void ClientInfo::ReadAllConfig() {
    LuaScriptMgr::Instance().ClearTable("PlatformTable");
    ReadPlatformConfig();
    LuaScriptMgr::Instance().ClearTable("ConfigTable");
    ReadEngineConfig();
    ReadDebugConfig();
    if (UIResourceManagerConfig::readSettingByLua) ReadPanelSetting();
}

void ClientInfo::ReadPlatformConfig() {
    try {
        RunScript(kPlatformScript, ResServiceConfig::BResReadOutSide ? Copy::DownloadedFirst : Copy::Packaged);
        ConfigUrl = CommonText("config_url");
        ConfigUrl2 = CommonText("config_url2");
        bSkipUpdate = CommonSwitch("skip_update");
        _noUpdateProgressbar = CommonSwitch("no_update_progressbar");
        zipMode = CommonText("zip_mode") == "1";
        if (zipMode) zipKey = CommonText("zip_key");
        ReadChannel();
        bSceneResDownload = CommonSwitch("scene_res_download");
        bPlayResDownload = CommonSwitch("play_res_download");
        if (ResLevel() == kAllResourcesLevel) bSceneResDownload = bPlayResDownload = false;
        StaticUrl = CommonText("plat_url_device_static");
    } catch (const std::exception& failure) {
        YLog::Log("Load platform error, stop the game : {0}", failure.what());
    }
}

void ClientInfo::ReadEngineConfig() {
    const bool debug = Application::IsDevelopmentBuild() || IsInHouseChannel(DitchName);
    const std::string path = debug ? kDebugEngineScript : kEngineScript;
    YLog::Log("Load Engine Config {0}", path);
    RunWithFallback("engineconfig", path, "ConfigTable");
}

void ClientInfo::ReadPanelSetting() {
    RunWithFallback("panel_setting", kPanelScript);
}

}  // namespace vyr
