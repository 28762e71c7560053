#include "client/core/config/client_info.h"

#include "client/core/config/config_value.h"
#include "client/core/core_hooks.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"

namespace vyr {
namespace {

/// Runs one read, which stores nothing if it throws.
template <class Read>
void LoggingFailure(LogLevel level, Read read) {
    try {
        read();
    } catch (const std::exception& failure) {
        YLog::EngineLog(level, "Read Config Error {0}", failure.what());
    }
}

lua::Value DottedEntry(std::string_view dotted_key) {
    std::string key(dotted_key);
    const std::string table = ClientInfo::GetTableName(key);
    return ConfigEntry(table, key);
}

}  // namespace

int32_t ClientInfo::localResVersion() {
    return CoreHooks::Get().get_global_version();
}

void ClientInfo::SetLocalResVersion(int32_t version) {
    CoreHooks::Get().set_global_version(version);
}

int32_t ClientInfo::ResLevel() {
    return CoreHooks::Get().get_local_level();
}

void ClientInfo::SetResLevel(int32_t level) {
    CoreHooks::Get().set_local_level(level);
}

std::string ClientInfo::GetOsType() {
    return std::string(Util::kOsType);
}

void ClientInfo::ReadConfigBool(std::string_view key, bool& target) {
    LoggingFailure(LL_INFO, [&] { target = ConfigInt(DottedEntry(key)) == 1; });
}

void ClientInfo::ReadConfigBoolIfPresent(std::string_view key, bool& target) {
    LoggingFailure(LL_INFO, [&] {
        if (const lua::Value entry = DottedEntry(key); !entry.IsNil()) target = ConfigInt(entry) == 1;
    });
}

void ClientInfo::ReadConfigNumber(std::string_view key, int32_t& target) {
    LoggingFailure(LL_WARNING, [&] {
        if (const int32_t value = ConfigInt(DottedEntry(key))) target = value;
    });
}

void ClientInfo::ReadConfigDouble(std::string_view key, double& target) {
    LoggingFailure(LL_INFO, [&] { target = ConfigDouble(DottedEntry(key)); });
}

void ClientInfo::ReadConfigString(std::string_view key, std::string& target) {
    LoggingFailure(LL_INFO, [&] { target = ConfigText(DottedEntry(key)); });
}

std::string ClientInfo::GetTableName(std::string& key) {
    const size_t dot = key.rfind('.');
    if (dot == key.npos) return "ConfigTable";
    std::string table = "ConfigTable." + key.substr(0, dot);
    key.erase(0, dot + 1);
    return table;
}

void ClientInfo::ReadTableString(std::string_view table, std::string_view key, std::string& target) {
    LoggingFailure(LL_INFO, [&] { target = ConfigText(ConfigEntry(table, key)); });
}

void ClientInfo::ReadLoadingModuleString(std::string_view key, std::string& text) {
    ReadTableString("LoadingModule", key, text);
}

}  // namespace vyr
