#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vyr {

enum class NetworkKind { None, Wifi, Mobile2G, Mobile3G, Mobile4G };

/// What differs between one game or installation and the next. The client and the packer read the same JSON file,
/// whose keys are the names of these members.
struct Settings {
    /// What the desktop host says where a phone would ask its system or its store.
    struct Host {
        std::string channel_id = "desktop";
        std::string application_id = "vyrgame";
        /// "none", "wifi", "2g", "3g" or "4g".
        NetworkKind network = NetworkKind::Wifi;
        /// Fixed answers, by the name of a host method that returns text.
        std::map<std::string, std::string, std::less<>> answers;
    };

    // A seed is a number, or a text such as "0x7A3F91C5".
    uint32_t script_package_seed = 0x7A3F91C5;
    uint32_t cookie_seed = 0x4D2B68E1;
    /// The number that scripts mix into their own scrambling. Their stored data and their servers depend on it.
    uint32_t script_seed = 0x5C1E37A9;
    bool development_build = false;
    /// Where logs are uploaded. Empty: nowhere.
    std::string log_upload_url;
    Host host;

    /// Absent keys keep their defaults. Throws `Error` for malformed text, an unknown key or a wrong value.
    static Settings Parse(std::string_view json);
    /// Throws `Error`, which names the file.
    static Settings Load(const std::string& path);
    /// The process's settings. Change them only before other threads read them.
    static Settings& Current();
};

}  // namespace vyr
