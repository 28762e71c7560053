/*
 * Moves entries of the global Lua table `Cookies` between the script state and files. Saving turns
 * a table into lines of Lua assignments, encodes that text and replaces the file; loading decodes
 * the file and runs the text against the live table, so the assignments land in it directly. Both
 * directions get their file from `FileOf`, which refuses a bad name before a file is touched. The
 * constructor installs the guarded table that the other methods look up by its global name each
 * time.
 */
#include "client/core/cookie/cookie_handler.h"

#include <cstdio>

#include "client/core/cookie/cookie_file.h"
#include "client/core/cookie/cookie_guard.h"
#include "client/core/cookie/cookie_text.h"
#include "client/core/runtime/memory_policy.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/lua/state.h"

namespace vyr::CookieManagerSpace {
namespace {

constexpr std::string_view kReadFailed = "Read cookie failed , error : {0}";

/// Wide enough for any text that the writer makes: a cookie that passed a limit would be deleted.
lua::SandboxLimits LimitsFor(std::string_view text) {
    // Each allowance is added to what a default `SandboxLimits` holds. For a text of 512 KiB the
    // additions are 524288 instructions, 16 MiB and half a second.
    lua::SandboxLimits limits;
    limits.instructions += static_cast<int64_t>(text.size());
    limits.bytes += 32 * text.size();
    limits.seconds += static_cast<double>(text.size()) / (1 << 20);
    return limits;
}

/// Takes whole lines, each of which is a statement, off `text`. Lua compiles at most 2^18 constants into one chunk, so
/// a large cookie runs in pieces.
std::string_view PopChunk(std::string_view& text) {
    constexpr size_t kChunkLength = 512 << 10;
    // The search starts 524288 bytes in and the cut falls just after the newline it finds, so no
    // statement is split. The writer escapes newlines inside strings, which is why a raw one ends
    // a statement. A shorter text comes off whole.
    const size_t line_end = text.find('\n', kChunkLength);
    const std::string_view chunk = line_end == text.npos ? text : text.substr(0, line_end + 1);
    text.remove_prefix(chunk.size());
    return chunk;
}

bool SaveToFile(const std::string& file, std::string_view content) {
    // One pass is one attempt, so the length of this list sets the number of tries. The string is
    // just the tail of the message logged when that attempt fails.
    for (const std::string_view next_step : {" try save again.", " Copy back file to source file  "}) {
        try {
            ReplaceFile(file, content);
            return true;
        } catch (const std::exception& failure) {
            YLog::LogError("CookieHandler write file failed , error :  {0}\n{1}", failure.what(), next_step);
        }
    }
    return false;
}

}  // namespace

CookieHandler::CookieHandler(lua::State& lua)
    : mLua(lua), m_cookie_path(Util::GetWritablePath("") + Define::COOKIE_FILE_PATH) {
    // The table is read back from stack slot 1, so nothing may be pushed ahead of it in this
    // callback.
    mLua.Protect([&](lua_State* L) {
        PushGuardedTable(L);
        mLua.SetGlobal(Define::COOKIE_VAR, lua::Table(L, 1));
    });
}

void CookieHandler::CreateCookie(std::string_view name, std::string_view folder) {
    // Any failed read falls through to a fresh table, which also drops what a text left under this
    // key before it failed part way.
    if (ReadCookie(name, folder)) return;
    // Taken out first, because the guard sees only new keys.
    const std::string key = ToLower(name);
    if (!Cookies()[key].IsNil()) Cookies().Set(key, lua::Value());
    Cookies().Set(key, mLua.NewTable());
}

bool CookieHandler::ReadCookie(std::string_view name, std::string_view folder) {
    const auto file = FileOf(name, folder);
    if (!file || !FileExists(*file)) return false;
    const std::optional<Bytes> content = ReadFile(*file);
    if (!content) {
        YLog::LogError(kReadFailed, "open cookie file failed");
        return false;
    }
    try {
        RunCookieText(DecodeCookieFile(*content), ToLower(name));
        return true;
    } catch (const Error& failure) {
        // Reached by an `Error` from decoding or running. A file that could not be read has
        // returned earlier and is kept.
        std::remove(file->c_str());
        YLog::LogError(kReadFailed, failure.what());
        return false;
    }
}

bool CookieHandler::WriteCookie(std::string_view name, std::string_view table_path, std::string_view folder) {
    // The path "common.audio" becomes the string keys "common" and "audio", used in the case they
    // are written in; only the file name is put in lower case.
    const std::vector<std::string> parts = Split(table_path.empty() ? Define::COOKIE_COMMON : table_path, '.');
    const bool saved = WriteTable(name, std::vector<lua::Value>(parts.begin(), parts.end()), folder);
    MemoryPolicy::DoGCCollect();
    return saved;
}

void CookieHandler::WriteCookieAll(std::string_view folder) {
    for (const auto& [key, value] : Cookies().Pairs()) {
        // The key names the file, so an entry whose key does not convert to a string is passed
        // over. The result is ignored: an entry that cannot be saved does not keep the rest from
        // being tried.
        if (const auto name = key.As<std::string>()) WriteTable(*name, {&key, 1}, folder);
    }
    MemoryPolicy::DoGCCollect();
}

lua::Table CookieHandler::Cookies() const {
    return mLua.FindTable(Define::COOKIE_VAR);
}

std::optional<std::string> CookieHandler::FileOf(std::string_view name, std::string_view folder) const {
    if (!name.empty() && !StaysInside(name)) {
        YLog::LogError("Cookie name {0} leads out of its folder", name);
        return std::nullopt;
    }
    std::string path = ReplaceAll(ReplaceAll(folder.empty() ? m_cookie_path : folder, "\\", "/"), "//", "/");
    if (!path.ends_with('/')) path += '/';
    return path + ToLower(name) + ".cfg";
}

void CookieHandler::RunCookieText(const std::string& text, const std::string& name) {
    // One environment serves all pieces, so a table made by the first line is still there for the
    // later ones. It holds the live `Cookies`, which means that pieces already run stay applied
    // when a later one fails.
    const lua::Table environment = mLua.NewTable();
    environment.Set(Define::COOKIE_VAR, Cookies());
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view chunk = PopChunk(rest);
        const lua::Outcome outcome = mLua.RunSandboxed(chunk, name, environment, LimitsFor(chunk));
        if (!outcome) throw Error("push cookie table to lua failed {0}", *outcome.error);
    }
    // The text makes the table when a script has removed it.
    if (!Cookies()) mLua.SetGlobal(Define::COOKIE_VAR, environment[Define::COOKIE_VAR]);
}

bool CookieHandler::WriteTable(std::string_view name, std::span<const lua::Value> path, std::string_view folder) {
    const auto file = FileOf(name, folder);
    // Nothing is written until the name, the text and the encoding have all succeeded, so a
    // failure in any of them leaves the old file as it was.
    const auto text = file ? WriteCookieText(Cookies(), path) : std::nullopt;
    if (!text) return false;
    const std::optional<Bytes> content = EncodeCookieFile(*text);
    if (!content) YLog::Log("Compress Table {0} Error!", ToLower(name));
    return content && SaveToFile(*file, *content);
}

}  // namespace vyr::CookieManagerSpace
