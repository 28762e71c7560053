/*
 * Turns a JSON object into a lookup from path to entry, leniently through the constructor or
 * strictly through `FromServer`.
 */
#include "online/update/version_list.h"

#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/base/json.h"

namespace vyr {

VersionList::VersionList(const Json& object) {
    if (!object.is_object()) throw Error("A version list must be a JSON object");
    for (const auto& [path, entry] : object.items()) mEntries.try_emplace(path, DataInfo::FromJson(entry));
}

VersionList VersionList::FromServer(const Json& object) {
    VersionList list(object);
    for (const auto& [path, entry] : object.items()) {
        // One bad entry fails the whole list.
        if (!DataInfo::HasVersion(entry)) throw Error("The entry of \"{0}\" has no version that can be read", path);
    }
    return list;
}

const DataInfo& VersionList::operator[](const std::string& path) const {
    const auto found = mEntries.find(path);
    // An unknown path yields a shared default entry, so the reference is valid without an
    // insertion.
    return found == mEntries.end() ? Immortal<const DataInfo>() : found->second;
}

}  // namespace vyr
