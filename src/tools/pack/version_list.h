#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vyr::pack {

struct FileVersion {
    static FileVersion Of(std::string_view content, int version);

    std::string md5;
    int version = 0;
    uint64_t size = 0;
};

/// By resource path, which begins with "/".
using VersionList = std::map<std::string, FileVersion>;

/// Throws `Error`, which names the file.
VersionList ReadVersionList(const std::string& path);
std::string ToJson(const VersionList& list);

}  // namespace vyr::pack
