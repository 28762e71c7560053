/*
 * Loads script packages, indexes their files in a tree of folders and hands the text to the Lua
 * manager through two callbacks. Init installs the callbacks and must come before Start, which
 * lets the manager run. Loading keeps each package's data sealed in a list, and a tree node refers
 * to its package by position in that list. A request walks the tree to a node, cuts the piece out
 * of the package and unseals it. The list and the tree therefore have to be replaced together.
 */
#include "client/core/script/lua_loader.h"

#include <utility>

#include "client/core/config/client_info.h"
#include "client/core/core_hooks.h"
#include "client/core/glue/glue.h"
#include "client/core/script/lua_script_mgr.h"
#include "client/core/script/script_package.h"
#include "foundation/codec/data_deflate.h"
#include "foundation/codec/data_encrypt.h"
#include "foundation/codec/struct_operate_helper.h"
#include "foundation/codec/v_read_stream.h"
#include "foundation/common/util.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/files/file_helper_ex.h"
#include "foundation/log/ylog.h"
#include "platform/base/file.h"
#include "platform/base/settings.h"
#include "platform/engine/assets/resources.h"

namespace vyr {
namespace {

// The loading bar is counted in whole percents, so that the fifth package brings it to exactly 1.
constexpr int kPercentBeforePackages = 90;
constexpr int kPercentPerPackage = 2;

/// Takes the stored piece by value, because deciphering works in place.
std::optional<Bytes> Unseal(Bytes stored, uint32_t length) {
    // Tested before any work is done, so that a damaged length cannot ask for a huge buffer.
    if (length > ScriptPackage::kMaxTextLength) return std::nullopt;
    DataEncrypt::DecryptHashTableData(stored, Settings::Current().script_package_seed);
    return DataDeflate::Inflate(stored, length);
}

std::optional<Bytes> ReadPackage(const std::string& path) {
    // A copy in the writable folder comes first. Without one, the built-in resource is tried under
    // the same path less its ".pak", and if that is absent or empty the ordinary file read still
    // follows.
    if (!FileExists(Util::GetWritablePath(path))) {
        auto built_in = Resources::ReadText(ReplaceAll(path, ".pak", ""));
        if (built_in && !built_in->empty()) return built_in;
    }
    const auto& read_file_with_version = CoreHooks::Get().read_file_with_version;
    return read_file_with_version ? read_file_with_version(path) : FileHelperEx::ReadAllBytes(path);
}

bool ReadRecord(VReadStream& table, std::string& name, LuaLoader::FileNode& node) {
    table.Read(name);
    // A name that claims more bytes than there are has consumed the rest.
    if (name.empty() || name.size() > ScriptPackage::kMaxPathLength) return false;
    // The three numbers take 12 bytes, and a table that ends sooner is rejected before they are
    // read.
    if (table.GetSpace() < 3 * sizeof(uint32_t)) return false;
    table.Read(node.file_offset);
    table.Read(node.file_length);
    table.Read(node.file_orient_length);
    return true;
}

/// Takes the first folder off `path`. Nothing once only the file's name is left.
std::optional<std::string_view> PopFolder(std::string_view& path) {
    // From "/a/b.lua" the first call returns "a" and leaves "/b.lua"; the second drops the slash,
    // returns nothing and leaves "b.lua", which callers then use as the file's key.
    if (path.starts_with('/')) path.remove_prefix(1);
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view folder = path.substr(0, slash);
    path.remove_prefix(slash);
    return folder;
}

}  // namespace

void LuaLoader::Init(std::span<const LuaBinder::Entry> glue) {
    // The start-up stage that calls this runs again after a failure, and must not queue the glue twice.
    if (std::exchange(mInited, true)) return;
    YLog::Log("LuaLoader Initing");
    LuaScriptMgr::SetLuaPath([](const std::string& name) { return Instance().LuaPath(name); });
    LuaScriptMgr::SetLuaGetBuf([](const std::string& path) { return Instance().GetFileBuff(path); });
    YLog::Log("LuaLoader Inited");
    LuaBinder::Bind(glue);
}

void LuaLoader::Start() {
    // Registered directly into the global table, so that it is there when the manager starts,
    // however long the glue queue still is.
    LuaBinder::Register({BitWrap});
    StatHelper::Instance().BeginTimer("LuaScriptMgr.Start");
    LuaScriptMgr::Instance().Start();
    StatHelper::Instance().EndTimer("LuaScriptMgr.Start");
}

bool LuaLoader::ReloadPak() {
    YLog::Log("LuaLoader Reload Pak");
    // The old paths must go first, because a path that is already taken makes a package fail. The
    // exchange empties the list as well, so package numbers start again from 0.
    m_root_path = {};
    return ReadPackages(std::exchange(m_file_buff_vec, {}));
}

bool LuaLoader::ReadPackages(std::vector<Bytes> replaced) {
    // Set before the reading, so that after a failure the files of the packages already read can
    // still be found.
    bInitFlag = true;
    const std::string os = ClientInfo::GetOsType();
    for (const std::string_view name : ScriptPackage::pak_files) {
        // Freed only now, so that its successor gets the same pages instead of fresh ones from the system.
        if (GetLuaPakCount() < std::ssize(replaced)) Bytes().swap(replaced[GetLuaPakCount()]);
        std::optional<Bytes> package = ReadPackage(Format("scriptspak/{0}/{1}", os, name));
        if (!package || !ParsePackageFile(std::move(*package))) {
            YLog::LogError("scriptspak/{0}/{1} Reaad Faileddd !!@@@@\n{2}", os, name, "LuaLoader.LoadPak");
            return false;
        }
        const int percent = kPercentBeforePackages + kPercentPerPackage * ++mPackagesRead;
        CoreHooks::Get().set_loading_progress(static_cast<float>(percent) / 100);
    }
    return true;
}

bool LuaLoader::ParsePackageFile(Bytes package) {
    if (package.empty()) YLog::Log("Can't find lua data");
    const auto header = StructOperateHelper::ByteToStruct<ScriptPackage::DataFileHeader>(package);
    if (!header) return false;
    if (header->fourcc != ScriptPackage::WINCLIENT_SCRIPT_FILE) {
        YLog::Log("Lua Pak File Format Error!");
        return false;
    }
    if (header->version != ScriptPackage::SCRIPT_FILE_VERSION) {
        YLog::Log("Lua Pak File Update!");
        return false;
    }

    // A package is its header, then the sealed table of header_length bytes, then the files. The
    // size is tested here because substr would silently shorten a table that is cut off.
    const size_t data_start = sizeof(*header) + header->header_length;
    if (data_start > package.size()) return false;
    const auto table = Unseal(package.substr(sizeof(*header), header->header_length), header->header_length_orient);
    if (!table) return false;

    VReadStream records(*table);
    std::string name;
    // This is the index that the package gets when it is appended below, so nothing else may be
    // added to the list in between.
    FileNode node{.file_data_num = static_cast<uint32_t>(m_file_buff_vec.size())};
    for (uint32_t i = 0; i < header->file_count; ++i) {
        if (!ReadRecord(records, name, node) || !InsertFileNode(name, node)) return false;
    }
    package.erase(0, data_start);
    // By now the header and the table have been erased, so the offsets in the records count from
    // the first byte of the files' data.
    m_file_buff_vec.push_back(std::move(package));
    return true;
}

bool LuaLoader::InsertFileNode(std::string_view path, const FileNode& node) {
    DirNode* dir = &m_root_path;
    while (const auto folder = PopFolder(path)) dir = &dir->subdir_map[std::string(*folder)];
    // emplace leaves an existing entry alone and reports false, which makes the whole parse fail
    // on a duplicate path.
    return dir->curfile_map.emplace(path, node).second;
}

void LuaLoader::ClearLuaPak() {
    m_file_buff_vec.clear();
}

void LuaLoader::ExportLuaPak(const std::string& path) {
    if (!path.empty() && !FileExists(Util::GetWritablePath(path))) FileHelperEx::ExportFile(path);
}

std::string LuaLoader::LuaPath(std::string_view name) const {
    std::string path(ScriptPackage::kScriptFolder);
    path += name;
    // "a/b" and "a/b.lua" both lead to "a/b.lua" in the script folder.
    if (!name.ends_with(".lua")) path += ".lua";
    return IsFileExist(path) ? path : "";
}

bool LuaLoader::IsFileExist(std::string_view path) const {
    return bInitFlag && GetFileNode(path);
}

const LuaLoader::FileNode* LuaLoader::GetFileNode(std::string_view path) const {
    const DirNode* dir = &m_root_path;
    while (const auto folder = PopFolder(path)) {
        // find, unlike the subscript used when inserting, adds no folder for a path that does not
        // exist.
        const auto found = dir->subdir_map.find(*folder);
        if (found == dir->subdir_map.end()) return nullptr;
        dir = &found->second;
    }
    if (dir == &m_root_path && dir->curfile_map.empty()) YLog::Log("test");
    const auto found = dir->curfile_map.find(path);
    return found != dir->curfile_map.end() ? &found->second : nullptr;
}

std::optional<Bytes> LuaLoader::GetFileBuff(std::string_view path) const {
    const FileNode* node = GetFileNode(path);
    return node ? GetFileBuffByNode(*node) : std::nullopt;
}

std::optional<Bytes> LuaLoader::GetFileBuffByNode(const FileNode& node) const {
    // Nodes outlive the data after ClearLuaPak, so a package number can lie past the end of the
    // list.
    if (node.file_data_num >= m_file_buff_vec.size()) return std::nullopt;
    const Bytes& data = m_file_buff_vec[node.file_data_num];
    // Added in 64 bits, because in 32 an offset of 4294967295 and a length of 2 would wrap to 1
    // and pass.
    if (uint64_t{node.file_offset} + node.file_length > data.size()) return std::nullopt;
    // substr makes a copy, so deciphering in place leaves the stored package sealed for the next
    // request.
    return Unseal(data.substr(node.file_offset, node.file_length), node.file_orient_length);
}

}  // namespace vyr
