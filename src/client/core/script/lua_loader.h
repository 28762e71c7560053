#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/script/lua_binder.h"
#include "foundation/common/singleton.h"
#include "platform/base/text.h"

namespace vyr {

/// Holds the five script packages in memory and serves their files to the Lua manager. A file is deciphered and
/// inflated each time it is asked for. Paths are case-sensitive; one leading "/" is ignored. Main thread only.
class LuaLoader : public Singleton<LuaLoader> {
public:
    /// Where a file is stored.
    struct FileNode {
        uint32_t file_data_num = 0;  ///< Its package, counted in reading order.
        uint32_t file_offset = 0;
        uint32_t file_length = 0;
        uint32_t file_orient_length = 0;  ///< Its length as text.
    };

    /// Becomes the Lua manager's source of scripts, and queues the glue list. Later calls do nothing.
    void Init(std::span<const LuaBinder::Entry> glue);
    /// Registers `Bit` and starts the Lua manager.
    void Start();
    void FrameRegister() { LuaBinder::FrameRegister(); }
    void RegisterAll() { LuaBinder::RegisterAll(); }

    /// Drops what was loaded, then loads again.
    bool ReloadPak();
    /// Reads the packages in order. The first that fails is logged and ends the reading; those before it stay.
    bool LoadPak() { return ReadPackages({}); }
    /// Adds one package. False when it is damaged or holds a path that is already taken.
    bool ParsePackageFile(Bytes package);
    /// Frees the packages' data. Their paths still exist, but nothing is served until the next load.
    void ClearLuaPak();
    int GetLuaPakCount() const { return static_cast<int>(m_file_buff_vec.size()); }
    /// Copies a packaged file to the writable folder, unless it is there already.
    void ExportLuaPak(const std::string& path);

    /// The package path of a module's script; empty when the packages have none.
    std::string LuaPath(std::string_view name) const;
    bool IsFileExist(std::string_view path) const;
    /// Null when there is no such file.
    const FileNode* GetFileNode(std::string_view path) const;
    // Nothing for a file that is missing, freed or damaged.
    std::optional<Bytes> GetFileBuff(std::string_view path) const;
    std::optional<Bytes> GetFileBuffByNode(const FileNode& node) const;

private:
    struct DirNode {
        std::map<std::string, DirNode, std::less<>> subdir_map;
        std::map<std::string, FileNode, std::less<>> curfile_map;
    };

    bool ReadPackages(std::vector<Bytes> replaced);
    bool InsertFileNode(std::string_view path, const FileNode& node);

    /// The stored files of each package.
    std::vector<Bytes> m_file_buff_vec;
    DirNode m_root_path;
    bool mInited = false;
    bool bInitFlag = false;
    /// Over all loads; it drives the loading screen's bar.
    int mPackagesRead = 0;
};

}  // namespace vyr
