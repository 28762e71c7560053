#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/common/guarded_text.h"
#include "foundation/log/ylog.h"
#include "platform/base/math.h"
#include "platform/base/text.h"
#include "platform/engine/system/application.h"

namespace vyr {

class Component;
class Task;
class Texture;
using TaskId = uint64_t;

/// Path rules, digests and other small services that the whole client and its scripts share.
///
/// A url is a resource's relative path, such as "pack/rawpack/local_res.json". The doubled slashes that some rules
/// give are what servers and scripts expect. Paths, digests and ciphers serve any thread unless stated otherwise.
class Util {
public:
    static constexpr std::string_view KVYRLIB_DLL = "kvyrlib";
    static constexpr std::string_view kOsType = Application::kPlatformWord;

    static inline constinit GuardedText m_data_path;
    static inline constinit GuardedText m_persistent_data_path;
    static inline constinit GuardedText m_streaming_assets_path;
    static inline constinit GuardedText m_temporary_cache_path;
    static inline constinit GuardedText m_lua_script_path;
    static inline bool debugUILog = false;
    static inline bool labelShader = false;
    static inline bool fixComponent = false;

    // Paths.

    /// Takes the four folders from `Application`. It comes before any other path operation.
    static void Initpath();
    /// Does nothing.
    static void SetParams() {}
    static std::string GetStreamAssetPath() { return m_streaming_assets_path.Get(); }
    static std::string GetPersistentDataPath();

    /// With a leading "/", and "//" replaced by "/" in one pass.
    static std::string NormalizePath(std::string_view path);
    /// Without one leading "/", and "//" replaced by "/" in one pass.
    static std::string StripFirstSplash(std::string_view path);
    /// Where the downloaded copy lies. The seam has two slashes.
    static std::string GetWritablePath(std::string_view url);
    /// Where the packaged copy lies.
    static std::string GetReadOnlyPath(std::string_view url);
    /// The downloaded copy if there is one, else the packaged one.
    static std::string GetReadablePath(std::string_view url);
    /// The same for the web-request loader: the downloaded copy is a "file:///" address.
    static std::string GetDownStreamPath(std::string_view url);
    static std::string GetCachePath(std::string_view url);
    /// The url of a bundle.
    static std::string GetAssetPath(std::string_view resName);
    static std::string GetHTTPDownloadPath(std::string_view url, int version, bool useBakUrl);

    // The two share one memo: whichever resolves a url first decides, until `ClearUrlCache`. Main thread only.
    static std::string GetDownWritablePath(std::string_view url);
    static std::string GetDownReadOnlyPath(std::string_view url);
    static void ClearUrlCache();
    static std::unordered_map<std::string, std::string>& UrlCacheDict();

    // Digests, as 32 lower-case hexadecimal digits. They need no start-up, and throw `Error` when reading fails.
    static std::string md5file(const std::string& file);
    static std::string MD5Buffer(std::string_view buffer);
    /// From the stream's position to its end.
    static std::string MD5Stream(std::istream& stream);

    /// XORs the first `length` bytes with the repeating low bytes of the key's UTF-16 units. Throws `Error` for an
    /// empty key or a length beyond the data; the bytes before that stay changed.
    static void packXor(Bytes& data, int length, std::string_view key);
    /// All of `data` through `packXor`.
    static Bytes Decrypt(Bytes data, std::string_view key);
    /// Base64 of AES-128-CBC, keyed by the MD5 digests of `key` and `initialVector`. Nothing for an empty text or key.
    static std::optional<std::string> AesEncrypt(std::string_view str, std::string_view key,
                                                 std::string_view initialVector);
    /// Nothing for an empty text. Throws `Error` for one that `AesEncrypt` did not make with these keys.
    static std::optional<std::string> AesDecrypt(std::string_view str, std::string_view key,
                                                 std::string_view initialVector);
    static uint32_t getEnctyptSeed();

    // The rest is for the main thread.

    /// Names the component that runs the tasks of plain classes. The main component names itself.
    static void SetTaskHost(Component* host);
    /// The first step runs inside the call. Throws `Error` when there is no host.
    static TaskId StartCoroutineFunc(Task task);
    static void StopCoroutineFunc(TaskId task);

    /// The screen's diagonal in inches.
    static float GetDeviceScreenSize();
    /// The unsigned angle between the direction from `a` to `b` and the X axis; 90 when the two are equal.
    static float GetRotFromSeg(Vector2 a, Vector2 b);
    /// The native call stack, a frame to a line.
    static std::string StackTrace();
    template <class... Args>
    static void Iflog(bool flag, std::string_view content, const Args&... args) {
        if (flag) YLog::Log(content, args...);
    }
    /// A texture from the packaged copy of a bundle, which is closed again. Null when either is missing.
    static Texture* GetPlatformBundleTexture(std::string_view path, std::string_view key);
    static void SetUICameraDebug(bool v);
    static int getPluginsVersion();
};

}  // namespace vyr
