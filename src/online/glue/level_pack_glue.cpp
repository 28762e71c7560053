#include "foundation/glue/singleton_glue.h"
#include "online/glue/glue.h"
#include "online/level_packs/level_pack_manager.h"
#include "online/level_packs/level_zip_manager.h"
#include "platform/base/json.h"
#include "platform/lua/glue.h"

namespace vyr {

// Where a JSON object is wanted, scripts give a table or its text.

void LevelPackManagerWrap(lua::State& lua) {
    using Manager = LevelPackManager;
    lua.Class<Manager>("LevelPackManager")
        .Base("Singleton_LevelPackManager")
        .Method("SaveAvailableLevelJson(json)",
                [](Manager& manager, const Json& json) {
                    manager.SaveAvailableLevelJson(json.is_string() ? ParseJson(json.get<std::string>()) : json);
                })
        .Method("SetLocalLevel(level)", &Manager::SetLocalLevel)
        .Method("GetLoalLevel", &Manager::GetLoalLevel)
        .Method("GetAvailableLevelJson(level, callback)", &Manager::GetAvailableLevelJson)
        .Method("DownloadLevelRes(level, allCallback)", &Manager::DownloadLevelRes)
        .Method("GetDownLoadInfo(callback)", &Manager::GetDownLoadInfo)
        .Method("GetDownloadState", &Manager::GetDownloadState);
}

void LevelZipManagerWrap(lua::State& lua) {
    using Manager = LevelZipManager;
    lua.Class<Manager>("LevelZipManager")
        .Base("Singleton_LevelZipManager")
        .Method("SaveAvailableJson(text)",
                [](Manager& manager, const std::string& text) { manager.SaveAvailableJson(text); })
        .Method("SaveAvailableJson(json)", [](Manager& manager, const Json& json) { manager.SaveAvailableJson(json); })
        .Method("SetLocalLevel(level)", &Manager::SetLocalLevel)
        .Method("SaveLocalPackInfo(info)", &Manager::SaveLocalPackInfo)
        .Method("GetLocalPackInfo", &Manager::GetLocalPackInfo)
        .Method("GetAvailableZip(callback)", &Manager::GetAvailableZip)
        .Method("DownloadLevelZip(url, md5, callback)", &Manager::DownloadLevelZip)
        .Method("ExtractZip(list, callback)", &Manager::ExtractZip)
        .Method("GetUnzipBytes(id)", &Manager::GetUnzipBytes)
        .Method("GetByteDownloaded(requestId)", &Manager::GetByteDownloaded)
        .Method("StopZipFile(flag)", &Manager::StopZipFile);
}

void Singleton_LevelPackManagerWrap(lua::State& lua) {
    SingletonWrap<LevelPackManager>(lua, "Singleton_LevelPackManager");
}

void Singleton_LevelZipManagerWrap(lua::State& lua) {
    SingletonWrap<LevelZipManager>(lua, "Singleton_LevelZipManager");
}

}  // namespace vyr
