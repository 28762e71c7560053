/*
 * Feeds Lua configuration tables to ClientInfo and checks the static settings, log lines and
 * network traffic that result. Tests either write files to the packaged or the writable folder and
 * let the reader load them, or set ConfigTable directly in the Lua state and call a single read.
 * The settings are static and outlive a read, so several tests read twice to show which values are
 * kept and which are reset. The command line parser is tested at the end and keeps its options
 * between calls in the same way.
 */
#include <gmock/gmock.h>

#include "client/core/config/client_info.h"
#include "client/core/config/command_line_parser.h"
#include "client/core/config/service_config.h"
#include "client/core/core_hooks.h"
#include "client/core/runtime/client_runtime.h"
#include "client/core/runtime/memory_policy.h"
#include "foundation/diagnostics/performance_switches.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/log/remote_log.h"
#include "platform/base/settings.h"
#include "platform/engine/frame/time.h"
#include "support/lua_host.h"
#include "support/own_process.h"
#include "support/tcp_peer.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

constexpr char kPlatform[] = "platform/platform.lua";
constexpr char kEngine[] = "scriptspak/engineconfig.lua";

/// An engine configuration that keeps the captured log going.
std::string EngineConfig(std::string_view entries) {
    // Doubled braces are literal ones for Format, so the entries "x = 1" give "ConfigTable =
    // {log_by_stream_write = 1, PrintModule = {out_to_file = 1}, x = 1}".
    return Format("ConfigTable = {{log_by_stream_write = 1, PrintModule = {{out_to_file = 1}}, {0}}}", entries);
}

struct ConfigTest : LuaHostTest {
    // The first argument fills the common table and the second adds tables beside it. An empty
    // second argument leaves a trailing comma, which Lua allows.
    void ReadPlatform(std::string_view common, std::string_view rest = "") {
        package.Write(kPlatform, Format("PlatformTable = {{common = {{{0}}}, {1}}}", common, rest));
        ClientInfo::ReadPlatformConfig();
    }
};

TEST_F(ConfigTest, ValuesConvertByTheReadersRules) {
    // The starting value differs from every converted result, so finding it afterwards means that
    // the read stored nothing. The table shows that an integer read leaves it in place for 0 as
    // well as for nil, while a double read stores 0 for both.
    constexpr int kKept = -7;
    const struct {
        const char* value;
        std::optional<bool> as_bool;  // Nothing: the read fails.
        int as_number;
        double as_double;
        // An integer is rounded with halves going to the even neighbour: 1.5 and 2.5 both give 2.
        // 2^31 is one more than an int can hold, so only the double and the text take it.
        const char* as_text;
    } cases[] = {
        {"nil", false, kKept, 0, "kept"},
        {"0", false, kKept, 0, "0"},
        {"true", true, 1, 1, "true"},
        {"'1'", true, 1, 1, "1"},
        {"1.5", false, 2, 1.5, "1.5"},
        {"2.5", false, 2, 2.5, "2.5"},
        {"2^31", {}, kKept, 2147483648.0, "2147483648"},
        {"'0x1'", {}, kKept, kKept, "0x1"},
        {"{}", {}, kKept, kKept, "kept"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.value);
        // The dotted name "a.b.c" is followed through nested tables, here ConfigTable.a.b.c.
        Run(Format("ConfigTable = {{a = {{b = {{c = {0}}}}}}}", expected.value));
        log.Clear();
        // A failed read has to leave the flag alone, which only shows when both starting values
        // are tried.
        for (bool flag : {false, true}) {
            const bool result = expected.as_bool.value_or(flag);
            ClientInfo::ReadConfigBool("a.b.c", flag);
            EXPECT_EQ(flag, result);
        }
        int32_t number = kKept;
        double real = kKept;
        std::string text = "kept";
        ClientInfo::ReadConfigNumber("a.b.c", number);
        ClientInfo::ReadConfigDouble("a.b.c", real);
        ClientInfo::ReadConfigString("a.b.c", text);
        EXPECT_EQ(std::tie(number, real, text), std::tie(expected.as_number, expected.as_double, expected.as_text));
        // Five reads of one value give a single warning at most, even for a table, which none of
        // them can convert.
        EXPECT_EQ(log.Warnings().size(), expected.as_bool ? 0u : 1u);
    }
}

TEST_F(ConfigTest, LoadingTextsKeepTheirDefaults) {
    std::string text = "default";
    ClientInfo::ReadLoadingModuleString("a.b", text);
    EXPECT_EQ(text, "default");
    EXPECT_EQ(log.Count("Read Config Error "), 1);
    // Here "a.b" is one flat key that contains a dot, unlike the nested path of the configuration
    // reads.
    Run("LoadingModule = {['a.b'] = '确定'}");
    ClientInfo::ReadLoadingModuleString("a.b", text);
    EXPECT_EQ(text, "确定");
}

