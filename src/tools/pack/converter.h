#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/text.h"

namespace vyr::pack {

struct PackContext;

/// A file or folder of the content folder.
struct Source {
    /// Throws `Error`.
    Bytes Read() const;

    /// Where it is on disk.
    std::string path;
    /// Inside a bundle: the asset's name, which is the path from the bundle's folder without the converter's suffix.
    /// Elsewhere: the path from the content folder.
    std::string name;
    /// Inside a bundle: the bundle's folder, as a path from the content folder. Empty elsewhere.
    std::string bundle;
};

/// The `type` of a scene, which a bundle lists apart from its assets.
inline constexpr char kSceneType[] = "Scene";

/// One asset of a bundle.
struct PackedAsset {
    std::string name;
    /// The engine class that it is loaded as.
    std::string type;
    Bytes data;
    /// Off for data that is compressed already.
    bool compress = true;
    /// A JSON object for the asset's loader; empty for none.
    std::string settings;
};

/// One file of a package.
struct PackedFile {
    std::string path;
    Bytes data;
};

// Converters are chosen by the longest suffix that a name ends with, in any case. One line in a source file registers
// one. It throws `Error` for bad input, to which the packer adds the file's name.

/// Turns a file in a bundle's folder into assets. Files that none claims become text assets.
class AssetConverter {
public:
    using Function = std::vector<PackedAsset> (*)(const Source& source);

    AssetConverter(std::string suffix, Function convert);
    /// `source.name` still has its suffix.
    static std::vector<PackedAsset> Convert(Source source);
};

/// Turns a file, or a whole folder, outside the bundles into files of the package. Files that none claims are copied.
class FileConverter {
public:
    using Function = std::vector<PackedFile> (*)(const Source& source, const PackContext& context);

    /// A suffix that ends with "/" claims folders, as ".abnd/" does.
    FileConverter(std::string suffix, Function convert);
    /// Null when none claims the name.
    static Function Find(const std::string& name);
};

/// What is the same for a whole package.
struct PackContext {
    std::string content_folder;
    /// The settings that the client will run with; the file need not exist.
    std::string settings_file;
    /// More content, such as a build step makes. Each file or bundle of the package comes whole from one folder.
    std::vector<std::string> added_folders;

    /// The content folder, then the added ones.
    std::vector<std::string> Folders() const;
    /// An absolute path as it is; any other in the first folder that has the file, or else in the content folder.
    std::string Locate(const std::string& path) const;
};

/// What the packer tells of content beside its errors.
enum class Told {
    /// Something that is packed, but perhaps not as its author meant.
    kWarning,
    /// Something of content that is packed well, such as how tall a model stands.
    kNotice,
};

/// Takes each line that the packer tells, "<file>: <message>". Unset, a warning goes to the standard error and a
/// notice nowhere. The same line may come again when a run converts the content twice.
Hook<void(Told kind, const std::string& line)>& Telling();

/// Tells "<file>: <message>" as `kind`.
void Tell(Told kind, const std::string& file, const std::string& message);

/// Calls `step`, and puts `file` in front of the message of whatever it throws.
void Blaming(const std::string& file, const std::function<void()>& step);

/// The file that the packer reads by a fixed name, such as "bundle.json", in `folder`. The name matches in any case, as
/// suffixes do; without one, the path is `folder + "/" + name`. Throws `Error` for two names that differ only in case,
/// and for a folder of that name.
std::string FixedFile(const std::string& folder, std::string_view name);

/// The system's text for an `errno`, as "permission denied".
std::string SystemReason(int code);

/// Why `Source{path}.Read()` fails, such as "is a directory, not a file".
std::string WhyUnreadable(const std::string& path);

/// The files below a folder, as sorted paths from it. Those hidden by a leading "." are left out. Throws `Error`, also
/// for a symlink that loops and for a folder named with a "." that yields no file.
std::vector<std::string> ListFiles(const std::string& folder);

}  // namespace vyr::pack
