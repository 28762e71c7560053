#pragma once

#include <cstdint>
#include <string>

namespace vyr {

// What `ClientInfo::ReadDebugConfig` sets for services of the higher layers. Each service derives from its record,
// so that the fields read as its own: `ResService::BCheckMd5`.

struct ResServiceConfig {
    /// Read the downloaded copy first, whatever the versions say.
    static inline bool BResReadOutSide = false;
    static inline bool BCheckMd5 = true;
    static inline int32_t ResDownloadTimeoutSecond = 120;
};

struct PlatformMsgHandlerConfig {
    static inline bool is_open_kdcrash = false;
    static inline bool is_pop_window = true;
};

struct ProtocalConfig {
    static inline bool m_is_check_protocol_align = false;
};

struct UIHelperConfig {
    static inline bool openInterceptChar = false;
    static inline bool openUIProfiler = false;
};

/// Times are in seconds.
struct UIResourceManagerConfig {
    static inline double ResCacheTime = 5;
    static inline double IconCacheTime = 5;
    static inline int32_t ForceUnloadCnt = 5;
    static inline int32_t PreloadCachTime = 20;
    static inline bool readSettingByLua = false;
};

struct VelaTextConfig {
    static constexpr const char* kDefaultStandardString = ")_-";

    /// Its glyph sets the baseline of a dynamic font.
    static inline char32_t standardChar = U')';
    /// Requested from a dynamic font before the baseline is measured.
    static inline std::string standardString = kDefaultStandardString;
};

}  // namespace vyr
