#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/text.h"
#include "platform/engine/frame/operation.h"
#include "platform/engine/object/asset.h"

namespace vyr {

/// The assets that are built into the application, named by paths without extension in any case. They lie in one
/// bundle of the package, which no update replaces. Main thread only, except for `ReadText`.
class Resources {
public:
    static constexpr char kBundleFile[] = "resources.abnd";

    /// Takes the built-in assets of a package, which need not have any, in place of those before.
    static void Mount(const std::string& package_folder);

    /// Null when there is none of that path and class.
    static Ref<Asset> Load(std::string_view path, const ClassInfo& type = Asset::StaticClass());
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return static_cast<T*>(Load(path, T::StaticClass()).Get());
    }
    /// The bytes of a built-in text asset. Throws `Error` for a damaged one. Any thread.
    static std::optional<Bytes> ReadText(std::string_view path);

    /// Over the next few frames, frees the assets that are kept only by an open bundle.
    static std::shared_ptr<Operation> UnloadUnusedAssets();
};

}  // namespace vyr
