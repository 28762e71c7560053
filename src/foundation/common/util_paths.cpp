/*
 * Turns relative urls into paths in the writable, packaged and cache folders, and into download
 * addresses. `Initpath` must first store the folder texts, because most rules put a stored folder
 * before the normalised url. Where a rule offers two places, the downloaded copy wins if its file
 * exists. Two of the lookups remember their answers in a map that lives as long as the process.
 */
#include "foundation/common/util.h"
#include "foundation/foundation_hooks.h"
#include "platform/base/file.h"

namespace vyr {
namespace {

constexpr std::string_view kFileScheme = "file:///";

/// Unlike `GetWritablePath`, with a single slash at the seam.
std::string DownloadedPath(std::string_view url) {
    return Util::m_persistent_data_path.Get() + Util::NormalizePath(url);
}

std::string DownloadedAddress(std::string_view url) {
    return std::string(kFileScheme) + DownloadedPath(url);
}

std::string Memoised(std::string_view url, std::string (*resolve)(std::string_view)) {
    // The key is the url alone, without the resolver, so a later call with the other resolver gets
    // the first answer.
    const auto [entry, is_new] = Util::UrlCacheDict().try_emplace(std::string(url));
    if (is_new) entry->second = resolve(url);
    return entry->second;
}

}  // namespace

void Util::Initpath() {
    m_data_path.Set(Application::DataFolder());
    m_persistent_data_path.Set(Application::WritableFolder());
    m_streaming_assets_path.Set(Application::PackagedFolder());
    m_temporary_cache_path.Set(Application::CacheFolder());
}

std::string Util::GetPersistentDataPath() {
    // Asks `Application` directly, so it does not depend on `Initpath`.
    return Application::WritableFolder();
}

std::string Util::NormalizePath(std::string_view path) {
    // "a//b" becomes "/a/b", and an empty path becomes "/". One pass leaves "a///b" as "/a//b".
    return (path.starts_with('/') ? "" : "/") + ReplaceAll(path, "//", "/");
}

std::string Util::StripFirstSplash(std::string_view path) {
    // Only one slash is cut before the replacement, so "//a//b" still begins with one: "/a/b".
    return ReplaceAll(path.substr(path.starts_with('/') ? 1 : 0), "//", "/");
}

std::string Util::GetWritablePath(std::string_view url) {
    // The normalised url brings its own slash: folder "/data" and url "a/b" give "/data//a/b".
    return m_persistent_data_path.Get() + '/' + NormalizePath(url);
}

std::string Util::GetReadOnlyPath(std::string_view url) {
    return m_streaming_assets_path.Get() + NormalizePath(url);
}

std::string Util::GetReadablePath(std::string_view url) {
    std::string downloaded = GetWritablePath(url);
    return FileExists(downloaded) ? downloaded : GetReadOnlyPath(url);
}

std::string Util::GetDownStreamPath(std::string_view url) {
    return FileExists(DownloadedPath(url)) ? DownloadedAddress(url) : GetReadOnlyPath(url);
}

std::string Util::GetCachePath(std::string_view url) {
    return Application::CacheFolder() + NormalizePath(url);
}

std::string Util::GetAssetPath(std::string_view resName) {
    return Format("assetbundle/{0}/{1}", kOsType, resName);
}

std::string Util::GetHTTPDownloadPath(std::string_view url, int version, bool useBakUrl) {
    const ResourceServer server = FoundationHooks::Get().resource_server(useBakUrl);
    const std::string path = NormalizePath(url);
    // `path` starts with a slash, which doubles the one in the format. Version 7 and url "a" give
    // "/mobileclient_version_7//a?v=7" after the root, or "//a?v=7" without rewriting.
    return server.rewrites_urls ? Format("{0}/mobileclient_version_{1}/{2}?v={1}", server.root, version, path)
                                : Format("{0}/{1}?v={2}", server.root, path, version);
}

std::string Util::GetDownWritablePath(std::string_view url) {
    return Memoised(url, DownloadedAddress);
}

std::string Util::GetDownReadOnlyPath(std::string_view url) {
    return Memoised(url, GetReadOnlyPath);
}

void Util::ClearUrlCache() {
    UrlCacheDict().clear();
}

std::unordered_map<std::string, std::string>& Util::UrlCacheDict() {
    // Allocated once and not deleted, so the map stays usable while other statics are destroyed at
    // exit.
    static auto* const cache = new std::unordered_map<std::string, std::string>();
    return *cache;
}

}  // namespace vyr
