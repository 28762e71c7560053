/*
 * Exposes path, hashing, encryption and diagnostic helpers to Lua as the "Util" library. UtilWrap
 * creates the library, lets DeclarePaths add the path properties and functions, then adds the rest
 * to the same builder. The adapters ahead of it deal with nil and empty script values and shape
 * the results before or after calling Util. A few names are bound to functions that accept
 * anything and do nothing.
 */
#include <cstdio>

#include "foundation/common/util.h"
#include "foundation/glue/glue.h"
#include "foundation/glue/glue_support.h"
#include "platform/base/error.h"
#include "platform/base/md5.h"
#include "platform/engine/render/texture/texture.h"

namespace vyr {
namespace {

using Text = std::string_view;
using TextOrNil = std::optional<std::string_view>;

// The path is a template argument, so the accessors capture nothing. Each script access goes
// through Get or Set, so a read sees the value of that moment and not one from registration.
template <GuardedText& kPath>
void DeclarePath(lua::LibraryBuilder& util, std::string_view name) {
    util.StaticProperty(
        name, [] { return kPath.Get(); }, [](Text path) { kPath.Set(path); });
}

// Rejects nil but lets empty text through. The result is a view of the caller's text and lives no
// longer than that does.
Text Required(TextOrNil text, std::string_view name) {
    if (!text) throw Error("{0} is nil", name);
    return *text;
}

std::string Md5Buffer(TextOrNil buffer) {
    // The label is the start of the whole message, so a nil buffer reports "MD5Buffer() fail,
    // error:buffer is nil".
    return Util::MD5Buffer(Required(buffer, "MD5Buffer() fail, error:buffer"));
}

/// A script's stream is a file of Lua's "io" library.
int Md5Stream(lua_State* L) {
    // The userdata of an "io" file begins with a FILE pointer, hence the extra dereference. Any
    // other type of value raises a Lua argument error inside the check, while nil or a missing
    // argument becomes null and gets the message below.
    std::FILE* file =
        lua_isnoneornil(L, 1) ? nullptr : *static_cast<std::FILE**>(luaL_checkudata(L, 1, LUA_FILEHANDLE));
    if (!file) throw Error("MD5Stream() fail, error:stream is nil or closed");
    Md5 md5;
    // Hashing starts at the file's current position, not at its beginning, and leaves the file
    // open at its end. With 10000 bytes left, the rounds add 4096, 4096 and 1808 bytes, and the
    // next read of 0 ends the loop.
    char buffer[4096];
    while (const size_t count = std::fread(buffer, 1, sizeof buffer, file)) md5.Add({buffer, count});
    // A read of 0 bytes means either the end or an error. Without this check a failed read would
    // yield the hash of a part of the file.
    if (std::ferror(file)) throw Error("MD5Stream() fail, error:The data cannot be read");
    lua::Push(L, md5.FinishAsHex());
    // The number of results left on the Lua stack.
    return 1;
}

// Lua strings cannot be changed in place, so the work is done on this function's own copy and the
// script gets the result as a return value.
Bytes PackXor(Bytes data, int length, Text key) {
    Util::packXor(data, length, key);
    return data;
}

std::tuple<Bytes, Bytes, size_t> Decrypt(Bytes data, Text key) {
    // Gives the script three results. Braces evaluate from left to right, so the buffer and its
    // size are taken after Util::Decrypt has run.
    return {Util::Decrypt(data, key), data, data.size()};
}

std::optional<std::string> AesEncrypt(Text str, Text key, TextOrNil initial_vector) {
    // Checked before the vector: an empty text or key gives nil even when the vector is nil, which
    // otherwise throws.
    if (str.empty() || key.empty()) return std::nullopt;
    return Util::AesEncrypt(str, key, Required(initial_vector, "initialVector"));
}

std::optional<std::string> AesDecrypt(Text str, TextOrNil key, TextOrNil initial_vector) {
    // An empty text gives nil whatever the key and vector are. For other texts a nil key or vector
    // throws, while an empty key is passed on.
    if (str.empty()) return std::nullopt;
    return Util::AesDecrypt(str, Required(key, "key"), Required(initial_vector, "initialVector"));
}

void DeclarePaths(lua::LibraryBuilder& util) {
    DeclarePath<Util::m_data_path>(util, "m_data_path");
    DeclarePath<Util::m_persistent_data_path>(util, "m_persistent_data_path");
    DeclarePath<Util::m_streaming_assets_path>(util, "m_streaming_assets_path");
    DeclarePath<Util::m_temporary_cache_path>(util, "m_temporary_cache_path");
    DeclarePath<Util::m_lua_script_path>(util, "m_lua_script_path");
    util.Function("NormalizePath(path)", &Util::NormalizePath)
        .Function("StripFirstSplash(path)", &Util::StripFirstSplash)
        .Function("GetWritablePath(url)", &Util::GetWritablePath)
        .Function("GetReadablePath(url)", &Util::GetReadablePath)
        .Function("GetReadOnlyPath(url)", &Util::GetReadOnlyPath)
        .Function("GetDownStreamPath(url)", &Util::GetDownStreamPath)
        .Function("GetDownWritablePath(url)", &Util::GetDownWritablePath)
        .Function("GetDownReadOnlyPath(url)", &Util::GetDownReadOnlyPath)
        .Function("ClearUrlCache", &Util::ClearUrlCache)
        .Function("GetPersistentDataPath", &Util::GetPersistentDataPath)
        .Function("GetCachePath(url)", &Util::GetCachePath)
        .Function("GetAssetPath(resName)", &Util::GetAssetPath)
        .Function("GetHTTPDownloadPath(url, version, useBakUrl)", &Util::GetHTTPDownloadPath);
}

}  // namespace

void UtilWrap(lua::State& lua) {
    auto util = lua.Library("Util");
    DeclarePaths(util);
    util.StaticField("debugUILog", &Util::debugUILog)
        .StaticField("labelShader", &Util::labelShader)
        .StaticField("fixComponent", &Util::fixComponent)
        .Constant("KVYRLIB_DLL", Util::KVYRLIB_DLL)
        .Function("md5file(file)", &Util::md5file)
        .Function("MD5Buffer(buffer)", &Md5Buffer)
        .Raw("MD5Stream(file)", &Md5Stream)
        .Function("packXor(data, length, key)", &PackXor)
        .Function("Decrypt(data, key)", &Decrypt)
        .Function("AesEncrypt(str, key, initialVector)", &AesEncrypt)
        .Function("AesDecrypt(str, key, initialVector)", &AesDecrypt)
        .Function("getEnctyptSeed", &Util::getEnctyptSeed)
        .Function("GetDeviceScreenSize", &Util::GetDeviceScreenSize)
        .Function("GetRotFromSeg(a, b)", &Util::GetRotFromSeg)
        .Function("StackTrace", &Util::StackTrace)
        .Function(
            "Iflog(flag, content, args)",
            [](bool flag, Text content, lua::Args args) { Util::Iflog(flag, content, ScriptLogArgs(args).Get()); })
        .Function("GetPlatformBundleTexture(path, key)", &Util::GetPlatformBundleTexture)
        .Function("SetUICameraDebug(v)", &Util::SetUICameraDebug)
        .Function("getPluginsVersion", &Util::getPluginsVersion);

    // Scripts still call these, and they do nothing.
    for (const Text name :
         {"UILabelFontName", "UILabelSetFontShadow", "UIRichLabelLayout", "SetTexturePath", "SetSpriteIgnoreBatch",
          "ScrollViewUseCreateIndex", "SetIsRemoveWidgetHitRebuild", "getAvatarByWWW", "createDictionary"}) {
        // Taking lua::Args lets old calls pass any number of values of any type without an error.
        util.Function(name, [](lua::Args) {});
    }
}

}  // namespace vyr
