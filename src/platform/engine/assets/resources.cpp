/*
 * Keeps the package's built-in bundle and answers requests for its assets. Mount replaces the
 * bundle, Load makes assets from it, and ReadText fetches raw bytes under the lock. Freeing unused
 * assets runs apart from this, as a chain of tasks on the frame loop.
 */
#include "platform/engine/assets/resources.h"

#include <mutex>

#include "platform/base/file.h"
#include "platform/base/immortal.h"
#include "platform/engine/assets/bundle_content.h"
#include "platform/engine/assets/bundle_directory.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// Only the main thread changes `content`, so only other threads and the change itself need the lock.
struct BuiltIn {
    std::mutex mutex;
    std::shared_ptr<BundleContent> content;
};

// Each task makes one pass and posts another as long as something was released, since an asset
// that goes may have been the last to hold another. A material and then its texture take two
// passes, and a third that finds nothing finishes the operation.
void ScheduleUnloadPass(std::shared_ptr<Operation> operation) {
    FrameLoop::Post([operation] {
        bool released = false;
        Guarded("unloading unused assets", [&] { released = BundleDirectory::Instance().ReleaseUnused(); });
        if (released) return ScheduleUnloadPass(operation);
        operation->Finish();
    });
}

}  // namespace

void Resources::Mount(const std::string& package_folder) {
    const std::string path = package_folder + '/' + kBundleFile;
    std::shared_ptr<BundleContent> content;
    if (FileExists(path)) Guarded(path, [&] { content = std::make_shared<BundleContent>(ZipReader::FromFile(path)); });
    // The new bundle joins the directory before the old one leaves it.
    if (content) BundleDirectory::Instance().Add(content);
    {
        const std::lock_guard lock(Immortal<BuiltIn>().mutex);
        // Afterwards the local pointer holds the old bundle, which is removed outside the lock.
        // Without a bundle in the package this swaps in null, and Load then returns null.
        std::swap(content, Immortal<BuiltIn>().content);
    }
    if (content) BundleDirectory::Instance().Remove(*content);
}

Ref<Asset> Resources::Load(std::string_view path, const ClassInfo& type) {
    const auto& content = Immortal<BuiltIn>().content;
    return content ? content->Load(path, type) : nullptr;
}

std::optional<Bytes> Resources::ReadText(std::string_view path) {
    auto& [mutex, content] = Immortal<BuiltIn>();
    // Held until the bytes are read, so Mount cannot exchange the bundle halfway.
    const std::lock_guard lock(mutex);
    const auto index = content ? content->Find(path, TextAsset::StaticClass()) : std::nullopt;
    if (!index) return std::nullopt;
    return content->ReadEntry(content->Manifest().assets[*index].entry);
}

std::shared_ptr<Operation> Resources::UnloadUnusedAssets() {
    auto operation = std::make_shared<Operation>();
    ScheduleUnloadPass(operation);
    return operation;
}

}  // namespace vyr
