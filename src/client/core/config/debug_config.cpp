// The switches of the engine configuration, in the order in which they are read.

#include "client/core/config/client_info.h"
#include "client/core/config/service_config.h"
#include "client/core/runtime/client_runtime.h"
#include "client/core/runtime/memory_policy.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/common/util.h"
#include "foundation/diagnostics/performance_switches.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/log/remote_log.h"
#include "foundation/log/ylog.h"
#include "platform/engine/frame/time.h"

namespace vyr {
namespace {

constexpr float kFixedStep = 0.2f;

/// `fallback` is the result when the read fails; an absent entry gives false all the same.
bool Switch(std::string_view key, bool fallback = false) {
    ClientInfo::ReadConfigBool(key, fallback);
    return fallback;
}

int32_t Number(std::string_view key, int32_t fallback = 0) {
    ClientInfo::ReadConfigNumber(key, fallback);
    return fallback;
}

void ReadReporting() {
    StatHelper::mErrorPrint = Switch("PrintModule.error_printer", StatHelper::mErrorPrint);
    YLog::m_out_to_console = Switch("PrintModule.out_to_console");
    StatHelper::m_upload_lua_error = Switch("upload_lua_error");
    ClientRuntime::m_upload_host_error = Switch("upload_host_error");
    YLog::m_out_to_log_server = Switch("out_log_to_server");
    ClientInfo::ReadConfigBool("open_kdcrash", PlatformMsgHandlerConfig::is_open_kdcrash);
    PlatformMsgHandlerConfig::is_pop_window = Switch("pop_window", true);
    YLog::m_log_by_stream_write = Switch("log_by_stream_write");
    YLog::m_log_by_agent = Switch("log_by_agent_write");
}

void ReadResourceService() {
    ResServiceConfig::BResReadOutSide = Switch("read_out_res_first");
    if (ResServiceConfig::BResReadOutSide) {
        // Now the downloaded platform script counts.
        LuaScriptMgr::Instance().ClearTable("PlatformTable");
        ClientInfo::ReadPlatformConfig();
    }
    YLog::Log("ResService BResReadOutSide: {0}", ResServiceConfig::BResReadOutSide);

    // Scripts are among the downloads, so only an explicit entry turns the check off.
    bool check_md5 = true;
    ClientInfo::ReadConfigBoolIfPresent("check_md5", check_md5);
    ResServiceConfig::BCheckMd5 = check_md5;
    ResServiceConfig::ResDownloadTimeoutSecond = Number("res_download_timeout_second", 120);
}

void ReadDeveloperAids() {
    ProtocalConfig::m_is_check_protocol_align = Switch("is_check_protocol_align");
    UIHelperConfig::openInterceptChar = Switch("open_intercept_char");
    UIHelperConfig::openUIProfiler = Switch("open_ui_profiler");
    YLog::Log("upload_lua_error: {0}, upload_host_error: {1}", StatHelper::m_upload_lua_error.load(),
              ClientRuntime::m_upload_host_error);

    if (YLog::m_out_to_log_server) {
        std::string host;
        ClientInfo::ReadConfigString("log_server_host_name", host);
        RemoteLog::Instance().Start(host, Number("log_server_port"));
    }
    StatHelper::Instance().SetEnableGUI(Number("DisplayModule.display_stats") == 1);
    StatHelper::Instance().SetEnableGUIDetail(Number("DisplayModule.display_stats_detail") == 1);
}

void ReadEngineModule() {
    using UI = UIResourceManagerConfig;
    ClientInfo::ReadConfigDouble("EngineModule.atlas_cache", UI::ResCacheTime);
    ClientInfo::ReadConfigDouble("EngineModule.icon_cache", UI::IconCacheTime);
    ClientInfo::ReadConfigNumber("EngineModule.uiresource_force_unload_cnt", UI::ForceUnloadCnt);
    ClientInfo::ReadConfigNumber("EngineModule.atlas_preload_cache_time", UI::PreloadCachTime);
    ClientInfo::ReadConfigBool("EngineModule.panel_setting_read_type", UI::readSettingByLua);
    Util::SetUICameraDebug(Number("EngineModule.debug_ui_camera") == 1);
    ClientInfo::ReadConfigDouble("EngineModule.gc_time", MemoryPolicy::mGCDelayTime);

    std::string standard;
    ClientInfo::ReadConfigString("EngineModule.label_standard_char", standard);
    VelaTextConfig::standardString = standard.empty() ? VelaTextConfig::kDefaultStandardString : standard;
    VelaTextConfig::standardChar = ToUtf32(VelaTextConfig::standardString).front();
}

void ReadStatistics() {
    StatHelper& stats = StatHelper::Instance();
    stats.SetEnableDisplayPerformance(Number("DisplayModule.display_stats_performance") == 1);
    stats.SetEnableDisplayFpsOnly(Number("DisplayModule.display_stats_fps_only") == 1);
    stats.SetEnableDisplayMemOnly(Number("DisplayModule.display_stats_mem_only") == 1);
    stats.SetEnablePrintStatSpf(Number("PerformancePrintModule.print_stats_spf") == 1);

    using Performance = StatManager::PerformanceSwitches;
    ClientInfo::ReadConfigBool("PerformancePrintModule.print_performance_log", Performance::print_performance_log);
    ClientInfo::ReadConfigBool("PerformancePrintModule.print_fps_static", Performance::fame_static_flag);
    Performance::mem_static_flag = Switch("PerformancePrintModule.print_mem_static", Performance::mem_static_flag);
    ClientInfo::ReadConfigNumber("PerformancePrintModule.time_interval_print", Performance::time_interval);
}

}  // namespace

void ClientInfo::ReadDebugConfig() {
    YLog::Log("ClientInfo Reload Debug Config");
    ReadReporting();
    ReadResourceService();
    ReadDeveloperAids();
    ReadEngineModule();
    ReadStatistics();

    YLog::m_out_to_file = Switch("PrintModule.out_to_file");
    YLog::Log("YLog.m_out_to_file {0}", YLog::m_out_to_file.load());
    ReadConfigNumber("thread_stack_size", threadStackSize);
    ReadConfigBool("EngineModule.open_debug_module", open_debug_module);
    Time::SetFixedStep(kFixedStep);
}

}  // namespace vyr