TEST_F(ConfigTest, ReadsThePlatformUpToAValueOfTheWrongKind) {
    ReadPlatform(
        "config_url = 'u', skip_update = 1, zip_mode = '1', zip_key = 'k', scene_res_download = 1, "
        "plat_url_device_static = 's'");
    EXPECT_TRUE(ClientInfo::bSkipUpdate && ClientInfo::zipMode && ClientInfo::bSceneResDownload);
    EXPECT_EQ(ClientInfo::ConfigUrl + ClientInfo::zipKey + ClientInfo::StaticUrl, "uks");

    // A numeric zip_mode is the wrong kind, while the text '1' was accepted above. The reader
    // takes config_url before it and gives up there, so 't' is never stored and the earlier 's'
    // stays.
    ReadPlatform("config_url = 'v', zip_mode = 1, plat_url_device_static = 't'");
    EXPECT_EQ(ClientInfo::ConfigUrl + ClientInfo::StaticUrl, "vs");
    EXPECT_EQ(log.Count("Load platform error, stop the game : "), 1);
}

TEST_F(ConfigTest, AFullClientDownloadsNothing) {
    // At local level 40 both download flags end up off, although the file asks for them.
    CoreHooks::Get().get_local_level = [] { return 40; };
    ReadPlatform("scene_res_download = 1, play_res_download = 1");
    EXPECT_FALSE(ClientInfo::bSceneResDownload || ClientInfo::bPlayResDownload);
}

TEST_F(ConfigTest, LooksUpTheChannel) {
    Settings::Current().host.channel_id = "7";
    Settings::Current().host.application_id = "app";
    // An entry for channel and application in ditch_tb_p wins over the channel's entry in
    // ditch_tb. Without ditch_tb neither table counts and the plain name and version stay; with
    // ditch_tb but no match, the name becomes empty. The number 7 is a different Lua key from the
    // text '7'.
    const std::pair<const char*, const char*> cases[] = {
        {"ditch_tb_p = {['7'] = {app = 'p'}}, ditch_tb = {['7'] = 't'}", "p p_v22"},
        {"ditch_tb_p = {['7'] = {}}, ditch_tb = {['7'] = 't'}", "t t_v22"},
        {"ditch_tb = {[7] = 'number key'}", " _v22"},
        {"ditch_tb_p = {['7'] = {app = 'p'}}", "plain sdk"},
    };
    for (const auto& [tables, result] : cases) {
        ReadPlatform("ditch_name = 'plain', sdk_version = 'sdk'", tables);
        EXPECT_EQ(ClientInfo::DitchName + " " + ClientInfo::LocalSDKVersion, result) << tables;
    }
}

TEST_F(ConfigTest, ChoosesTheDebugConfigurationInHouseAndInDevelopment) {
    package.Write(kEngine, "which = 'release'");
    package.Write("scriptspak/engineconfig_debug.lua", "which = 'debug'");
    // Either channel 88 or a development build is enough to select the debug file.
    for (const auto& [channel, development, which] :
         {std::tuple("1", false, "release"), std::tuple("88", false, "debug"), std::tuple("1", true, "debug")}) {
        ClientInfo::DitchName = channel;
        Settings::Current().development_build = development;
        ClientInfo::ReadEngineConfig();
        EXPECT_EQ(Eval<std::string>("which"), which);
    }
}

// The packaged file keeps a ConfigTable that already exists, so anything left by the broken
// download would show up in it.
TEST_F(ConfigTest, ABrokenDownloadFallsBackToThePackagedCopy) {
    package.Write(kEngine, "ConfigTable = ConfigTable or {} ConfigTable.packaged = true");
    // The first text fails to compile; the second fails only after it has assigned ConfigTable, so
    // the fallback must also drop that half-finished table.
    for (const char* broken : {"not Lua", "ConfigTable = {stale = true} assert(false)"}) {
        writable.Write(kEngine, broken);
        ClientInfo::ReadEngineConfig();
        Run("assert(ConfigTable.packaged and not ConfigTable.stale) ConfigTable = nil");
    }
    EXPECT_EQ(log.Count("Load engineconfig error, try to reload engineconfig from asset : "), 2);
    EXPECT_EQ(TakeReports().size(), 2u);

    // No panel_setting file was written in this test, so the read has nothing to fall back on and
    // logs an error.
    ClientInfo::ReadPanelSetting();
    EXPECT_THAT(log.Lines().back(), StartsWith("Load panel_setting error, stop the game : "));
}

