#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyr {

struct ScreenSize {
    int32_t Height = 0;
    int32_t Width = 0;
};

/// The client's settings. They live in Lua scripts, which are run into `PlatformTable` and `ConfigTable` and copied
/// from there into the fields below and into those of "service_config.h". Written on the main thread only.
class ClientInfo {
public:
    // What the host's "getStaticMsg" is asked for.
    static constexpr int CCH_ID = 1;
    static constexpr int APP_ID = 2;
    /// The resource level at which nothing is left to download.
    static constexpr int kAllResourcesLevel = 40;

    // From the platform script.
    static inline std::string ConfigUrl;
    static inline std::string ConfigUrl2;
    static inline bool bSkipUpdate = false;
    static inline bool _noUpdateProgressbar = false;
    static inline bool zipMode = false;
    static inline std::string zipKey;
    static inline std::string DitchName;
    static inline std::string LocalSDKVersion;
    static inline bool bSceneResDownload = false;
    static inline bool bPlayResDownload = false;
    static inline std::string StaticUrl;

    // From the engine configuration.
    static inline int32_t threadStackSize = 8192000;
    static inline bool open_debug_module = true;

    // From the update reply.
    static inline std::string resRoot;
    static inline std::string resRootBak;
    static inline int32_t remoteResVersion = 0;
    static inline std::string forceUpdateUrl;
    static inline std::string error_url;
    static inline std::string upLoad_clientLog_url;
    static inline bool upLoad_last_clientLog_flag = true;
    static inline bool bOpenUrlRewrite = false;
    static inline bool IsOpenDllUpdate = false;

    // Kept by the resource service.
    static int32_t localResVersion();
    static void SetLocalResVersion(int32_t version);
    static int32_t ResLevel();
    static void SetResLevel(int32_t level);

    /// The platform's word in resource paths and requests.
    static std::string GetOsType();

    /// Clears the tables and reads everything again. Like the four steps below, it logs failures and goes on.
    static void ReadAllConfig();
    static void ReadPlatformConfig();
    static void ReadEngineConfig();
    static void ReadDebugConfig();
    static void ReadPanelSetting();

    // A dotted key names an entry below `ConfigTable`. A missing table, or a value that does not convert, is logged
    // and leaves `target` as it was.

    /// True for what converts to 1. An absent entry stores false.
    static void ReadConfigBool(std::string_view key, bool& target);
    /// The same, but an absent entry stores nothing.
    static void ReadConfigBoolIfPresent(std::string_view key, bool& target);
    /// An absent entry or a 0 stores nothing.
    static void ReadConfigNumber(std::string_view key, int32_t& target);
    /// An absent entry stores 0.
    static void ReadConfigDouble(std::string_view key, double& target);
    /// An absent entry is a failure.
    static void ReadConfigString(std::string_view key, std::string& target);
    /// Returns the path of the table that holds a dotted key, and leaves the entry's own name in `key`.
    static std::string GetTableName(std::string& key);

    /// Like `ReadConfigString`, for an entry of any global table.
    static void ReadTableString(std::string_view table, std::string_view key, std::string& target);
    /// A text of the loading screen; `text` brings the default.
    static void ReadLoadingModuleString(std::string_view key, std::string& text);
};

}  // namespace vyr
