#include "client/shell/update/config_reply.h"

#include <vector>

#include "client/core/config/client_info.h"
#include "client/core/config/config_value.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/codec/json_helper.h"
#include "foundation/files/file_helper_ex.h"
#include "foundation/log/debugger.h"
#include "foundation/log/ylog.h"
#include "online/download/download_manager.h"
#include "online/update/http_parser.h"
#include "platform/base/file.h"
#include "platform/lua/state.h"

namespace vyr {
namespace {

constexpr const char* kTableName = "MobileTable";

const Json& Required(const Json& section, const char* key) {
    if (!JsonHelper::JsonDataContainsKey(section, key)) throw Error("The reply has no \"{0}\"", key);
    return section[key];
}

/// A number, or its text.
int32_t WholeNumber(const Json& value) {
    const auto number = value.is_string()   ? ParseInt(value.get<std::string>())
                        : value.is_number() ? RoundChecked(value.get<double>())
                                            : std::nullopt;
    if (!number) throw Error("{0} is no whole number", WriteJson(value));
    return *number;
}

void ReadListFile(const Json& section, const std::string& name, std::string& md5, int32_t& size) {
    JsonHelper::ReadMember(section, name + "_md5", md5);
    if (const auto found = section.find(name + "_size"); found != section.end()) size = WholeNumber(*found);
}

DiffFileList ReadList(const Json& object) {
    DiffFileList files = DiffFileList::FromJson(object);
    for (const auto& [path, entry] : files.list) {
        if (!StaysInside(path)) throw Error("The path \"{0}\" leaves the writable folder", path);
    }
    return files;
}

/// The members of a library that the chunk is offered. The chunk's budget is checked between its instructions, so
/// each of these does work in one call that the size of its arguments bounds. Left out: the pattern functions, whose
/// backtracking can take for ever on a short subject; `string.rep`, which repeats an empty string as often as it is
/// told; `table.sort`, which compares long strings in full at every step; and the native `table.insert` and
/// `table.remove`, which shift every slot up to the table's length, and a few keys can give a table a length of
/// hundreds of millions.
struct Library {
    const char* name;
    std::vector<const char*> members;  ///< Empty for all of them.
};
const Library kLibraries[] = {
    {"math", {}},
    {"string", {"byte", "char", "format", "len", "lower", "reverse", "sub", "upper"}},
    {"table", {"concat", "getn", "maxn"}},
};

/// `table.insert` and `table.remove` as the chunk is offered them: they act as the native ones, but shift in Lua, where
/// the budget sees each step.
constexpr const char* kShiftingMembers = R"(
    local getn, select, assert = table.getn, select, assert
    function table.insert(t, ...)
        local count, last = select("#", ...), getn(t) + 1
        if count == 1 then
            t[last] = ...
            return
        end
        assert(count == 2, "wrong number of arguments to 'insert'")
        local position, value = ...
        for i = last, position + 1, -1 do t[i] = t[i - 1] end
        t[position] = value
    end
    function table.remove(t, position)
        local last = getn(t)
        position = position or last
        if not (1 <= position and position <= last) then return end
        local value = t[position]
        for i = position, last - 1 do t[i] = t[i + 1] end
        t[last] = nil
        return value
    end)";

/// Globals with which a chunk can compute, but reach nothing of the game's. Libraries are copies.
lua::Table PureEnvironment(lua::State& lua) {
    const lua::Table environment = lua.NewTable();
    for (const char* name : {"assert", "ipairs", "next", "pairs", "select", "tonumber", "tostring", "type", "unpack"}) {
        environment.Set(name, lua.Find(name));
    }
    for (const auto& [name, members] : kLibraries) {
        const lua::Table original = lua.FindTable(name);
        const lua::Table library = lua.NewTable();
        if (members.empty()) {
            for (const auto& [key, member] : original.Pairs()) library.Set(key, member);
        }
        for (const char* member : members) library.Set(member, original[member]);
        environment.Set(name, library);
    }
    if (const auto outcome = lua.RunSandboxed(kShiftingMembers, "update reply library", environment); !outcome) {
        throw Error("{0}", *outcome.error);
    }
    return environment;
}

}  // namespace

MobileJsonTable ConfigReply::ReadJsonSection(std::string_view body) {
    const Json section = JsonHelper::ToObject(HTTPParser::ParseKorvaneJson(body));
    MobileJsonTable reply{.status = WholeNumber(Required(section, "status"))};
    if (reply.status == kBadRequest || reply.status == kNoDifferenceList) return reply;

    reply.zip_mode = WholeNumber(Required(section, "zip_mode"));
    const Json& differences = Required(section, "diff_file_list");
    if (JsonHelper::JsonDataContainsKey(differences, "list")) reply.diff_file_list = ReadList(differences);
    ReadListFile(section, "remote_file", reply.remote_file_md5, reply.remote_file_size);
    ReadListFile(section, "remain_file", reply.remain_file_md5, reply.remain_file_size);
    return reply;
}

lua::Table ConfigReply::RunLuaSection(std::string_view body) {
    LuaScriptMgr& scripts = LuaScriptMgr::Instance();
    scripts.ClearTable(kTableName);
    const std::string text = HTTPParser::ParseKorvaneLua(body);
    if (text.size() > kMostLuaSectionBytes) {
        throw Error("The reply's Lua section is larger than the {0} bytes allowed", kMostLuaSectionBytes);
    }
    const lua::Table environment = PureEnvironment(scripts.State());
    // A chunk that fails may still have made its table.
    if (const auto outcome = scripts.State().RunSandboxed(text, "update reply", environment); !outcome) {
        Debugger::LuaLog(LL_ERROR, *outcome.error);
    }
    YLog::Log("[keypath]MobileTable_______   {0}", text);

    const lua::Table table = environment[kTableName].AsTable();
    if (!table) throw Error("The reply has no {0}", kTableName);
    scripts.State().SetGlobal(kTableName, table);
    YLog::Log("[keypath]remote_version_______{0}", table["remote_version"]);
    return table;
}

ConfigReply::ClientUpdate ConfigReply::Apply(const lua::Table& table) {
    ClientInfo::resRoot = ConfigStrictText(table["res_root"]);
    ClientInfo::resRootBak = ConfigStrictText(table["res_root_bak"]);
    ClientInfo::remoteResVersion = ConfigInt(table["remote_version"]);
    const auto client_update = static_cast<ClientUpdate>(ConfigInt(table["force_update"]));
    ClientInfo::forceUpdateUrl = ConfigStrictText(table[ClientInfo::GetOsType() + "_update_url"]);
    ClientInfo::error_url = ConfigStrictText(table["error_url"]);
    ClientInfo::upLoad_clientLog_url = ConfigStrictText(table["upLoad_clientLog_url"]);
    ClientInfo::upLoad_last_clientLog_flag = ConfigInt(table["upLoad_last_clientLog_flag"]) != 0;
    ClientInfo::bOpenUrlRewrite = ConfigInt(table["open_urlrewrite"]) == 1;
    ClientInfo::IsOpenDllUpdate = ConfigInt(table["open_dllupdate"]) == 1;
    return client_update;
}

std::optional<DiffFileList> ConfigReply::ReadCheckpoint() {
    try {
        DiffFileList files =
            ReadList(JsonHelper::ToObject(FileHelperEx::ReadAllText(DownloadManager::kCheckpointPath)));
        // None is ever written without files, and an empty one would commit the version with all of them missing.
        if (!files.list.empty()) return files;
    } catch (const std::exception& failure) {
        YLog::Log(failure.what());
    }
    return std::nullopt;
}

}  // namespace vyr
