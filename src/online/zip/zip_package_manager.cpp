/*
 * Makes a deciphered, writable copy of a packaged bundle on request and returns where it is,
 * making it again only when its time or size no longer matches the source.
 */
#include "online/zip/zip_package_manager.h"

#include <filesystem>

#include "client/core/config/client_info.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "platform/base/error.h"
#include "platform/base/file.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;

/// A copy has its source's size, and is given its time, so either tells when a new package brought another source.
void RefreshCopy(const std::string& source, const std::string& copy) {
    const fs::file_time_type source_time = fs::last_write_time(source);
    // The times are compared for equality, so a source older than the copy's also counts as a
    // change.
    if (FileExists(copy) && fs::last_write_time(copy) == source_time && fs::file_size(copy) == fs::file_size(source)) {
        return;
    }
    std::optional<Bytes> enciphered = ReadFile(source);
    if (!enciphered) throw Error("Cannot read \"{0}\"", source);
    ReplaceFile(copy, Util::Decrypt(std::move(*enciphered), ClientInfo::zipKey));
    // The time is set last: if the work is cut short before this, the copy keeps its own time and
    // is normally made again.
    fs::last_write_time(copy, source_time);
}

}  // namespace

std::optional<std::string> ZipPackageManager::getResZipPath(const std::string& path, bool isDown) {
    const std::string source = Util::GetReadOnlyPath(ReplaceAll(path, ".abnd", ".bytes"));
    if (!StaysInside(path) || !FileExists(source)) return std::nullopt;

    const std::string os = ClientInfo::GetOsType();
    // With "X" as the system, "assetbundle/X/a.abnd" becomes "X_zip/assetbundle/X/a.abnd".
    const std::string zip_path = ReplaceAll(path, "assetbundle/" + os, Format("{0}_zip/assetbundle/{0}", os));
    const std::string copy = Util::GetWritablePath(zip_path);
    try {
        RefreshCopy(source, copy);
    } catch (const std::exception& failure) {
        YLog::LogError("getResZipPath {0} error: {1}", path, failure.what());
        return std::nullopt;
    }
    return isDown ? Util::GetDownWritablePath(zip_path) : copy;
}

}  // namespace vyr