TEST_F(ConfigTest, SetsTheServicesAndASecondReadWins) {
    package.Write(kPlatform, "PlatformTable = {common = {config_url = 'packaged'}}");
    // Both folders hold a platform file, and the writable copy must win.
    writable.Write(kPlatform, "PlatformTable = {common = {config_url = 'downloaded'}}");
    package.Write("misc/android/panel_setting.lua", "panels = 3");
    package.Write(kEngine, EngineConfig(R"(
        read_out_res_first = 1, check_md5 = 0, res_download_timeout_second = 9, upload_host_error = true,
        pop_window = 1, thread_stack_size = 4096, DisplayModule = {display_stats = 1},
        PerformancePrintModule = {print_fps_static = 1, time_interval_print = 4},
        EngineModule = {atlas_cache = 2.5, gc_time = 30, panel_setting_read_type = 1, label_standard_char = "国_"})"));
    ClientInfo::ReadAllConfig();
    EXPECT_EQ(ClientInfo::ConfigUrl, "downloaded");
    EXPECT_FALSE(ResServiceConfig::BCheckMd5);
    EXPECT_EQ(ResServiceConfig::ResDownloadTimeoutSecond, 9);
    EXPECT_TRUE(ClientRuntime::m_upload_host_error && StatHelper::Instance().GetEnableGUI());
    EXPECT_EQ(UIResourceManagerConfig::ResCacheTime, 2.5);
    EXPECT_EQ(MemoryPolicy::mGCDelayTime, 30);
    // Only the first character of "国_" is taken.
    EXPECT_EQ(VelaTextConfig::standardChar, U'国');
    EXPECT_EQ(Eval<int>("panels"), 3);
    EXPECT_EQ(Time::FixedStep(), 0.2f);

    log.Clear();
    // DisplayModule and EngineModule are present but lack their entries, while the performance
    // table is missing altogether. Values missing from a present table fall back, as gc_time does
    // from 30 to 0.
    writable.Write(kEngine, EngineConfig("DisplayModule = {}, EngineModule = {label_standard_char = ''}"));
    ClientInfo::ReadAllConfig();
    EXPECT_TRUE(ResServiceConfig::BCheckMd5) << "stays on unless it is turned off";
    EXPECT_FALSE(PlatformMsgHandlerConfig::is_pop_window || ClientRuntime::m_upload_host_error);
    EXPECT_EQ(ResServiceConfig::ResDownloadTimeoutSecond, 120);
    // This top-level number is missing from the second file and keeps its value, unlike the
    // timeout above, which returns to 120.
    EXPECT_EQ(ClientInfo::threadStackSize, 4096);
    EXPECT_EQ(MemoryPolicy::mGCDelayTime, 0);
    EXPECT_EQ(VelaTextConfig::standardString, ")_-");
    // The performance module's table is gone, so its five reads fail and its settings stay.
    EXPECT_EQ(log.Count("Read Config Error "), 5);
    EXPECT_TRUE(StatManager::PerformanceSwitches::fame_static_flag);
    EXPECT_EQ(StatManager::PerformanceSwitches::time_interval, 4);
}

// The sink keeps the lines that no server took for the next server of the process, and this one must be the first.
TEST_F(ConfigTest, StartsTheRemoteLog) {
    if (!InOwnProcess()) return;
    TcpPeer server;
    Run(EngineConfig(
        Format("out_log_to_server = 1, log_server_host_name = '127.0.0.1', log_server_port = {0}", server.Port())));
    ClientInfo::ReadDebugConfig();
    server.Accept();
    // The greeting and the first log line arrive as two separate frames, in this order, so their
    // bytes can be compared as one block.
    const Bytes start =
        TcpPeer::Frame("CMD_START Android\r\n") + TcpPeer::Frame("Log:\tResService BResReadOutSide: False");
    EXPECT_EQ(server.Receive(start.size()), start);
    RemoteLog::Instance().Stop();
}

TEST_F(ConfigTest, ARemoteLogHostGivenByNameIsRefusedOnceHoweverOftenItIsRead) {
    const TcpPeer server;
    const auto read_naming = [&](std::string_view host) {
        Run(EngineConfig(
            Format("out_log_to_server = 1, log_server_host_name = '{0}', log_server_port = {1}", host, server.Port())));
        ClientInfo::ReadDebugConfig();
    };
    // The last loghost follows a different name, so remembering only the latest refusal would log
    // it again and give three lines instead of two.
    for (const char* host : {"loghost", "loghost", "devbox", "loghost"}) read_naming(host);
    RemoteLog::Instance().Stop();
    EXPECT_EQ(log.Count("is not a numeric address"), 2);
    EXPECT_EQ(log.Count(Format("RemoteLog网络错误：devbox:{0} is not a numeric address", server.Port())), 1);
}

TEST(CommandLine, KeepsTheOptionsUpToTheFirstWithoutAValue) {
    EXPECT_FALSE(CommandLineParser::ParseCommandLine("game a=1"));
    EXPECT_TRUE(CommandLineParser::ParseCommandLine("game --a=1 word --b=x=y"));
    // Parsing stops at --d, which has no value: c is kept and e is never reached. The first word
    // is parsed like the others, or --c=3 would be lost as a program name.
    EXPECT_FALSE(CommandLineParser::ParseCommandLine("--c=3 --d --e=5"));
    std::vector<std::string> values;
    // Options from the earlier calls are still there, and an unknown name gives an empty text. A
    // value begins after the first equals sign, so b is "x=y".
    for (const char* name : {"a", "b", "c", "d", "e"}) values.push_back(CommandLineParser::GetValue(name));
    EXPECT_THAT(values, ElementsAre("1", "x=y", "3", "", ""));
}

}  // namespace
}  // namespace vyr
