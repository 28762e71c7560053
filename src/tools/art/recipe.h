#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/text.h"

namespace vyr::art {

/// The files of a content folder, in memory.
class Content {
public:
    /// Paths from the folder, with their contents.
    using FileList = std::vector<std::pair<std::string, Bytes>>;

    /// Throws `Error` when it has that path already.
    void Add(std::string path, Bytes data);
    /// A source of a bundle such as "sound/click.abnd", in the platform's bundle folder.
    void AddToBundle(std::string_view bundle, std::string_view file, Bytes data);

    const FileList& Files() const { return mFiles; }
    /// Throws `Error`.
    void WriteTo(const std::string& folder) const;

private:
    FileList mFiles;
};

/// Makes some content, the same on every run. One constant in a source file registers it:
///
///     const art::Recipe kSky("sky", [](art::Content& content) { content.Add("_art/sky.png", PaintSky().Png()); });
class Recipe {
public:
    using Function = void (*)(Content& content);

    Recipe(std::string name, Function make);
    /// Throws `Error` for an unknown name.
    static Content Make(const std::vector<std::string>& names);
    static Content MakeAll();
};

}  // namespace vyr::art
